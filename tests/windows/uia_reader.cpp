// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A UI Automation client that writes down what a Windows screen reader would
// read of the program in the foreground: the element with the keyboard focus
// (its name, control type, value, help text and full description, and the
// runtime id a screen reader tells elements apart by), and the window around
// it (its title, whether it is a dialog, and the texts it shows).
//
// It asks through uiautomationcore's client functions, from another process,
// as NVDA and Narrator do. It asks to be told of focus changes, as a screen
// reader does, writes down whether that is granted and each change it is
// told of with the element's properties; and it looks at the window in the
// foreground and its focused element ten times a second.
//
// Usage: uia_reader.exe TRANSCRIPT STOPFILE
// One line per change, tab-separated, UTF-8:
//   events   focus <HRESULT of the request>  property <HRESULT>
//   event    <event id> <runtime id> <control type> <name> <value> <help text>
//            <full description>   (each event delivered, with its element)
//   window   <title> <control type> <is dialog> <texts...>
//   focus    <runtime id> <control type> <name> <value> <help text> <full description>
// It ends once STOPFILE exists.

#include "uiaclient.h"

#include <cstdio>

using namespace uia;

namespace {

class Reader {
public:
    Reader(Uia &uia, FILE *out) : uia_(uia), out_(out) {}

    // Asks, once, to be told of focus changes and of changed names, values
    // and descriptions, as a screen reader does; writes down the answers.
    // Asked of the first window in the foreground: Wine delivers no focus
    // change to a request made of the desktop's root.
    void askForEvents(HUIANODE node)
    {
        if (askedForEvents_)
            return;
        askedForEvents_ = true;
        // What a screen reader is handed with each focus change: the element
        // the focus went to, with the properties it speaks.
        PROPERTYID spoken[] = {UIA_RuntimeIdPropertyId,  UIA_ControlTypePropertyId, UIA_NamePropertyId,
                               UIA_ValueValuePropertyId, UIA_HelpTextPropertyId,    UIA_FullDescriptionPropertyId};
        PROPERTYID watched[] = {UIA_NamePropertyId, UIA_ValueValuePropertyId, UIA_FullDescriptionPropertyId,
                                UIA_HelpTextPropertyId};
        UiaCondition all{ConditionType_True};
        UiaCacheRequest cache{&all, TreeScope_Element, spoken, 6, nullptr, 0, AutomationElementMode_Full};
        HUIAEVENT focus = nullptr, property = nullptr;
        const HRESULT focusAnswer = uia_.addEvent(node, UIA_AutomationFocusChangedEventId, &Reader::onEvent,
                                                  TreeScope_Subtree, nullptr, 0, &cache, &focus);
        const HRESULT propertyAnswer = uia_.addEvent(node, UIA_AutomationPropertyChangedEventId, &Reader::onEvent,
                                                     TreeScope_Subtree, watched, 4, &cache, &property);
        char line[96];
        std::snprintf(line, sizeof line, "events\tfocus 0x%08lx\tproperty 0x%08lx",
                      static_cast<unsigned long>(focusAnswer), static_cast<unsigned long>(propertyAnswer));
        write(line);
    }

    void look()
    {
        HWND window = GetForegroundWindow();
        if (!window)
            return;
        HUIANODE node = nullptr;
        if (FAILED(uia_.nodeFromHandle(window, &node)) || !node)
            return;
        askForEvents(node);
        lookAtWindow(node);
        lookAtFocus(node);
        uia_.nodeRelease(node);
    }

    // Called on uiautomationcore's own thread, with the properties asked
    // for of the element the event is about; the C runtime locks the file.
    static void WINAPI onEvent(void *args, SAFEARRAY *requested, BSTR)
    {
        if (!events_)
            return;
        // UiaEventArgs begins with its kind and the event's id.
        const int *head = static_cast<const int *>(args);
        std::vector<std::string> fields{"event", std::to_string(head ? head[1] : 0)};
        const auto elements = rows(requested);
        if (!elements.empty())
            fields.insert(fields.end(), elements[0].begin(), elements[0].end());
        std::fprintf(events_, "%s\n", joined(fields).c_str());
        std::fflush(events_);
    }

private:
    void lookAtWindow(HUIANODE node)
    {
        std::vector<std::string> fields{"window"};
        for (PROPERTYID id : {UIA_NamePropertyId, UIA_ControlTypePropertyId, UIA_IsDialogPropertyId}) {
            VARIANT v;
            VariantInit(&v);
            uia_.getPropertyValue(node, id, &v);
            fields.push_back(text(v));
            VariantClear(&v);
        }
        // The texts the window shows, in the order of its tree: what a
        // screen reader reads out as the dialog's message.
        PROPERTYID asked[] = {UIA_ControlTypePropertyId, UIA_NamePropertyId};
        UiaCondition all{ConditionType_True};
        UiaCacheRequest cache{&all, TreeScope_Element, asked, 2, nullptr, 0, AutomationElementMode_Full};
        UiaFindParams params{-1, FALSE, TRUE, &all};
        SAFEARRAY *found = nullptr, *offsets = nullptr, *trees = nullptr;
        if (SUCCEEDED(uia_.find(node, &params, &cache, &found, &offsets, &trees))) {
            for (const auto &row : rows(found))
                if (row.size() == 2 && row[0] == std::to_string(UIA_TextControlTypeId) && !row[1].empty())
                    fields.push_back(row[1]);
        }
        SafeArrayDestroy(found);
        SafeArrayDestroy(offsets);
        SafeArrayDestroy(trees);
        report(window_, joined(fields));
    }

    void lookAtFocus(HUIANODE node)
    {
        std::vector<std::string> fields = focusedElement(uia_, node);
        if (fields.empty())
            return;
        fields.insert(fields.begin(), "focus");
        report(focus_, joined(fields));
    }

    void report(std::string &last, const std::string &line)
    {
        if (line == last)
            return;
        last = line;
        write(line);
    }

    void write(const std::string &line)
    {
        std::fprintf(out_, "%s\n", line.c_str());
        std::fflush(out_);
    }

    Uia &uia_;
    FILE *out_;
    std::string window_;
    std::string focus_;
    bool askedForEvents_ = false;

public:
    static inline FILE *events_ = nullptr;
};

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: uia_reader TRANSCRIPT STOPFILE\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Uia uia;
    if (!uia.load()) {
        std::fprintf(stderr, "uia_reader: uiautomationcore's client functions are missing\n");
        return 1;
    }
    FILE *out = _wfopen(argv[1], L"wb");
    if (!out)
        return 1;
    Reader reader(uia, out);
    Reader::events_ = out;

    while (GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES) {
        reader.look();
        Sleep(100);
    }
    std::fclose(out);
    CoUninitialize();
    return 0;
}

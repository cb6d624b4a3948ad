// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The client side of UI Automation as a screen reader uses it, for the
// Windows tests: a window's element from its handle, a search of its tree,
// and properties read as UTF-8 text. Declared here as the Windows SDK's
// uiautomationcoreapi.h declares it; MinGW-w64's header stops short of it
// (and does not compile as C++). The functions are looked up at run time, as
// a screen reader finds them in uiautomationcore.dll.

#include <windows.h>
#include <oleauto.h>
#include <uiautomationclient.h>

#include <string>
#include <vector>

namespace uia {

DECLARE_HANDLE(HUIANODE);
DECLARE_HANDLE(HUIAEVENT);
constexpr EVENTID UIA_AutomationPropertyChangedEventId = 20004;
constexpr EVENTID UIA_AutomationFocusChangedEventId = 20005;
constexpr CONTROLTYPEID UIA_TextControlTypeId = 50020;
enum ConditionType { ConditionType_True = 0, ConditionType_Property = 2 };
struct UiaCondition {
    ConditionType conditionType;
};
struct UiaPropertyCondition {
    ConditionType conditionType;
    PROPERTYID propertyId;
    VARIANT value;
    int flags;
};
struct UiaCacheRequest {
    UiaCondition *viewCondition;
    int scope;
    PROPERTYID *properties;
    int propertyCount;
    PATTERNID *patterns;
    int patternCount;
    int elementMode;
};
struct UiaFindParams {
    int maxDepth;
    BOOL findFirst;
    BOOL excludeRoot;
    UiaCondition *findCondition;
};
using UiaEventCallback = void WINAPI(void *args, SAFEARRAY *requested, BSTR tree);
constexpr int TreeScope_Element = 1;
constexpr int TreeScope_Subtree = 7;
constexpr int AutomationElementMode_Full = 1;

struct Uia {
    HRESULT(WINAPI *nodeFromHandle)(HWND, HUIANODE *) = nullptr;
    BOOL(WINAPI *nodeRelease)(HUIANODE) = nullptr;
    HRESULT(WINAPI *find)(HUIANODE, UiaFindParams *, UiaCacheRequest *, SAFEARRAY **, SAFEARRAY **, SAFEARRAY **) =
        nullptr;
    HRESULT(WINAPI *getPropertyValue)(HUIANODE, PROPERTYID, VARIANT *) = nullptr;
    HRESULT(WINAPI *addEvent)(HUIANODE, EVENTID, UiaEventCallback *, int, PROPERTYID *, int, UiaCacheRequest *,
                              HUIAEVENT *) = nullptr;

    template <typename Function>
    static void resolve(HMODULE core, const char *name, Function &function)
    {
        function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(core, name)));
    }

    bool load()
    {
        HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
        if (!core)
            return false;
        resolve(core, "UiaNodeFromHandle", nodeFromHandle);
        resolve(core, "UiaNodeRelease", nodeRelease);
        resolve(core, "UiaFind", find);
        resolve(core, "UiaGetPropertyValue", getPropertyValue);
        resolve(core, "UiaAddEvent", addEvent);
        return nodeFromHandle && nodeRelease && find && getPropertyValue && addEvent;
    }
};

inline std::string utf8(const wchar_t *text, int length = -1)
{
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size_t(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    if (length == -1 && !out.empty())
        out.pop_back();
    // One record a line: no tabs or line breaks inside a field.
    for (char &c : out)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return out;
}

// What a property the client was not given is written as: UI Automation
// answers a property it does not resolve, such as the Value pattern's value
// under Wine, with its reserved "not supported" object (or nothing at all).
constexpr const char *unread = "(unread)";

// A property's value as text: strings as they are, numbers in decimal, a
// runtime id as its numbers joined by dots, no value or an object as `unread`,
// anything else as nothing.
inline std::string text(const VARIANT &v)
{
    switch (v.vt) {
    case VT_EMPTY:
    case VT_UNKNOWN:
        return unread;
    case VT_BSTR:
        return utf8(v.bstrVal, int(SysStringLen(v.bstrVal)));
    case VT_I4:
        return std::to_string(v.lVal);
    case VT_BOOL:
        return v.boolVal ? "1" : "0";
    case VT_I4 | VT_ARRAY: {
        std::string out;
        LONG low = 0, high = -1;
        SafeArrayGetLBound(v.parray, 1, &low);
        SafeArrayGetUBound(v.parray, 1, &high);
        for (LONG i = low; i <= high; ++i) {
            LONG n = 0;
            SafeArrayGetElement(v.parray, &i, &n);
            if (i != low)
                out += '.';
            out += std::to_string(n);
        }
        return out;
    }
    default:
        return {};
    }
}

// The rows UiaFind hands back: one row an element, its first column the
// element itself, then the properties in the order asked for.
inline std::vector<std::vector<std::string>> rows(SAFEARRAY *found)
{
    std::vector<std::vector<std::string>> out;
    if (!found || SafeArrayGetDim(found) != 2)
        return out;
    LONG rowLow = 0, rowHigh = -1, colLow = 0, colHigh = -1;
    SafeArrayGetLBound(found, 1, &rowLow);
    SafeArrayGetUBound(found, 1, &rowHigh);
    SafeArrayGetLBound(found, 2, &colLow);
    SafeArrayGetUBound(found, 2, &colHigh);
    for (LONG r = rowLow; r <= rowHigh; ++r) {
        std::vector<std::string> row;
        for (LONG c = colLow + 1; c <= colHigh; ++c) {
            LONG at[2] = {r, c};
            VARIANT v;
            VariantInit(&v);
            if (SUCCEEDED(SafeArrayGetElement(found, at, &v)))
                row.push_back(text(v));
            else
                row.emplace_back();
            VariantClear(&v);
        }
        out.push_back(row);
    }
    return out;
}

inline std::string joined(const std::vector<std::string> &fields)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += '\t';
        out += fields[i];
    }
    return out;
}


// The element with the keyboard focus below `window` (the window itself
// counts as focused while it is active): its runtime id, control type, name,
// value, help text and full description, or nothing.
inline std::vector<std::string> focusedElement(Uia &uia, HUIANODE window)
{
    VARIANT yes;
    VariantInit(&yes);
    yes.vt = VT_BOOL;
    yes.boolVal = VARIANT_TRUE;
    UiaPropertyCondition focused{ConditionType_Property, UIA_HasKeyboardFocusPropertyId, yes, 0};
    UiaCondition all{ConditionType_True};
    PROPERTYID asked[] = {UIA_RuntimeIdPropertyId,  UIA_ControlTypePropertyId, UIA_NamePropertyId,
                          UIA_ValueValuePropertyId, UIA_HelpTextPropertyId,    UIA_FullDescriptionPropertyId};
    UiaCacheRequest cache{&all, TreeScope_Element, asked, 6, nullptr, 0, AutomationElementMode_Full};
    UiaFindParams params{-1, TRUE, TRUE, reinterpret_cast<UiaCondition *>(&focused)};
    SAFEARRAY *found = nullptr, *offsets = nullptr, *trees = nullptr;
    std::vector<std::string> element;
    if (SUCCEEDED(uia.find(window, &params, &cache, &found, &offsets, &trees))) {
        const auto all_rows = rows(found);
        if (!all_rows.empty())
            element = all_rows[0];
    }
    SafeArrayDestroy(found);
    SafeArrayDestroy(offsets);
    SafeArrayDestroy(trees);
    return element;
}

} // namespace uia

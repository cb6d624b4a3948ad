// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as the program runs it (the same set-up, window, clock, boxes and
// beep), except that its first problems are the teachers' guide's example,
// 3 : 4 = X : 16, so that the screenshots show what the guide tells of.
// After them the problems are random, as in the game. Made for
// scripts/screenshots; never shipped.

#include "window/accessibility/screenreader.h"
#include "window/application.h"
#include "window/platform/platform.h"

#include <QApplication>
#include <QDateTime>
#include <chrono>
#include <cstdint>
#include <deque>

namespace {

class GuideProblemsFirst final : public rt::RandomSource {
public:
    explicit GuideProblemsFirst(int count)
    {
        // a = 3 of 10, b = 4 of 16, k = 4 of 8, the third term hidden.
        for (int i = 0; i < count; ++i)
            values_.insert(values_.end(), {2.5 / 10, 3.5 / 16, 3.5 / 8, 2.5 / 4});
    }
    double next() override
    {
        if (values_.empty())
            return clocked_.next();
        const double value = values_.front();
        values_.pop_front();
        return value;
    }
    void reseed() override { clocked_.reseed(); }

private:
    std::deque<double> values_;
    rt::ClockedRandom clocked_{[] {
        return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
            ^ std::uint64_t(QDateTime::currentMSecsSinceEpoch());
    }};
};

} // namespace

int main(int argc, char *argv[])
{
    if (!platform::chooseDisplay())
        return 1;
    platform::loadFontsAhead();
    screenreader::beforeApplication();
    QApplication application(argc, argv);
    setUpApplication(application);

    drill::WindowState state;
    QtClock clock;
    GuideProblemsFirst random(3);
    TavolaGame *game = nullptr;
    QtDialogs dialogs([&game]() -> QWidget * { return game ? game->window() : nullptr; });
    QtSystem system;
    TavolaGame tavola(drill::Services{clock, random, dialogs, system}, state);
    game = &tavola;
    tavola.game().start();
    return application.exec();
}

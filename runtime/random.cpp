// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/random.h"

#include <utility>

namespace rt {

ClockedRandom::ClockedRandom(ClockReading clock, std::uint64_t state)
    : clock_(std::move(clock)), state_(state)
{
}

std::uint64_t ClockedRandom::step()
{
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double ClockedRandom::next()
{
    // 53 random bits scaled into [0, 1): never reaches 1.
    return double(step() >> 11) * 0x1.0p-53;
}

void ClockedRandom::reseed()
{
    state_ ^= clock_();
    state_ = step();
}

} // namespace rt

// SPDX-FileCopyrightText: 2026 The zinfarole developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

namespace rt {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next value, at least 0 and below 1.
    virtual double next() = 0;
    // Mixes the clock into the state; the sequence goes on from where it was.
    virtual void reseed() = 0;
};

// A 64-bit generator (splitmix64) whose reseed hashes the clock reading into
// the running state rather than replacing it, so two reseeds that read the
// same clock value still go on to fresh values.
class ClockedRandom final : public RandomSource {
public:
    using ClockReading = std::function<std::uint64_t()>;
    explicit ClockedRandom(ClockReading clock, std::uint64_t state = 0x5eed5eed5eed5eedULL);

    double next() override;
    void reseed() override;

private:
    std::uint64_t step();

    ClockReading clock_;
    std::uint64_t state_;
};

} // namespace rt

/*
 * Moves a stored calendar time forward by elapsed seconds, holding the sub-second remainder as
 * integer nanoseconds until whole seconds can be carried into the date.
 */
#include "engine/platform/fixed_clock.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace engine {

void FixedClock::Set(const LocalDateTime& dateTime) {
    now_ = dateTime;
    pendingNanoseconds_ = 0;
}

void FixedClock::Advance(double elapsed) {
    // The bound also keeps elapsed * 1e9 within 64 bits: 3.16e9 s becomes about 3.16e18 ns, below
    // the limit of 9.22e18.
    constexpr double kCentury = 100.0 * 366 * 24 * 3600;
    if (!std::isfinite(elapsed) || elapsed < 0.0 || elapsed > kCentury) {
        return;
    }
    // Whole nanoseconds, so that steps like 1/60 s add up exactly instead of falling just
    // short of a second.
    pendingNanoseconds_ += std::llround(elapsed * 1e9);
    // For example, 0.75 s twice gathers 1,500,000,000 ns: the second call carries 1 s and keeps
    // 500,000,000 ns.
    std::int64_t whole = pendingNanoseconds_ / 1'000'000'000;
    pendingNanoseconds_ %= 1'000'000'000;
    if (whole == 0) {
        return;
    }

    using namespace std::chrono;
    sys_days date = year_month_day{year{now_.year}, month{static_cast<unsigned>(now_.month)},
                                   day{static_cast<unsigned>(now_.day)}};
    // Arithmetic on a time point does the carrying: 2023-12-31 23:59:59 plus 1 s gives 2024-01-01
    // 00:00:00.
    sys_seconds instant = date + hours{now_.hour} + minutes{now_.minute} + seconds{now_.second} +
                          seconds{whole};
    sys_days newDate = floor<days>(instant);
    year_month_day civil{newDate};
    hh_mm_ss<seconds> time{instant - newDate};
    now_ = {static_cast<int>(civil.year()),
            static_cast<int>(static_cast<unsigned>(civil.month())),
            static_cast<int>(static_cast<unsigned>(civil.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

}  // namespace engine

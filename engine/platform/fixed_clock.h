#pragma once
// A clock that stands still until told to move: set to a date and time, advanced by the
// frame time by whoever drives the headless frame loop. Knows no time zones or leap seconds;
// advancing carries over into minutes, hours, days, months and years.

#include <cstdint>

#include "engine/platform/clock.h"

namespace engine {

class FixedClock : public Clock {
public:
    FixedClock() = default;
    // `start` must be a valid date and time.
    explicit FixedClock(const LocalDateTime& start) : now_(start) {}

    LocalDateTime Now() const override { return now_; }

    // Also drops any fraction of a second gathered by Advance.
    void Set(const LocalDateTime& dateTime);

    // Fractions add up across calls (to the nearest nanosecond), so sixty steps of 1/60 s make
    // one second. Negative, non-finite or absurd (over a century) amounts are ignored: this
    // clock never runs backwards by accident.
    void Advance(double seconds);

private:
    LocalDateTime now_;
    std::int64_t pendingNanoseconds_ = 0;
};

}  // namespace engine

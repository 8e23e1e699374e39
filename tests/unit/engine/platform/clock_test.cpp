/*
 * Checks a clock that moves only when told to and one that reads the system's local time. The
 * first gathers fractions of a second and shows whole seconds, carried through minutes, days,
 * months and leap years. The second is read under two time zones, with tzset called after each
 * change of TZ so that the C library takes it up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "engine/platform/fixed_clock.h"
#include "engine/platform/system_clock.h"
#include "tests/unit/engine/platform/env_override.h"

namespace engine {
namespace {

TEST(FixedClock, StandsStillUntilAdvancedAndCarriesIntoTheCalendar) {
    struct Case {
        LocalDateTime start;
        double seconds;
        LocalDateTime expected;
    };
    // 2024 is a leap year, so 30 days after 31 January is 1 March: 29 days reach 29 February and
    // one more leaves it. A step of 0.999 s stays within the second, and negative, NaN or infinite
    // steps change nothing.
    for (const Case& c : {
             Case{{2024, 2, 3, 7, 5, 8}, 1.0, {2024, 2, 3, 7, 5, 9}},
             Case{{2023, 12, 31, 23, 59, 59}, 1.0, {2024, 1, 1, 0, 0, 0}},
             Case{{2024, 2, 28, 23, 59, 59}, 1.0, {2024, 2, 29, 0, 0, 0}},
             Case{{2023, 2, 28, 23, 59, 59}, 1.0, {2023, 3, 1, 0, 0, 0}},
             Case{{2024, 1, 31, 12, 0, 0}, 86400.0 * 30, {2024, 3, 1, 12, 0, 0}},
             Case{{2024, 5, 1, 10, 0, 0}, 0.999, {2024, 5, 1, 10, 0, 0}},
             Case{{2024, 5, 1, 10, 0, 0}, -5.0, {2024, 5, 1, 10, 0, 0}},
             Case{{2024, 5, 1, 10, 0, 0}, std::numeric_limits<double>::quiet_NaN(), {2024, 5, 1, 10, 0, 0}},
             Case{{2024, 5, 1, 10, 0, 0}, std::numeric_limits<double>::infinity(), {2024, 5, 1, 10, 0, 0}},
         }) {
        FixedClock clock(c.start);
        EXPECT_EQ(clock.Now(), c.start);
        clock.Advance(c.seconds);
        EXPECT_EQ(clock.Now(), c.expected) << c.seconds;
    }
}

TEST(FixedClock, FrameSizedStepsAddUpToWholeSeconds) {
    FixedClock clock({2024, 2, 3, 7, 5, 9});
    // 59 steps make about 0.983 s, so the second must not change yet. The 60th completes it,
    // although 1/60 has no exact binary form and the sum carries rounding errors.
    for (int frame = 0; frame < 59; ++frame) {
        clock.Advance(1.0 / 60.0);
    }
    EXPECT_EQ(clock.Now().second, 9);
    clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now().second, 10);

    // Setting drops the gathered fraction.
    clock.Advance(0.9);
    // Had the 0.9 s survived, adding 0.2 s would make 1.1 s and move the clock to second 1.
    clock.Set({2030, 6, 15, 12, 30, 0});
    clock.Advance(0.2);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2030, 6, 15, 12, 30, 0}));
}

TEST(SystemClock, ReadsTheLocalTimeZone) {
    EnvOverride env;
    env.Set("TZ", "UTC");
    tzset();
    std::time_t before = std::time(nullptr);
    LocalDateTime now = SystemClock().Now();
    std::tm utc{};
    gmtime_r(&before, &utc);
    env.Set("TZ", "Asia/Kolkata");
    tzset();
    LocalDateTime shifted = SystemClock().Now();
    tzset();

    // std::tm counts years from 1900 and months from 0, while LocalDateTime holds the full year
    // and months from 1.
    EXPECT_EQ(now.year, utc.tm_year + 1900);
    EXPECT_EQ(now.month, utc.tm_mon + 1);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    // India is 5:30 ahead of UTC, with no daylight saving time.
    int minutesUtc = now.hour * 60 + now.minute;
    int minutesIndia = shifted.hour * 60 + shifted.minute;
    // The difference is wrapped into one day because India may already have the next date. At
    // 20:00 UTC it is 01:30 there: 90 - 1200 = -1110, and adding 1440 gives 330.
    EXPECT_EQ(((minutesIndia - minutesUtc) % 1440 + 1440) % 1440, 330) << now.hour << ":" << now.minute;
}

}  // namespace
}  // namespace engine

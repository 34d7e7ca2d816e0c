// The clock sample through the native platform's settable clocks.
#include <gtest/gtest.h>

#include "data/local_time.h"
#include "platform/platform_native.h"
#include "state/app_state.h"

TEST(ClockSample, ReadsTheThreeClocksAndWrapsTheIdleTime) {
    struct Case {
        uint64_t tick_ms;
        uint32_t last_input;
        bool input_known;
        int64_t idle_ms;
    } cases[] = {
        {1000000, 999000, true, 1000},
        {1000000, 1000000, true, 0},
        // The 32-bit tick count wrapped between the last input and now.
        {0x100000005ull, 0xFFFFFFF0u, true, 0x15},
        {0x7FFFFFFF00000000ull + 10, 0xFFFFFFFFu, true, 11},
        // Widened without sign: never negative.
        {5, 6, true, 0xFFFFFFFFll},
        {1000000, 0, false, 0},
    };
    native_set_local_time({2024, 5, 1, 10, 2, 3});
    for (const Case& c : cases) {
        native_set_tick_ms(c.tick_ms);
        native_set_last_input_tick(c.last_input, c.input_known);
        ClockSample sample = take_clock_sample();
        EXPECT_EQ(sample.tick_ms, (int64_t)c.tick_ms);
        EXPECT_EQ(sample.idle_ms, c.idle_ms) << c.tick_ms;
        EXPECT_EQ(sample.wall, local_seconds_from_calendar(2024, 5, 1, 10, 2, 3));
    }
    native_set_last_input_tick(0, true);
}

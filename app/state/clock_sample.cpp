// The clock sample: the three clocks a handler decides on, read together
// once per message through the platform layer.
#include "platform/platform.h"
#include "state/app_state.h"

ClockSample take_clock_sample() {
    ClockSample sample;
    uint64_t tick = platform_tick_ms();
    sample.tick_ms = (int64_t)tick;
    LocalTimeFields now = platform_local_time();
    sample.wall = local_seconds_from_calendar(now.year, now.month, now.day, now.hour, now.minute, now.second);
    uint32_t last_input;
    if (platform_last_input_tick(&last_input)) {
        // The last input time is a 32-bit tick count: the difference modulo
        // 2^32 is right across its wrap, and is widened without sign.
        sample.idle_ms = (int64_t)(uint32_t)((uint32_t)tick - last_input);
    } else {
        sample.idle_ms = 0;
    }
    return sample;
}

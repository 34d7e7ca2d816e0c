// A Round that reaches its length is logged as ending at the wall clock's
// time of that moment, whatever the clock did while it ran: daylight saving
// moving it an hour either way, a tick that comes late, a repeated hour.
// The clocks are set through the native platform and read as the app reads
// them, one sample per handler call.
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/round_machine.h"
#include "platform/platform_native.h"

namespace {

enum Action {
    TOGGLE,
    TICK,
    QUIT
};

struct ClockStep {
    int64_t tick_ms;       // after the Round's start
    LocalTimeFields wall;  // what the clock reads then
    int action;
    int state;  // RoundState after the step
};

struct ClockScenario {
    const char* name;
    int32_t length_seconds;
    std::vector<ClockStep> steps;  // the first one starts the Round
    const char* csv;
};

Effects run(AppState* app, const ClockStep& step) {
    native_set_tick_ms(static_cast<uint64_t>(BASE_TICK_MS + step.tick_ms));
    native_set_local_time(step.wall);
    ClockSample sample = take_clock_sample();
    switch (step.action) {
    case TOGGLE: return toggle_round(app, sample);
    case TICK: return on_tick(app, sample);
    default: return quit_and_save(app, sample);
    }
}

}  // namespace

TEST_F(EngineTest, ARoundThatReachesItsLengthLogsTheWallClockOfThatMoment) {
    const ClockScenario scenarios[] = {
        {"summer time ends: at 03:00 the clock goes back to 02:00",
         90,
         {{0, {2026, 10, 25, 2, 59, 7}, TOGGLE, ROUND_RUNNING},
          {60000, {2026, 10, 25, 2, 0, 7}, TICK, ROUND_RUNNING},
          {90000, {2026, 10, 25, 2, 0, 37}, TICK, ROUND_FINISHED}},
         "2026-10-25T02:59:07,2026-10-25T02:00:37,90,0\n"},
        {"summer time begins: at 02:00 the clock goes on to 03:00",
         90,
         {{0, {2026, 3, 8, 1, 59, 8}, TOGGLE, ROUND_RUNNING},
          {52000, {2026, 3, 8, 3, 0, 0}, TICK, ROUND_RUNNING},
          {90000, {2026, 3, 8, 3, 0, 38}, TICK, ROUND_FINISHED}},
         "2026-03-08T01:59:08,2026-03-08T03:00:38,90,0\n"},
        {"a tick 40 s late logs the moment the length was reached",
         1500,
         {{0, {2024, 5, 1, 10, 0, 0}, TOGGLE, ROUND_RUNNING},
          {1540400, {2024, 5, 1, 10, 25, 40}, TICK, ROUND_FINISHED}},
         "2024-05-01T10:00:00,2024-05-01T10:25:00,1500,0\n"},
        {"a late tick after the clock went back",
         1200,
         {{0, {2026, 10, 25, 2, 50, 0}, TOGGLE, ROUND_RUNNING},
          {1230500, {2026, 10, 25, 2, 10, 30}, TICK, ROUND_FINISHED}},
         "2026-10-25T02:50:00,2026-10-25T02:10:00,1200,0\n"},
        {"paused and resumed in the first pass of the repeated hour, ended in the second",
         1500,
         {{0, {2026, 10, 25, 2, 40, 0}, TOGGLE, ROUND_RUNNING},
          {600000, {2026, 10, 25, 2, 50, 0}, TOGGLE, ROUND_PAUSED},
          {900000, {2026, 10, 25, 2, 55, 0}, TOGGLE, ROUND_RUNNING},
          {1800000, {2026, 10, 25, 2, 10, 0}, TICK, ROUND_FINISHED}},
         "2026-10-25T02:40:00,2026-10-25T02:10:00,1500,0\n"},
        {"quit past the length before its tick, after the clock went on",
         1200,
         {{0, {2026, 3, 8, 1, 50, 0}, TOGGLE, ROUND_RUNNING}, {1205000, {2026, 3, 8, 3, 10, 5}, QUIT, ROUND_FINISHED}},
         "2026-03-08T01:50:00,2026-03-08T03:10:00,1200,0\n"},
        {"paused past the length before its tick: logged at the resume",
         60,
         {{0, {2024, 5, 1, 10, 0, 0}, TOGGLE, ROUND_RUNNING},
          {90000, {2024, 5, 1, 10, 1, 30}, TOGGLE, ROUND_PAUSED},
          {200000, {2024, 5, 1, 10, 3, 20}, TOGGLE, ROUND_RUNNING},
          {200500, {2024, 5, 1, 10, 3, 20}, TICK, ROUND_FINISHED}},
         "2024-05-01T10:00:00,2024-05-01T10:03:20,60,0\n"},
    };
    for (const ClockScenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        TearDown();
        SetUp();
        TempFolder round_folder;
        text_copy(app->projects.dir, DATA_DIR_CAPACITY, round_folder.path16().c_str());
        app->round_length_ms = int64_t{sc.length_seconds} * 1000;
        set_option(OPT_IDLE, 0);
        set_option(OPT_REMIND, 0);
        for (size_t i = 0; i < sc.steps.size(); i++) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            (void)run(app, sc.steps[i]);
            EXPECT_EQ(app->round_state, sc.steps[i].state);
        }
        FileBytes csv = read_file_bytes(round_folder.file("rounds.csv"));
        EXPECT_EQ(csv.found ? csv.bytes : std::string(), sc.csv);
    }
}

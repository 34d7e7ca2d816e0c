// Killing the app while it saves never damages projects.csv or settings.ini.
// A child process rewrites both files in a loop, alternating between two
// known states, and is killed at random moments. After every kill each file
// holds exactly the bytes of one of the states and loads as that state; a
// temporary file left behind is never read instead, and the next run of the
// child starts over it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "crash/kill_seed.h"
#include "crash/save_states.h"
#include "support/child_process.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#ifdef _WIN32
// Starting a process under Wine takes far longer than natively.
constexpr int32_t MAX_KILLS = 200;
constexpr int32_t MAX_SECONDS = 40;
#else
constexpr int32_t MAX_KILLS = 300;
constexpr int32_t MAX_SECONDS = 60;
#endif
constexpr int32_t MAX_KILL_DELAY_US = 5000;  // a few rewrites of both files

struct StateBytes {
    std::string projects;
    std::string settings;
};

StateBytes saved_bytes(int32_t which) {
    TempFolder folder;
    SaveState state;
    fill_save_state(which, folder.path16().c_str(), &state);
    EXPECT_TRUE(save_projects(&state.projects));
    EXPECT_TRUE(save_settings(&state.settings, state.projects.dir, state.current_project));
    free_projects(&state.projects);
    return StateBytes{read_file_bytes(folder.file("projects.csv")).bytes,
                      read_file_bytes(folder.file("settings.ini")).bytes};
}

// Which state's bytes the file holds: 0 or 1, or -1 for neither or a missing file.
int32_t state_of(const FileBytes& file, const std::string (&states)[SAVE_STATE_COUNT]) {
    for (int32_t which = 0; which < SAVE_STATE_COUNT && file.found; which++) {
        if (file.bytes == states[which]) return which;
    }
    return -1;
}

::testing::AssertionResult loads_as(const TempFolder& data, int32_t projects_state, int32_t settings_state) {
    SaveState expected;
    fill_save_state(projects_state, data.path16().c_str(), &expected);
    ProjectTable table{};
    text_copy(table.dir, DATA_DIR_CAPACITY, data.path16().c_str());
    load_projects(&table);
    bool same = table.count == expected.projects.count && table.kept_count == 0;
    for (int32_t i = 0; same && i < table.count; i++) {
        const Project& a = table.items[i];
        const Project& b = expected.projects.items[i];
        same = a.id == b.id && a.deleted == b.deleted && texts_equal(a.name, b.name);
    }
    free_projects(&table);
    free_projects(&expected.projects);
    if (!same) return ::testing::AssertionFailure() << "projects.csv does not load as state " << projects_state;

    fill_save_state(settings_state, data.path16().c_str(), &expected);
    free_projects(&expected.projects);
    Settings s;
    load_settings(&s, data.path16().c_str());
    const Settings& e = expected.settings;
    for (int32_t row = 0; row < OPTION_COUNT; row++) same = same && s.option_values[row] == e.option_values[row];
    same = same && s.project == expected.current_project && s.has_position == e.has_position && s.x == e.x &&
           s.y == e.y && s.countup == e.countup && s.scale == e.scale;
    if (!same) return ::testing::AssertionFailure() << "settings.ini does not load as state " << settings_state;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(CrashSafety, KilledSavesLeaveTheOldOrTheNewFile) {
    const fs::path child = path_beside_this_program(SAVE_LOOP_CHILD);
    ASSERT_TRUE(fs::exists(child)) << child;
    const StateBytes states[SAVE_STATE_COUNT] = {saved_bytes(0), saved_bytes(1)};
    const std::string projects_states[SAVE_STATE_COUNT] = {states[0].projects, states[1].projects};
    const std::string settings_states[SAVE_STATE_COUNT] = {states[0].settings, states[1].settings};
    ASSERT_NE(projects_states[0], projects_states[1]);
    ASSERT_NE(settings_states[0], settings_states[1]);

    TempFolder data;
    ASSERT_FALSE(data.path.empty());
    const uint32_t seed = kill_seed_to_use();
    printf("[ crash    ] save kills with seed %u (QUORIMO_KILL_SEED=%u replays them)\n", seed, seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> kill_delay_us(0, MAX_KILL_DELAY_US);
    const Clock::time_point started = Clock::now();
    const Clock::time_point stop_at = started + std::chrono::seconds(MAX_SECONDS);
    int32_t kills = 0, temporary_left = 0, states_differ = 0;

    while (kills < MAX_KILLS && Clock::now() < stop_at) {
        SCOPED_TRACE("kill " + std::to_string(kills + 1) + ", seed " + std::to_string(seed));
        // Each run starts from state 0, so seeing state 1 proves the child is saving.
        ASSERT_TRUE(write_file_bytes(data.file("projects.csv"), projects_states[0]));
        ASSERT_TRUE(write_file_bytes(data.file("settings.ini"), settings_states[0]));
        ChildProcess process;
        ASSERT_TRUE(start_child(child, data.path, &process)) << child;
        const Clock::time_point wait_until = Clock::now() + std::chrono::seconds(20);
        int32_t seen = 0;
        while (seen != 1 && Clock::now() < wait_until) {
            FileBytes projects = read_file_bytes(data.file("projects.csv"));
            // Open for the child's rewrite, the file may fail to open, never show other bytes.
            if (projects.found) seen = state_of(projects, projects_states);
            if (seen < 0) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (seen != 1) kill_child(&process);
        ASSERT_EQ(seen, 1) << "the child did not rewrite projects.csv in time, or the file was damaged";
        std::this_thread::sleep_for(std::chrono::microseconds(kill_delay_us(random)));
        kill_child(&process);
        kills++;

        int32_t projects_state = state_of(read_file_bytes(data.file("projects.csv")), projects_states);
        int32_t settings_state = state_of(read_file_bytes(data.file("settings.ini")), settings_states);
        ASSERT_GE(projects_state, 0) << "projects.csv holds neither state";
        ASSERT_GE(settings_state, 0) << "settings.ini holds neither state";
        ASSERT_TRUE(loads_as(data, projects_state, settings_state));
        std::vector<std::string> names = list_file_names(data.path);
        for (const std::string& name : names) {
            ASSERT_TRUE(name == "projects.csv" || name == "settings.ini" || name == "projects.csv.tmp" ||
                        name == "settings.ini.tmp")
                << name;
        }
        temporary_left += names.size() > 2;
        states_differ += projects_state != settings_state;
    }
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    printf(
        "[ crash    ] %d kills in %.1f s (%.1f ms each); a .tmp was left after %d, the two files held "
        "different states after %d; seed %u\n",
        kills, seconds, kills > 0 ? seconds * 1000 / kills : 0.0, temporary_left, states_differ, seed);
    EXPECT_GE(kills, 20) << "too few kills to mean anything";
}

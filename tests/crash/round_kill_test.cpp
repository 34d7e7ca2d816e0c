// Killing the app while it logs never loses or doubles a Round. A child
// process logs Rounds as the app does (checkpoint, row, pending file when
// rounds.csv is held, checkpoint removal, reassignments) and takes over
// what its last run left at every start; it is killed at random moments,
// often inside that take-over. After every kill each Round is in rounds.csv
// at most once, and every Round but the one under way is in rounds.csv or
// the pending file; at the end one more take-over leaves each Round in
// rounds.csv exactly once, a recovered one with at least its checkpoint's
// seconds. Between runs a pending file left behind is sometimes damaged, so
// that the take-over sets it aside. QUORIMO_KILL_SEED=N kills at the moments of seed N again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "crash/kill_seed.h"
#include "crash/round_states.h"
#include "data/leftovers.h"
#include "data/pending_rounds.h"
#include "data/round_checkpoint.h"
#include "data/rounds_log.h"
#include "support/child_process.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#ifdef _WIN32
constexpr int32_t MAX_KILLS = 100;
#else
constexpr int32_t MAX_KILLS = 200;
#endif
constexpr int32_t MAX_SECONDS = 30;
constexpr int32_t MAX_KILL_DELAY_US = 8000;  // the take-over and a few Rounds

// Round number to the seconds of each of its rows in the file, in order.
std::map<int64_t, std::vector<int32_t>> rounds_in(const fs::path& path) {
    std::map<int64_t, std::vector<int32_t>> rounds;
    std::istringstream lines(read_file_bytes(path).bytes);
    std::string line;
    while (std::getline(lines, line)) {
        RoundRecord record;
        if (!parse_round_row(line.data(), static_cast<int32_t>(line.size()), &record)) continue;
        rounds[round_number_of(record.start)].push_back(record.seconds);
    }
    return rounds;
}

// The invariant after a kill, with `*out_last` the highest Round number seen.
::testing::AssertionResult no_round_lost_or_doubled(const TempFolder& data, int64_t* out_last) {
    auto logged = rounds_in(data.file("rounds.csv"));
    auto pending = rounds_in(data.file("pending-rounds.csv"));
    int64_t last = 0;
    for (const auto& [n, rows] : logged) {
        if (n < 1) return ::testing::AssertionFailure() << "a row of no Round of the child in rounds.csv";
        if (rows.size() != 1)
            return ::testing::AssertionFailure() << "Round " << n << " is in rounds.csv " << rows.size() << " times";
        if (rows[0] != round_seconds(n) && rows[0] != checkpoint_seconds(n))
            return ::testing::AssertionFailure() << "Round " << n << " has " << rows[0] << " seconds";
        last = std::max(last, n);
    }
    for (const auto& [n, rows] : pending) last = std::max(last, n);
    for (int32_t slot = 0; slot < CHECKPOINT_SLOTS; slot++) {
        RoundCheckpoint checkpoint{};
        if (load_round_checkpoint(data.path16().c_str(), slot, &checkpoint))
            last = std::max(last, round_number_of(checkpoint.start));
    }
    for (int64_t n = 1; n < last; n++) {
        if (logged.count(n) == 0 && pending.count(n) == 0)
            return ::testing::AssertionFailure() << "Round " << n << " of " << last << " is lost";
    }
    *out_last = last;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(CrashSafety, KilledLoggingKeepsEveryRoundOnceAndUpToItsCheckpoint) {
    const fs::path child = path_beside_this_program(ROUND_LOOP_CHILD);
    ASSERT_TRUE(fs::exists(child)) << child;
    TempFolder data;
    ASSERT_FALSE(data.path.empty());
    ASSERT_TRUE(write_file_bytes(data.file("rounds.csv"), "start,end,seconds,project_id\n"));
    const uint32_t seed = kill_seed_to_use();
    printf("[ crash    ] Round kills with seed %u (QUORIMO_KILL_SEED=%u replays them)\n", seed, seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> kill_delay_us(0, MAX_KILL_DELAY_US);
    const Clock::time_point started = Clock::now();
    const Clock::time_point stop_at = started + std::chrono::seconds(MAX_SECONDS);
    int32_t kills = 0, pending_left = 0, checkpoint_left = 0, set_aside = 0;
    int64_t last = 0;

    while (kills < MAX_KILLS && Clock::now() < stop_at) {
        SCOPED_TRACE("kill " + std::to_string(kills + 1) + ", seed " + std::to_string(seed));
        fs::remove(data.file("child-started"));
        ChildProcess process;
        ASSERT_TRUE(start_child(child, data.path, &process)) << child;
        const Clock::time_point wait_until = Clock::now() + std::chrono::seconds(20);
        while (!fs::exists(data.file("child-started")) && Clock::now() < wait_until)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        bool running = fs::exists(data.file("child-started"));
        if (running) std::this_thread::sleep_for(std::chrono::microseconds(kill_delay_us(random)));
        kill_child(&process);
        ASSERT_TRUE(running) << "the child did not start in time";
        kills++;
        ASSERT_TRUE(no_round_lost_or_doubled(data, &last));
        pending_left += fs::exists(data.file("pending-rounds.csv"));
        // A set-aside file holds nothing the next start needs.
        set_aside += fs::remove(data.file("pending-rounds.damaged.csv"));
        // Now and then a pending file left behind gets a damaged line, so
        // the next take-over sets it aside once its Rounds are in rounds.csv.
        if (fs::exists(data.file("pending-rounds.csv")) && random() % 3 == 0) {
            std::ofstream damaged(data.file("pending-rounds.csv"), std::ios::binary | std::ios::app);
            damaged << "not a row\n";
        }
        checkpoint_left += fs::exists(data.file("round-checkpoint.csv"));
    }

    // The take-over of the next start finishes what the last kill left.
    auto pending = std::make_unique<PendingRounds>(PendingRounds{});
    RoundCheckpoint checkpoint{};
    bool had_checkpoint = false;
    for (int32_t slot = 0; slot < CHECKPOINT_SLOTS && !had_checkpoint; slot++)
        had_checkpoint = load_round_checkpoint(data.path16().c_str(), slot, &checkpoint);
    Leftovers left{};
    LeftoverNews news{};
    take_over_leftovers(&left, pending.get(), data.path16().c_str(), &news);
    EXPECT_EQ(pending->count, 0);
    EXPECT_FALSE(leftovers_wait(&left));
    free_pending_rounds(pending.get());
    EXPECT_FALSE(fs::exists(data.file("pending-rounds.csv")));
    EXPECT_FALSE(fs::exists(data.file("round-checkpoint.csv")));
    EXPECT_FALSE(fs::exists(data.file("round-checkpoint-2.csv")));
    auto logged = rounds_in(data.file("rounds.csv"));
    for (int64_t n = 1; n <= last; n++) {
        ASSERT_EQ(logged.count(n), 1u) << "Round " << n << " of " << last << ", seed " << seed;
        EXPECT_EQ(logged[n].size(), 1u) << "Round " << n << ", seed " << seed;
    }
    if (had_checkpoint) {
        EXPECT_GE(logged[round_number_of(checkpoint.start)][0], checkpoint.seconds);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    printf(
        "[ crash    ] %d kills in %.1f s, %lld Rounds; a pending file was left after %d, a checkpoint after %d, "
        "a damaged pending file set aside after %d; seed %u\n",
        kills, seconds, static_cast<long long>(last), pending_left, checkpoint_left, set_aside, seed);
    EXPECT_GE(kills, 20) << "too few kills to mean anything";
    EXPECT_GE(last, 20) << "the child logged too few Rounds to mean anything";
}

// The seed of a kill test's random moments: QUORIMO_KILL_SEED when it is
// set, so that a failed run can be replayed, else a fresh one. The tests
// print it before the first kill.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <random>

inline uint32_t kill_seed_to_use() {
    const char* replay = getenv("QUORIMO_KILL_SEED");
    return replay != nullptr ? static_cast<uint32_t>(strtoul(replay, nullptr, 10)) : std::random_device{}();
}

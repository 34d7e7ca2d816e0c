// The seed that picks a kill test's random moments. Each test prints it
// before its first kill; the same number in QUORIMO_KILL_SEED kills at the
// same moments again, else every run takes a fresh seed.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <random>

inline uint32_t kill_seed_to_use() {
    const char* replay = getenv("QUORIMO_KILL_SEED");
    return replay != nullptr ? static_cast<uint32_t>(strtoul(replay, nullptr, 10)) : std::random_device{}();
}

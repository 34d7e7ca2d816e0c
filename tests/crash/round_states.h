// The Rounds that the round-loop child logs and the crash test expects: the
// Round numbered n starts at ROUND_BASE + n * ROUND_SPACING, so its start
// names it, and runs round_seconds(n). Its checkpoint holds half of that.
#pragma once
#include <cstdint>

#include "data/local_time.h"

constexpr LocalSeconds ROUND_BASE = 1714521600;  // 2024-05-01T00:00:00
constexpr LocalSeconds ROUND_SPACING = 1000;

inline int32_t round_seconds(int64_t n) { return static_cast<int32_t>(60 + n % 50); }
inline int32_t checkpoint_seconds(int64_t n) { return round_seconds(n) / 2; }
// The number of the Round that starts at `start`, or -1 for none of them.
inline int64_t round_number_of(LocalSeconds start) {
    LocalSeconds offset = start - ROUND_BASE;
    return offset > 0 && offset % ROUND_SPACING == 0 ? offset / ROUND_SPACING : -1;
}

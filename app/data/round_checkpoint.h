// The checkpoint of the Round under way: a small file in the data folder that
// holds what a crash must not lose (start, counted seconds, project, length,
// and when it was taken), rewritten with the durable replace while the Round
// runs or is paused. A normal end removes it only after the Round's row is
// safe; one found at start-up was left by a run that did not end normally,
// and its Round is logged up to the checkpoint.
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "data/pending_rounds.h"

struct RoundCheckpoint {
    LocalSeconds start;      // the Round's start
    LocalSeconds taken;      // the wall time of the checkpoint
    int32_t seconds;         // whole seconds counted up to `taken`, at least 0
    int32_t project_id;      // at least 0
    int32_t length_seconds;  // the Round's target length, at least 1
};

// Writes the checkpoint for `dir` (nothing when it is empty); false when
// the file could not be replaced, and the old one stays.
[[nodiscard]] bool save_round_checkpoint(const char16_t* dir, const RoundCheckpoint* checkpoint);
// Reads the checkpoint; false when there is none or it does not parse.
[[nodiscard]] bool load_round_checkpoint(const char16_t* dir, RoundCheckpoint* out);
// Removes the checkpoint; true when none is left.
bool remove_round_checkpoint(const char16_t* dir);

// Start-up, after take_over_pending_file: a checkpoint left behind is
// logged as a Round from its start to the time it was taken with its
// counted seconds, then removed once that row is safe. Returns the seconds
// of a Round that was not in the log before (the user is told), else 0.
int32_t recover_round_checkpoint(PendingRounds* pending, const char16_t* dir);

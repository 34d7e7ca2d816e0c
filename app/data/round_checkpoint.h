// The checkpoint of the Round under way: a small file in the data folder that
// holds what a crash must not lose (start, counted seconds, project, length,
// and when it was taken), rewritten with the durable replace while the Round
// runs or is paused. A normal end removes it only after the Round's row is
// safe; one found at start-up was left by a run that did not end normally,
// and its Round is logged up to the checkpoint (see leftovers.h).
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "data/text_file.h"

struct RoundCheckpoint {
    LocalSeconds start;      // the Round's start
    LocalSeconds taken;      // the wall time of the checkpoint
    int32_t seconds;         // whole seconds counted up to `taken`, at least 0
    int32_t project_id;      // at least 0
    int32_t length_seconds;  // the Round's target length, at least 1
};

// The checkpoint files are the slots 0 .. CHECKPOINT_SLOTS-1 of
// ROUND_CHECKPOINT_FILE_NAMES.

// Writes the checkpoint into slot `slot` of `dir` (nothing when `dir` is
// empty); false when the file could not be replaced, and the old one stays.
[[nodiscard]] bool save_round_checkpoint(const char16_t* dir, int32_t slot, const RoundCheckpoint* checkpoint);
// Reads a checkpoint from a whole file's text; false when
// it holds no checkpoint row.
[[nodiscard]] bool parse_round_checkpoint(FileText* text, RoundCheckpoint* out);
// Reads the checkpoint of slot `slot`; false when there is none or it does
// not parse.
[[nodiscard]] bool load_round_checkpoint(const char16_t* dir, int32_t slot, RoundCheckpoint* out);
// Removes the checkpoint of slot `slot`; true when none is left.
bool remove_round_checkpoint(const char16_t* dir, int32_t slot);

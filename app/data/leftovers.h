// What an earlier run left in the data folder: the pending file and the
// checkpoints of Rounds under way. Nothing they hold is overwritten or
// dropped. One that cannot be read yet (held open by another program) is
// kept as it is and taken over at a later chance; while the pending file
// waits, so do the checkpoints, since its final rows win over them. One that
// is damaged or absurd is set aside under a name that says so, never
// deleted. Every step that takes over, keeps or sets aside a Round leaves
// news for the user.
#pragma once
#include <cstdint>

#include "data/pending_rounds.h"
#include "shared/program_names.h"

constexpr int32_t LEFTOVER_NAME_CAPACITY = 48;  // a data file's name, or its set-aside name

// What a take-over did that the user is told.
struct LeftoverNews {
    int32_t rounds_taken_over;                   // rows of an earlier run's pending file added to rounds.csv
    int32_t recovered_seconds;                   // a checkpoint's Round added to rounds.csv
    char16_t held_name[LEFTOVER_NAME_CAPACITY];  // a leftover that could not be read, kept for later
    char16_t set_aside_from[LEFTOVER_NAME_CAPACITY];
    char16_t set_aside_to[LEFTOVER_NAME_CAPACITY];  // what a damaged leftover is called now
};

// The pending file of an earlier run, until it is taken over.
enum LeftPendingFile {
    LEFT_NONE = 0,     // none, or taken over
    LEFT_UNREAD = 1,   // could not be read or held whole: untouched, tried again
    LEFT_UNMOVED = 2,  // damaged: its Rounds are taken; set aside once none of them is pending
};

// Zeroed, nothing waits.
struct Leftovers {
    int32_t pending_file;                     // LeftPendingFile; PendingRounds.file_held while not LEFT_NONE
    bool checkpoint_waits[CHECKPOINT_SLOTS];  // a checkpoint of an earlier run is there, not taken over yet
    bool told_held[1 + CHECKPOINT_SLOTS];     // the user knows that this one waits
};

// Start-up, with `left` and `pending` zeroed: takes over the pending file
// (its Rounds into rounds.csv, or pending while it can't take them) and then
// every checkpoint (logged as a Round up to the checkpoint unless a logged or
// pending row covers it). What cannot be taken over now waits. `news`,
// zeroed by the caller, says what the user is to be told.
void take_over_leftovers(Leftovers* left, PendingRounds* pending, const char16_t* dir, LeftoverNews* news);
// The Rounds of the pending file in `dir` as a take-over would take them
// (the lines that are no row left out), read without changing anything, for
// the caller to free. True, with none, when there is no file or a folder
// stands in its place; false, with none, when it is there but could not be
// read whole or memory ran out.
[[nodiscard]] bool read_left_pending_rounds(const char16_t* dir, RoundRecord** out_rows, int32_t* out_count);
// Tries again what waits; nothing when nothing does.
void retry_leftovers(Leftovers* left, PendingRounds* pending, const char16_t* dir, LeftoverNews* news);
// Whether anything of an earlier run still waits to be taken over.
bool leftovers_wait(const Leftovers* left);
// The first checkpoint slot that no leftover holds, or -1 when every one does.
int32_t free_checkpoint_slot(const Leftovers* left);
// Moves `<dir>\<name>` aside to "<stem>.damaged<ext>" (or "-2", "-3", ...
// after "damaged" when that is taken), never over another file; true with
// the new name in `out_name` (LEFTOVER_NAME_CAPACITY units).
[[nodiscard]] bool set_aside_damaged(const char16_t* dir, const char16_t* name, char16_t* out_name);

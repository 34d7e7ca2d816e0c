// Rounds that could not be appended to rounds.csv yet (the file held open by
// another program, a full disk, a folder that can't be written). They are
// kept in order, on the heap and as many as memory takes, retried, counted by the statistics as if written, and
// mirrored in a pending file beside rounds.csv with the durable replace, so
// that neither the end of the app nor a crash loses them. At the next start
// the pending file's Rounds are taken in again (see leftovers.h), appended
// to rounds.csv, and the file is removed only after the rows are on the
// disk; since appending leaves out the Rounds of such a file that are there
// already, a kill at any moment of that hand-over leaves each Round in the
// log exactly once.
#pragma once
#include <cstdint>

#include "data/rounds_log.h"

// Zeroed, it holds no Rounds; free_pending_rounds gives back its memory.
struct PendingRounds {
    RoundRecord* items;  // oldest first; `capacity` of them allocated
    int32_t count;
    int32_t capacity;
    // The first `checked` items may be in rounds.csv already (left by an
    // earlier run, or by an append whose failure could not be undone): the
    // next append looks for them in the whole file first.
    int32_t checked;
    FileError reason;   // why the latest append failed; FILE_ERROR_NONE when nothing is pending
    bool file_current;  // the pending file holds exactly `items` (trivially so when none)
    bool file_left;     // a pending file may be on the disk, to remove once nothing is pending
    // The pending file of an earlier run is not taken over yet (a failed
    // read, no memory) or is damaged and not yet set aside: it is never
    // removed or written over, and Rounds pending meanwhile stay in memory.
    bool file_held;
};

void free_pending_rounds(PendingRounds* pending);

// How a Round given to log_round_record ended up.
enum LogOutcome {
    LOG_SAVED = 0,    // in rounds.csv, on the disk
    LOG_PENDING = 2,  // kept pending, and safe in the pending file
    LOG_UNSAVED = 3,  // kept pending in memory only: the pending file could not be written either
    LOG_LOST = 4,     // no data folder, or no memory to keep it
};

// Puts the `count` Rounds of a file an earlier run left before the pending
// ones, as Rounds that may be in rounds.csv already. False, changing
// nothing, when memory runs out.
[[nodiscard]] bool take_in_left_rounds(PendingRounds* pending, const RoundRecord* records, int32_t count);

// Logs `record`, a Round that ended in this run, after the Rounds already
// pending (which are retried first).
LogOutcome log_round_record(PendingRounds* pending, const char16_t* dir, const RoundRecord* record);

// Tries again to append the pending Rounds, then brings the pending file in
// line (written while Rounds are pending, removed once none is). Returns
// whether anything changed: Rounds saved, the reason, or the file;
// `*out_written` (may be none) is the count of rows it added to rounds.csv.
bool retry_pending_rounds(PendingRounds* pending, const char16_t* dir, int32_t* out_written);

// A Round is pending that neither rounds.csv nor the pending file holds.
bool pending_rounds_unsaved(const PendingRounds* pending);

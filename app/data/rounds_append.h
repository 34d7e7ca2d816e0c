// Appending Rounds to rounds.csv so that trying again never writes a Round
// twice: rows already among the last rows of the file are left out. A Round
// is known by its start time, to the second; two Rounds of one data folder
// never start in the same second, since a Round ended within its first
// second is not logged.
#pragma once
#include <cstdint>

#include "data/rounds_log.h"

// How many of the file's last rows are searched for the Rounds to append,
// beyond their own count: enough for every Round logged since a pending
// file whose removal failed.
constexpr int32_t APPEND_TAIL_EXTRA_ROWS = 64;

// Appends, in order and in one durable write, the rows of those `records`
// whose start no row near the end of rounds.csv in `dir` has. Returns
// FILE_ERROR_NONE once every record is in the file and on the disk, with
// `*out_written` (may be none) the rows it added; on failure rounds.csv is
// cut back to its old bytes and the error says why. An empty `dir` fails
// with FILE_ERROR_DENIED.
[[nodiscard]] FileError append_rounds_once(const char16_t* dir, const RoundRecord* records, int32_t count,
                                           int32_t* out_written);

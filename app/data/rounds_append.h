// Appending Rounds to rounds.csv so that no Round is written twice and no
// two Rounds are taken for one. A Round is known by its start, its end and
// its counted seconds, each to the second: two Rounds that start in the same
// second (a clock set back, the hour that repeats when daylight saving ends)
// differ in their end or their length. The project is not part of it, since
// a logged Round can be moved to another project. A Round that ends in this
// run has never been written, so only Rounds that may be in the file already
// (left by an earlier run, or by an append whose failure could not be undone)
// are looked for, and then in the whole file.
#pragma once
#include <cstdint>

#include "data/rounds_log.h"

// Whether `a` and `b` are one Round.
bool same_round(const RoundRecord* a, const RoundRecord* b);
// Whether `row` holds the Round of which `partial` is a checkpoint: it has
// its start, at least its seconds, and ends no earlier, whatever its project.
bool row_covers(const RoundRecord* row, const RoundRecord* partial);

// How a Round that may be in rounds.csv already is recognised there.
enum RoundMatch {
    MATCH_SAME_ROUND = 0,    // a row that is the same Round (same_round)
    MATCH_COVERING_ROW = 1,  // a row that covers it (row_covers): for a checkpoint
};

// Appends `records` (`*count` of them, in order) to rounds.csv in `dir` in
// one durable write, through a handle that no other writer shares meanwhile.
// The first `*checked` of them may be in the file already: the whole file is
// read first, those it holds (by `match`) are removed from `records` and
// `*count`, and `*checked` becomes 0; the others are appended as they are.
// Returns FILE_ERROR_NONE once every record left is in the file and on the
// disk, with `*out_written` (may be none) the rows added. On failure the file
// is cut back to its old bytes and the error says why; where that cut could
// not be made sure of, every record left may be in the file, and `*checked`
// is `*count`. An empty `dir` fails with FILE_ERROR_DENIED.
[[nodiscard]] FileError append_rounds_once(const char16_t* dir, RoundRecord* records, int32_t* count, int32_t* checked,
                                           RoundMatch match, int32_t* out_written);
// Appends `record`, a Round that has never been written, without looking
// for it: append_rounds_once with nothing to check. `*out_may_stay` (may be
// none) is set on a failure that may have left its row in the file.
[[nodiscard]] FileError append_new_round(const char16_t* dir, const RoundRecord* record, bool* out_may_stay);
// Removes from `records` (`*count` of them) those that rounds.csv in `dir`
// holds already (same_round), reading it whole with the sharing of every
// reader and writing nothing. True when there is no rounds.csv; false,
// changing nothing, when it could not be read whole or memory ran out.
[[nodiscard]] bool leave_out_logged_rounds(const char16_t* dir, RoundRecord* records, int32_t* count);

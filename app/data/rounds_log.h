// rounds.csv: one row per logged Round, appended as Rounds end and read in
// chunks of a fixed size by the statistics, so a log of any size takes the
// same memory. A reassignment streams the file into its replacement with one
// row's project changed and every other line exactly as it was.
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "data/text_file.h"

extern const char ROUNDS_HEADER[];  // "start,end,seconds,project_id\n"

struct RoundRecord {
    LocalSeconds start;
    LocalSeconds end;    // may precede start when the clock was set back
    int32_t seconds;     // counted time, at least 1
    int32_t project_id;  // at least 0; 0 is No project
};

// A growable array of Rounds in file order; the caller frees it.
struct RoundList {
    RoundRecord* items;
    int32_t count;
    int32_t capacity;
};

// Parses one line of `length` bytes. Rejects lines of 128 bytes or more,
// lines holding a NUL byte, and anything but four fields: two timestamps,
// seconds of at least 1 and a project id of at least 0. On failure `out`
// may hold some fields.
[[nodiscard]] bool parse_round_row(const char* line, int32_t length, RoundRecord* out);
// Writes "%s,%s,%d,%d\n" of the record.
void write_round_row(OutputFile* file, const RoundRecord* record);
// Every valid row of rounds.csv in file order; empty when `dir` is empty or
// the file cannot be read; the Rounds read so far when memory runs out or a
// read fails.
RoundList read_rounds(const char16_t* dir);
void free_round_list(RoundList* list);
// Calls `visit` with every valid row of rounds.csv in `dir`, in file order,
// and its row_index, without keeping the rows; a visit that returns false
// ends the walk, as does a failed read (the rows before it are visited).
// When `out_unreadable` is given it gets the number of lines walked that are
// not rows, leaving out empty lines (nothing or only CRs) and the header
// (its four names, quoted or not); a line longer than a chunk counts once,
// and the count stops at INT32_MAX. Returns false, visiting nothing and
// counting 0, when `dir` is empty or the file cannot be opened.
typedef bool (*RoundVisitor)(void* context, const RoundRecord* record, int32_t row_index);
bool visit_rounds(const char16_t* dir, RoundVisitor visit, void* context, int32_t* out_unreadable);
// The same walk over the lines of an open `reader`. Returns whether every
// line was read and visited: false after a failed read or a walk cut short
// at the largest row_index, true also when a visit ended it.
struct LineReader;
bool visit_rounds_of(LineReader* reader, RoundVisitor visit, void* context, int32_t* out_unreadable);
// Gives the Round with this row_index (its ordinal among the valid rows) the
// project `project_id` (at least 0). Returns whether rounds.csv was changed,
// with `*out_moved` (may be none) the row as it was; when not (no such row, a
// failed read, write, flush, close or move), the file and its folder are as
// they were.
bool reassign_round(const char16_t* dir, int32_t row_index, int32_t project_id, RoundRecord* out_moved);

// The totals of rounds.csv that the statistics read, kept between passes so
// that a pass costs what the days of the log cost, not its Rounds: seconds
// and Rounds per day and project id, and the lines that are not rows. The
// day is that of the start as written, local wall-clock time with no time
// zone applied, so a change of time zone or daylight-saving rules moves no
// Round to another day; only "today" moves, and that is the caller's.
//
// The totals are those of one version of the file, known by its FileStamp
// and its last bytes, and every sync checks them against the file as it is:
// unchanged, they stay; grown by an append of the app's own with the known
// bytes unchanged, only the new lines are read; after anything else (another
// program's edit, append, truncation or replacement) the whole file is read
// again. What this cannot see is an edit before the known last bytes that
// keeps the length, the write time and the identity, or that another
// program makes in place between an append of the app's and the next sync.
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "data/rounds_log.h"
#include "platform/platform.h"

struct DayTotal {
    DayNumber day;
    int64_t seconds;
    int32_t project_id;  // as the rows hold it, whether or not the projects table knows it
    int32_t rounds;      // 0 once a move took its last Round away
};

constexpr int32_t SUMMARY_TAIL_BYTES = 256;

// Zeroed, it holds nothing and knows no file: its first sync reads the whole
// file. free_rounds_summary gives back its memory.
struct RoundsSummary {
    DayTotal* totals;  // in the order their days first came
    int32_t count;
    int32_t capacity;
    // While the rows came day after day, the totals are in day order, the
    // last day's from last_day_first on, with their project ids below 64 in
    // last_day_ids. Once a row came back to an earlier day, or a move needed
    // it, `indexed` is set: the totals are in any order and `index` finds
    // every one (2 * capacity slots, open addressing: a position + 1, 0 for none).
    bool indexed;
    int32_t last_day_first;
    uint64_t last_day_ids;
    int32_t* index;
    int32_t unreadable_lines;  // as visit_rounds counts them
    bool current;              // the totals are those of the file that `stamp` and `tail` describe
    bool own_append;           // the app appended since the last sync
    bool failed;               // memory ran out during the latest pass
    FileStamp stamp;
    char tail[SUMMARY_TAIL_BYTES];  // the bytes just before stamp.size
    int32_t tail_length;
};

// Brings the totals in line with rounds.csv in `dir` as it is now. A file
// that cannot be opened gives no totals, as a full read would find none.
// When memory runs out or a read fails, the totals are those of the rows
// read and `current` is false, so that the next sync reads the file again.
void sync_rounds_summary(RoundsSummary* summary, const char16_t* dir);
// The app appended to rounds.csv (or tried to): the next sync reads only the
// lines after the known ones, if those are unchanged.
void note_own_append(RoundsSummary* summary);
// The app has just given the Round of `row` (as it was read) the project
// `project_id` with reassign_round, right after a sync: its time moves from
// one total to the other, and the rewritten file is the one they are of.
// Totals that were not current, or a file that cannot be stamped, leave
// `current` false.
void note_round_moved(RoundsSummary* summary, const char16_t* dir, const RoundRecord* row, int32_t project_id);
// Calls `visit` with each total of a day from `from` to `to` that holds a
// Round, in no particular order; only those days are looked at while the
// totals are in day order.
typedef void (*DayTotalVisitor)(void* context, const DayTotal* total);
void visit_day_totals(const RoundsSummary* summary, DayNumber from, DayNumber to, DayTotalVisitor visit, void* context);
void free_rounds_summary(RoundsSummary* summary);

// Time per project over a chosen period, with a total, and the single Rounds
// of the projects the user expanded, computed on each call from the day
// totals of rounds.csv (kept and checked against the file), the pending
// Rounds and the projects table; only the single Rounds need a walk over the
// file. Painting only reads the result.
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "data/pending_rounds.h"
#include "data/projects_table.h"
#include "data/rounds_summary.h"

enum StatsPeriod {
    PERIOD_TODAY = 0,
    PERIOD_YESTERDAY = 1,
    PERIOD_THIS_WEEK = 2,
    PERIOD_LAST_WEEK = 3,
    PERIOD_THIS_MONTH = 4,
    PERIOD_LAST_MONTH = 5,
    PERIOD_THIS_YEAR = 6,
    PERIOD_ALL_TIME = 7,
    PERIOD_CUSTOM = 8,
    PERIOD_COUNT = 9,
};

// How a period finds its days from today.
enum PeriodSpan {
    SPAN_DAY = 0,
    SPAN_WEEK = 1,  // Monday to Sunday
    SPAN_MONTH = 2,
    SPAN_YEAR = 3,
    SPAN_ALL = 4,     // every day
    SPAN_CUSTOM = 5,  // the model's range
};

// A period is one row: its names and its days.
struct StatsPeriodRow {
    const char16_t* name;         // as the list and the tab show it: "Today" .. "Custom range…"
    const char16_t* report_word;  // the report's name of it, its --period value but for SPAN_CUSTOM
    int32_t span;                 // PeriodSpan
    int32_t back;                 // how many spans before the one that holds today
};
inline constexpr StatsPeriodRow STATS_PERIODS[] = {
    {u"Today", u"today", SPAN_DAY, 0},
    {u"Yesterday", u"yesterday", SPAN_DAY, 1},
    {u"This week", u"this-week", SPAN_WEEK, 0},
    {u"Last week", u"last-week", SPAN_WEEK, 1},
    {u"This month", u"this-month", SPAN_MONTH, 0},
    {u"Last month", u"last-month", SPAN_MONTH, 1},
    {u"This year", u"this-year", SPAN_YEAR, 0},
    {u"All time", u"all-time", SPAN_ALL, 0},
    {u"Custom range\u2026", u"custom", SPAN_CUSTOM, 0},
};
static_assert(sizeof STATS_PERIODS / sizeof STATS_PERIODS[0] == PERIOD_COUNT, "one row per StatsPeriod");

constexpr int32_t STATS_VISIBLE_LINES = 8;
constexpr int32_t STATS_NAME_CAPACITY = 44;

struct StatsRow {
    char16_t name[STATS_NAME_CAPACITY];
    int64_t seconds;
    int32_t project_id;  // 0 for No project
};

struct StatsRoundRow {
    LocalSeconds start;
    LocalSeconds end;
    int32_t seconds;
    int32_t project_id;  // 0 when the Round's project is not in the table
    int32_t row_index;   // ordinal among the valid rows of rounds.csv; -1 for a pending Round
};

struct StatsModel {
    int32_t period;  // StatsPeriod
    DayNumber range_from;
    DayNumber range_to;  // 0 until the custom range is first chosen
    StatsRow* rows;
    StatsRow total;
    StatsRoundRow* round_rows;
    int32_t* expanded;  // project ids; 0 is No project
    int32_t expanded_count;
    int32_t row_count;
    int32_t round_row_count;
    int32_t scroll;                // first visible table line, 0..max(0, lines - 8)
    const PendingRounds* pending;  // counted as if in rounds.csv; may be none
    RoundsSummary* summary;        // the day totals kept between calls; none: rounds.csv is read whole each call
    int32_t unreadable_lines;      // lines of rounds.csv that are not rows, as visit_rounds counts them
};

// Calls `visit` with every Round the statistics count: each valid row of
// rounds.csv in `dir` with its row_index, in file order, then each Round of
// `pending` (may be none) with -1; the visitor's answer is ignored for those.
void visit_counted_rounds(const char16_t* dir, const PendingRounds* pending, RoundVisitor visit, void* context,
                          int32_t* out_unreadable);
// The inclusive day range of the model's period as seen on `today`.
void stats_period_days(const StatsModel* model, DayNumber today, DayNumber* from, DayNumber* to);
// Calls `visit` with the totals of the Rounds the statistics count on the
// days from `from` to `to`: the day totals of `summary`, synced with
// rounds.csv in `dir` first, then each Round of `pending` (may be none) as a
// total of its own, whatever its day.
void visit_counted_days(RoundsSummary* summary, const char16_t* dir, const PendingRounds* pending, DayNumber from,
                        DayNumber to, DayTotalVisitor visit, void* context);
// Rebuilds rows, total, round_rows and unreadable_lines from the day totals,
// with a walk over rounds.csv only for the single Rounds of expanded
// projects; keeps `expanded`; lowers `scroll` when the table got shorter.
// Out of memory leaves fewer rows (and no walk: unreadable_lines 0).
// `rows` is null afterwards only when memory for the table ran out.
void compute_stats(StatsModel* model, ProjectTable* projects, DayNumber today);
// Scroll to the top, collapse everything, then compute_stats.
void reset_stats(StatsModel* model, ProjectTable* projects, DayNumber today);
// Frees the arrays and zeroes their counts; period, range and scroll stay.
void free_stats(StatsModel* model);
void set_expanded(StatsModel* model, int32_t project_id, bool on);
bool is_expanded(const StatsModel* model, int32_t project_id);
// For table line `line` (0-based from the top of the whole table): the index
// into `rows` of the project line or of the Round line's project, with
// `*out_round` the index into round_rows (-1 for a project line); -1 when
// no line is there.
int32_t stats_line_at(const StatsModel* model, int32_t line, int32_t* out_round);
// More seconds first, then names by compare_text_ci.
int32_t compare_stats_rows(const StatsRow* a, const StatsRow* b);
// Later start first, then larger row_index first.
int32_t compare_round_rows(const StatsRoundRow* a, const StatsRoundRow* b);

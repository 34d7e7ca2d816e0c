// Time per day (or per month in a year) over one span of the calendar, for
// the History tab: a Round counts wholly on the day it started, as in the
// Stats model, so every figure equals the Stats total of a custom range over
// the same days. Computed on each call from the day totals of rounds.csv
// and the pending Rounds, in memory that grows with the days of the log,
// not its Rounds.
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "data/pending_rounds.h"
#include "data/projects_table.h"
#include "data/rounds_summary.h"

enum HistoryView {
    HISTORY_WEEK = 0,   // seven days, Monday first
    HISTORY_MONTH = 1,  // the days of a month
    HISTORY_YEAR = 2,   // twelve months
    HISTORY_VIEW_COUNT = 3,
};

extern const char16_t* const history_view_names[HISTORY_VIEW_COUNT];  // "Week", "Month", "Year"

constexpr int32_t HISTORY_ALL_PROJECTS = -1;
constexpr int32_t HISTORY_MAX_BARS = 31;  // the days of the longest month
constexpr int32_t HISTORY_MAX_SPAN_DAYS = 366;

struct HistoryBar {
    DayNumber first_day;
    DayNumber last_day;  // inclusive; first_day for a day, the month's end for a month
    int64_t seconds;
    int32_t rounds;
};

struct HistoryModel {
    int32_t view;          // HistoryView
    int32_t project_id;    // HISTORY_ALL_PROJECTS, or the project whose Stats line the figures are (0: No project)
    DayNumber span_first;  // the first day of the span shown: a Monday, a month's 1st or January 1st
    DayNumber span_last;
    HistoryBar bars[HISTORY_MAX_BARS];
    int32_t bar_count;
    int64_t total_seconds;
    int32_t total_rounds;
    int32_t days_worked;           // days of the span with at least one Round
    int32_t best_bar;              // the bar with the most time (the first of equals); -1 when the span has none
    int32_t streak;                // consecutive days with a Round, ending today or yesterday; 0 when none
    const PendingRounds* pending;  // counted as if in rounds.csv; may be none
    RoundsSummary* summary;        // the day totals kept between calls; none: rounds.csv is read whole each call
};

// The first day of the span of `view` that holds `day`.
DayNumber history_span_start(int32_t view, DayNumber day);
// The first day of the span `steps` spans after (before, when negative) the
// one that starts on `span_first`.
DayNumber history_span_step(int32_t view, DayNumber span_first, int32_t steps);
// Sets the span that holds `day` and its bars' days, with no time yet.
void set_history_span(HistoryModel* model, DayNumber day);
// Fills the bars, the total, the days worked, the best bar and the streak as
// seen on `today`, for the span already set. Out of memory for the streak's
// days leaves the streak at 0; the bars never need memory.
void compute_history(HistoryModel* model, const ProjectTable* projects, DayNumber today);
// The average per day worked, in seconds; 0 when no day was.
int64_t history_average_seconds(const HistoryModel* model);

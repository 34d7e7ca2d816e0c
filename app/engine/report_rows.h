// The figures of `--report`: the Stats tab's own computation over the data
// folder, read with the sharing the app uses and never written (no header
// ensured, no leftover taken over), so every total equals the Stats tab's
// for the same period. Pending Rounds are those of the pending file that
// rounds.csv does not hold yet, counted as the Stats tab counts them once
// the app has taken the file over. A Round belongs to the day it started on.
#pragma once
#include <cstdint>

#include "data/pending_rounds.h"
#include "data/projects_table.h"
#include "data/stats_model.h"
#include "engine/report_options.h"

// A line of the by-day report: the day and that day's Stats line of one project.
struct ReportDay {
    DayNumber day;
    StatsRow row;
};

struct Report {
    ProjectTable projects;
    PendingRounds pending;
    // Its rows and total are the Stats tab's; by day and by round every
    // project is expanded, so round_rows hold every Round of the period, and
    // by round they are in the order they started.
    StatsModel stats;
    ReportDay* days;  // by day: days in order, each day's lines in the Stats tab's order
    int32_t day_count;
    int32_t grouping;        // ReportGrouping
    int32_t project_filter;  // the project id of --project (0: No project), -1 for every project
    DayNumber from, to;      // the period's days, as stats_period_days gives them
    int64_t total_seconds;   // of the lines the filter keeps
};

enum ReportRead {
    REPORT_READ = 0,
    REPORT_NO_PROJECT = 1,  // --project names no project (nothing else read counts)
    REPORT_NO_FOLDER = 2,   // the data folder does not exist (or is not a folder, or none is known)
    REPORT_UNREADABLE = 3,  // rounds.csv, projects.csv or the pending file is there but could not be read whole
    REPORT_NO_MEMORY = 4,
};

// Reads the data folder `dir` and computes the report for `options`, as seen
// on `today`, keeping only the project `project` names (as --toggle
// --project matches names) when it is not none. Whatever it returns,
// free_report frees `*out` afterwards.
ReportRead gather_report(Report* out, const char16_t* dir, const ReportOptions* options, const char16_t* project,
                         DayNumber today);
void free_report(Report* report);
// Whether the filter keeps lines and Rounds of `project_id`.
bool report_keeps(const Report* report, int32_t project_id);

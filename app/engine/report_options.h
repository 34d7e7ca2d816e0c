// The options of `--report`: the period (a named one or a range of days),
// the grouping and the format, each taken as read_remote_request meets it
// and then settled as a whole. A zeroed ReportOptions has nothing given.
#pragma once
#include <cstdint>

#include "data/local_time.h"

enum ReportGrouping {
    REPORT_BY_PROJECT = 0,  // the Stats tab's lines and a total
    REPORT_BY_DAY = 1,      // one line per day and project
    REPORT_BY_ROUND = 2,    // every Round
};

enum ReportFormat {
    REPORT_TEXT = 0,  // aligned columns, times as H:MM:SS
    REPORT_CSV = 1,
    REPORT_JSON = 2,
};

struct ReportOptions {
    int32_t period;  // StatsPeriod; PERIOD_CUSTOM for --from/--to once settled
    DayNumber from, to;
    int32_t grouping;  // ReportGrouping
    int32_t format;    // ReportFormat
    bool has_period, has_from, has_to, has_grouping, has_format;
};

// Whether `word` is one of the report's options; each takes a value.
bool is_report_option(const char16_t* word);
// Takes `value` for the report option `name`. False for a value the option
// does not know (periods: today, yesterday, this-week, last-week,
// this-month, last-month, this-year, all-time; groupings: project, day,
// round; formats: text, csv, json), a date that is no real YYYY-MM-DD day
// from 1970 on, and an option given twice.
[[nodiscard]] bool take_report_option(ReportOptions* options, const char16_t* name, const char16_t* value);
// Fills in the default period, this week (the zero grouping and format are
// the defaults, by project and text), and turns --from and --to into
// PERIOD_CUSTOM. False, naming the option at fault in
// `*out_word`, for --period beside --from or --to, one of --from and --to
// without the other, and a --from after its --to.
[[nodiscard]] bool settle_report_options(ReportOptions* options, const char16_t** out_word);
// The value that names `period` ("this-week"; "custom" for PERIOD_CUSTOM)
// and `grouping` ("project"), as the reports' JSON names them.
const char16_t* report_period_name(int32_t period);
const char16_t* report_grouping_name(int32_t grouping);

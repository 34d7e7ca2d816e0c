// The report as text for the person or script that asked: aligned columns
// with times as H:MM:SS, CSV as RFC 4180 has it (a header first, fields
// quoted when they hold a comma, quote or line break, CRLF line ends), or
// one JSON document. CSV and JSON carry seconds as integers and days and
// times as ISO 8601 local dates and times. Everything is UTF-8.
#pragma once
#include <cstdint>

#include "engine/report_rows.h"

// A growing UTF-8 text; zeroed it is empty. `bytes` is NUL-terminated
// whenever it is not none.
struct ReportText {
    char* bytes;
    int32_t length;
    int32_t capacity;
    bool failed;  // memory ran out: the text is incomplete
};

// Appends `utf8` (NUL-terminated) to `out`; sets `failed` when memory runs out.
void append_report_text(ReportText* out, const char* utf8);
void free_report_text(ReportText* out);

// Appends the whole report in `format` (ReportFormat). The text form opens
// with its period ("From 2026-12-14 to 2026-12-20", "All time"), then the
// column names, the lines and a Total line; CSV has the column names and
// the lines (and the Stats tab's Total line by project); JSON has the
// period's name, its first and last day (null for all time), the grouping,
// the lines as "rows" and "total_seconds". False when memory ran out.
[[nodiscard]] bool format_report(ReportText* out, const Report* report, int32_t format);

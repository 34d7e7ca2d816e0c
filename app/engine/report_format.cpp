// The report's three forms; see report_format.h. Every form walks the same
// lines (for_each_line), so they can only differ in how a line is written.
#include "engine/report_format.h"

#include <cstdlib>
#include <cstring>

#include "text/json_text.h"
#include "text/text_format.h"
#include "text/utf_convert.h"

namespace {

// Writes a gathered report as aligned text, CSV or JSON into one growing byte buffer. Each form
// hands for_each_line a visitor; text and CSV turn the visited line into cells with cells_of,
// while JSON writes its members directly. The text form walks the lines twice, first to measure
// the columns and then to write them. Running out of memory is remembered in the buffer, so the
// writers append without checking and format_report tests the outcome once at the end.
constexpr int32_t COLUMN_MAX = 4;
constexpr int32_t CELL_CAPACITY = 3 * STATS_NAME_CAPACITY + 8;  // a name's UTF-8, or a timestamp or number
constexpr int32_t JSON_LINE_CAPACITY = 6 * STATS_NAME_CAPACITY + 160;
constexpr char LINE_END[] = "\r\n";

// One line of the report; `project` is none on the Total line.
struct ReportLine {
    // Filled for the grouping by day only, as the start and end are for the grouping by round;
    // other lines carry 0.
    DayNumber day;
    LocalSeconds start, end;
    int64_t seconds;
    const char16_t* project;
};

// The two name lists, the alignment flags and the cells written by cells_of share one column
// order, so a column moved in one must be moved in all.
struct Columns {
    int32_t count;
    const char* text_names[COLUMN_MAX];
    const char* csv_names[COLUMN_MAX];
    bool right_aligned[COLUMN_MAX];
};

const Columns& columns_of(int32_t grouping) {
    static const Columns PROJECT = {2, {"Project", "Time"}, {"project", "seconds"}, {false, true}};
    static const Columns DAY = {3, {"Date", "Project", "Time"}, {"date", "project", "seconds"}, {false, false, true}};
    static const Columns ROUND = {
        4, {"Start", "End", "Time", "Project"}, {"start", "end", "seconds", "project"}, {false, false, true, false}};
    return grouping == REPORT_BY_DAY ? DAY : (grouping == REPORT_BY_ROUND ? ROUND : PROJECT);
}

// Calls `visit` with every line the filter keeps, in the report's order.
template <typename Visit>
void for_each_line(const Report* report, Visit visit) {
    const StatsModel* stats = &report->stats;
    if (report->grouping == REPORT_BY_PROJECT) {
        for (int32_t j = 0; j < stats->row_count; j++) {
            const StatsRow* row = &stats->rows[j];
            if (report_keeps(report, row->project_id)) visit(ReportLine{0, 0, 0, row->seconds, row->name});
        }
    } else if (report->grouping == REPORT_BY_DAY) {
        for (int32_t i = 0; i < report->day_count; i++) {
            const ReportDay* day = &report->days[i];
            visit(ReportLine{day->day, 0, 0, day->row.seconds, day->row.name});
        }
    } else {
        for (int32_t i = 0; i < stats->round_row_count; i++) {
            const StatsRoundRow* round = &stats->round_rows[i];
            if (!report_keeps(report, round->project_id)) continue;
            visit(ReportLine{0, round->start, round->end, round->seconds,
                             project_name_of(&report->projects, round->project_id)});
        }
    }
}

void utf8_of(char* out, const char16_t* text) {
    // `out` must hold CELL_CAPACITY bytes, which the function cannot check. A text that fails to
    // convert becomes an empty cell.
    if (utf8_from_utf16(out, CELL_CAPACITY, text) < 0) out[0] = 0;
}

void date_of(char* out, DayNumber day) {
    char16_t date[DATE_TEXT_CAPACITY];
    format_date(date, day);
    utf8_of(out, date);
}

// The cells of `line` in the grouping's columns; times as H:MM:SS for the
// text form, else as seconds. The Total line names itself in the first one.
void cells_of(char (*cells)[CELL_CAPACITY], int32_t grouping, const ReportLine* line, bool as_text) {
    char time[CELL_CAPACITY];
    if (as_text) {
        char16_t duration[DURATION_TEXT_CAPACITY];
        format_duration(duration, line->seconds);
        utf8_of(time, duration);
    } else {
        // 3725 seconds stay "3725" here, where the text form shows 1:02:05.
        format_bytes(time, sizeof(time), "%lld", static_cast<long long>(line->seconds));
    }
    char project[CELL_CAPACITY] = "";
    if (line->project != nullptr) utf8_of(project, line->project);
    // A line without a project is the Total line; `project` stays empty for it, so its project
    // column is blank in the other groupings.
    const char* first = line->project == nullptr ? "Total" : project;
    if (grouping == REPORT_BY_PROJECT) {
        format_bytes(cells[0], CELL_CAPACITY, "%s", first);
        format_bytes(cells[1], CELL_CAPACITY, "%s", time);
    } else if (grouping == REPORT_BY_DAY) {
        if (line->project == nullptr) {
            format_bytes(cells[0], CELL_CAPACITY, "Total");
        } else {
            date_of(cells[0], line->day);
        }
        format_bytes(cells[1], CELL_CAPACITY, "%s", project);
        format_bytes(cells[2], CELL_CAPACITY, "%s", time);
    } else {
        if (line->project == nullptr) {
            format_bytes(cells[0], CELL_CAPACITY, "Total");
            // The cells are reused from line to line, so the end must be emptied or the Total line
            // would repeat the last round's.
            cells[1][0] = 0;
        } else {
            format_timestamp(cells[0], line->start);
            format_timestamp(cells[1], line->end);
        }
        format_bytes(cells[2], CELL_CAPACITY, "%s", time);
        format_bytes(cells[3], CELL_CAPACITY, "%s", project);
    }
}

// Characters, not bytes: the columns line up for names beyond ASCII.
int32_t width_of(const char* utf8) {
    int32_t width = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, two bytes,
    // and counts as 1.
    for (const char* p = utf8; *p != 0; p++) width += (static_cast<unsigned char>(*p) & 0xC0) != 0x80 ? 1 : 0;
    return width;
}

// The line's cells padded to their columns, two blanks apart, and no
// blanks at its end.
void append_aligned(ReportText* out, const Columns& columns, const int32_t* widths, char (*cells)[CELL_CAPACITY]) {
    char line[COLUMN_MAX * 3 * CELL_CAPACITY];
    int32_t length = 0;
    for (int32_t c = 0; c < columns.count; c++) {
        // Not negative as long as the widths were measured over these same cells, headings
        // included.
        int32_t gap = widths[c] - width_of(cells[c]);
        // In a right-aligned second column 8 wide, a 7-character time has a gap of 1 and gets 2 +
        // 1 = 3 blanks before it.
        int32_t before = (c > 0 ? 2 : 0) + (columns.right_aligned[c] ? gap : 0);
        int32_t after = columns.right_aligned[c] ? 0 : gap;
        // An empty string printed with a width yields exactly that many blanks, and none for 0.
        // Padding is counted in characters while `length` counts bytes.
        length += format_bytes(line + length, sizeof(line) - static_cast<size_t>(length), "%*s%s%*s", before, "",
                               cells[c], after, "");
    }
    while (length > 0 && line[length - 1] == ' ') length--;
    format_bytes(line + length, sizeof(line) - static_cast<size_t>(length), "%s", LINE_END);
    append_report_text(out, line);
}

void format_period_line(ReportText* out, const Report* report) {
    if (report->stats.period == PERIOD_ALL_TIME) {
        append_report_text(out, "All time\r\n");
        return;
    }
    char from[CELL_CAPACITY], to[CELL_CAPACITY], line[3 * CELL_CAPACITY];
    date_of(from, report->from);
    date_of(to, report->to);
    format_bytes(line, sizeof(line), "From %s to %s\r\n", from, to);
    append_report_text(out, line);
}

void format_text_report(ReportText* out, const Report* report) {
    const Columns& columns = columns_of(report->grouping);
    char cells[COLUMN_MAX][CELL_CAPACITY];
    int32_t widths[COLUMN_MAX];
    // The headings set the smallest widths, so a column of short values still fits its title.
    for (int32_t c = 0; c < columns.count; c++) widths[c] = width_of(columns.text_names[c]);
    ReportLine total = {0, 0, 0, report->total_seconds, nullptr};
    auto widen = [&](const ReportLine& line) {
        cells_of(cells, report->grouping, &line, true);
        for (int32_t c = 0; c < columns.count; c++) {
            int32_t width = width_of(cells[c]);
            if (width > widths[c]) widths[c] = width;
        }
    };
    for_each_line(report, widen);
    // The total must be measured too, as its time can be longer than any single line's.
    widen(total);
    format_period_line(out, report);
    // The cells served for measuring until now; they are free for the headings once the widths are
    // final.
    for (int32_t c = 0; c < columns.count; c++) format_bytes(cells[c], CELL_CAPACITY, "%s", columns.text_names[c]);
    append_aligned(out, columns, widths, cells);
    auto write = [&](const ReportLine& line) {
        cells_of(cells, report->grouping, &line, true);
        append_aligned(out, columns, widths, cells);
    };
    for_each_line(report, write);
    write(total);
}

void append_csv_field(ReportText* out, const char* text) {
    // Only a field with a comma, a quote or a line break is quoted. Tea, "hot" becomes "Tea,
    // ""hot""" with each inner quote doubled.
    if (strpbrk(text, ",\"\r\n") == nullptr) {
        append_report_text(out, text);
        return;
    }
    append_report_text(out, "\"");
    for (const char* p = text; *p != 0; p++) {
        // Copying byte by byte keeps names beyond ASCII whole, because the bytes of a character
        // are appended in their order.
        char unit[2] = {*p, 0};
        append_report_text(out, *p == '"' ? "\"\"" : unit);
    }
    append_report_text(out, "\"");
}

void append_csv_line(ReportText* out, int32_t count, const char* const* fields) {
    for (int32_t c = 0; c < count; c++) {
        if (c > 0) append_report_text(out, ",");
        append_csv_field(out, fields[c]);
    }
    append_report_text(out, LINE_END);
}

void format_csv_report(ReportText* out, const Report* report) {
    const Columns& columns = columns_of(report->grouping);
    append_csv_line(out, columns.count, columns.csv_names);
    char cells[COLUMN_MAX][CELL_CAPACITY];
    const char* fields[COLUMN_MAX];
    // The pointers are set once; cells_of rewrites the text behind them for each line.
    for (int32_t c = 0; c < COLUMN_MAX; c++) fields[c] = cells[c];
    auto write = [&](const ReportLine& line) {
        cells_of(cells, report->grouping, &line, false);
        append_csv_line(out, columns.count, fields);
    };
    for_each_line(report, write);
    // Only the grouping by project ends with a Total line in CSV; the other two hold nothing but
    // data lines after the heading.
    if (report->grouping == REPORT_BY_PROJECT) write(ReportLine{0, 0, 0, report->total_seconds, nullptr});
}

// `"name":` and the text as a JSON string, after a comma unless it is the first.
int32_t append_json_member(char* out, int32_t length, const char* name, const char16_t* text, bool first) {
    // `out` must be a buffer of JSON_LINE_CAPACITY bytes, since the room left is computed from
    // that constant and not passed in.
    length += format_bytes(out + length, static_cast<size_t>(JSON_LINE_CAPACITY - length),
                           "%s\"%s\":", first ? "" : ",", name);
    return append_json_string(out, JSON_LINE_CAPACITY, length, text);
}

// Takes lines with a project only. The total is written by format_json_report as a member of the
// outer object.
void append_json_row(ReportText* out, const Report* report, const ReportLine& line, bool first) {
    char json[JSON_LINE_CAPACITY];
    char16_t stamp[TIMESTAMP_BUFFER_BYTES];
    char stamp_utf8[TIMESTAMP_BUFFER_BYTES];
    int32_t length = format_bytes(json, sizeof(json), "%s{", first ? "" : ",");
    if (report->grouping == REPORT_BY_DAY) {
        format_date(stamp, line.day);
        length = append_json_member(json, length, "date", stamp, true);
    } else if (report->grouping == REPORT_BY_ROUND) {
        // Timestamps go between the quotes unescaped, unlike names, so format_timestamp must yield
        // no character that JSON would need escaped.
        format_timestamp(stamp_utf8, line.start);
        length +=
            format_bytes(json + length, sizeof(json) - static_cast<size_t>(length), "\"start\":\"%s\",", stamp_utf8);
        format_timestamp(stamp_utf8, line.end);
        length +=
            format_bytes(json + length, sizeof(json) - static_cast<size_t>(length), "\"end\":\"%s\",", stamp_utf8);
    }
    // By day, the date stands before this member and a comma is needed. By round, the start and
    // end have already written their own trailing commas, and by project nothing precedes it.
    length = append_json_member(json, length, "project", line.project, report->grouping != REPORT_BY_DAY);
    format_bytes(json + length, sizeof(json) - static_cast<size_t>(length), ",\"seconds\":%lld}",
                 static_cast<long long>(line.seconds));
    append_report_text(out, json);
}

void format_json_report(ReportText* out, const Report* report) {
    char json[JSON_LINE_CAPACITY];
    int32_t length = format_bytes(json, sizeof(json), "{");
    length = append_json_member(json, length, "period", report_period_name(report->stats.period), true);
    char16_t from[DATE_TEXT_CAPACITY], to[DATE_TEXT_CAPACITY];
    format_date(from, report->from);
    format_date(to, report->to);
    bool bounded = report->stats.period != PERIOD_ALL_TIME;
    if (bounded) {
        length = append_json_member(json, length, "from", from, false);
        length = append_json_member(json, length, "to", to, false);
    } else {
        // The keys stay present with null, so a reader finds the same members for every period.
        length += format_bytes(json + length, sizeof(json) - static_cast<size_t>(length), ",\"from\":null,\"to\":null");
    }
    length = append_json_member(json, length, "by", report_grouping_name(report->grouping), false);
    format_bytes(json + length, sizeof(json) - static_cast<size_t>(length), ",\"rows\":[");
    // The opening must be appended before the rows, and `json` is then free to be reused for the
    // closing.
    append_report_text(out, json);
    bool first = true;
    for_each_line(report, [&](const ReportLine& line) {
        // `first` is captured by reference, so clearing it after the first row puts a comma before
        // each later one. With no rows the array is simply empty.
        append_json_row(out, report, line, first);
        first = false;
    });
    format_bytes(json, sizeof(json), "],\"total_seconds\":%lld}\r\n", static_cast<long long>(report->total_seconds));
    append_report_text(out, json);
}

}  // namespace

void append_report_text(ReportText* out, const char* utf8) {
    int32_t count = static_cast<int32_t>(strlen(utf8));
    // Once an append has failed, later ones are ignored, so the text never continues after a gap.
    if (out->failed) return;
    if (out->length + count + 1 > out->capacity) {
        // Starts at 4096 and doubles until the text and its terminator fit, so 5000 bytes get
        // 8192. The 64-bit sum cannot overflow, and a size beyond INT32_MAX counts as a failure.
        int64_t wanted = out->capacity == 0 ? 4096 : int64_t{out->capacity} * 2;
        while (wanted < int64_t{out->length} + count + 1) wanted *= 2;
        char* grown =
            wanted <= INT32_MAX ? static_cast<char*>(realloc(out->bytes, static_cast<size_t>(wanted))) : nullptr;
        // A failed realloc leaves the old block valid and still owned by `out`, so
        // free_report_text can release it.
        if (grown == nullptr) {
            out->failed = true;
            return;
        }
        out->bytes = grown;
        out->capacity = static_cast<int32_t>(wanted);
    }
    // The terminator is copied but not counted in `length`, so the next append overwrites it and
    // the bytes are a C string after each call.
    memcpy(out->bytes + out->length, utf8, static_cast<size_t>(count) + 1);
    out->length += count;
}

void free_report_text(ReportText* out) {
    // free accepts a null pointer, and the reset that follows makes a second call harmless and the
    // buffer usable again.
    free(out->bytes);
    *out = ReportText{};
}

bool format_report(ReportText* out, const Report* report, int32_t format) {
    if (format == REPORT_CSV) {
        format_csv_report(out, report);
    } else if (format == REPORT_JSON) {
        format_json_report(out, report);
    } else {
        format_text_report(out, report);
    }
    // Any append that failed along the way shows here, since the flag is not cleared while
    // formatting.
    return !out->failed;
}

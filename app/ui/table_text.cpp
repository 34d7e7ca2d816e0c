// Tab-separated text of the Stats table and the History figures; see
// table_text.h.
#include "ui/table_text.h"

#include <cstdlib>
#include <cstring>

#include "text/text_format.h"
#include "text/wide_text.h"

// Resetting the record leaves an empty text that can be filled again, and makes a second call
// harmless.
void free_table_text(TableText* out) {
    free(out->text);
    *out = TableText{};
}

// Failure is sticky: after the first one every later call returns without writing. The composers
// can therefore append without checking and look at `failed` once at the end.
static void append(TableText* out, const char16_t* text) {
    int32_t length = text_length(text);
    if (out->failed) return;
    // Keeps the needed size, terminator included, at or below 2^29, so neither the sums nor the
    // doubling of the capacity from 256 can overflow int32_t.
    if (length > INT32_MAX / 4 - out->length) {
        out->failed = true;
        return;
    }
    if (out->length + length + 1 > out->capacity) {
        // Doubling keeps the number of reallocations small. A text of 250 units that takes 10 more
        // needs 261, so 256 becomes 512.
        int32_t capacity = out->capacity == 0 ? 256 : out->capacity;
        while (capacity < out->length + length + 1) capacity *= 2;
        // The result goes into its own variable because a failed realloc leaves the old block
        // allocated; out->text must keep pointing to it for free_table_text.
        char16_t* grown = static_cast<char16_t*>(realloc(out->text, static_cast<size_t>(capacity) * sizeof(char16_t)));
        if (grown == nullptr) {
            out->failed = true;
            return;
        }
        out->text = grown;
        out->capacity = capacity;
    }
    memcpy(out->text + out->length, text, static_cast<size_t>(length) * sizeof(char16_t));
    out->length += length;
    out->text[out->length] = 0;
}

// A name as one cell: a tab or line break in it would start another.
static void append_cell(TableText* out, const char16_t* name) {
    // The blanks are put into a local copy, as the name belongs to the caller's model.
    char16_t cell[STATS_NAME_CAPACITY];
    text_copy(cell, STATS_NAME_CAPACITY, name);
    for (char16_t* c = cell; *c != 0; c++) {
        if (*c == u'\t' || *c == u'\r' || *c == u'\n') *c = u' ';
    }
    append(out, cell);
}

static void append_date_time(TableText* out, LocalSeconds t) {
    char16_t text[DATE_TEXT_CAPACITY + 10];
    format_date(text, day_number_of(t));
    int32_t hour, minute, second;
    time_of_day(t, &hour, &minute, &second);
    // Holds the separating blank, "09:05:07" and the terminator, exactly 10 units.
    char16_t clock[10];
    format_text(clock, 10, u" %02d:%02d:%02d", (int)hour, (int)minute, (int)second);
    append(out, text);
    append(out, clock);
}

static void append_duration(TableText* out, int64_t seconds) {
    char16_t text[DURATION_TEXT_CAPACITY];
    format_duration(text, seconds);
    append(out, text);
}

static void append_period(TableText* out, const StatsModel* stats, DayNumber today) {
    DayNumber from, to;
    stats_period_days(stats, today, &from, &to);
    append(out, stats->period == PERIOD_CUSTOM ? u"Custom range" : STATS_PERIODS[stats->period].name);
    // All time has no date columns, so its line is the name alone.
    if (stats->period != PERIOD_ALL_TIME) {
        char16_t date[DATE_TEXT_CAPACITY];
        format_date(date, from);
        append(out, u"\t");
        append(out, date);
        format_date(date, to);
        append(out, u"\t");
        append(out, date);
    }
    append(out, u"\r\n");
}

// Appends to whatever `out` holds, so pass it zeroed or freed. The caller frees it after a false
// result too, since a partial text may remain.
bool compose_stats_table_text(const StatsModel* stats, DayNumber today, TableText* out) {
    append_period(out, stats, today);
    append(out, u"Project\tStart\tEnd\tTime\r\n");
    // Runs through round_rows once across all projects, so those rows must be grouped in the order
    // of `rows`. With projects A, B and Rounds A, A, B, line A takes two and line B the third.
    int32_t next_round = 0;
    for (int32_t j = 0; j < stats->row_count; j++) {
        const StatsRow* row = &stats->rows[j];
        append_cell(out, row->name);
        // Leaves Start and End empty so that the time lands in the fourth column; the total line
        // does the same.
        append(out, u"\t\t\t");
        append_duration(out, row->seconds);
        append(out, u"\r\n");
        // The listed Rounds follow their project's line, as in the table.
        for (; next_round < stats->round_row_count && stats->round_rows[next_round].project_id == row->project_id;
             next_round++) {
            const StatsRoundRow* round = &stats->round_rows[next_round];
            append_cell(out, row->name);
            append(out, u"\t");
            append_date_time(out, round->start);
            append(out, u"\t");
            append_date_time(out, round->end);
            append(out, u"\t");
            append_duration(out, round->seconds);
            append(out, u"\r\n");
        }
    }
    append(out, u"Total\t\t\t");
    append_duration(out, stats->total.seconds);
    append(out, u"\r\n");
    return !out->failed;
}

static void append_count(TableText* out, int32_t count) {
    // Room for the longest int32_t, "-2147483648", and its terminator.
    char16_t text[12];
    format_text(text, 12, u"%d", (int)count);
    append(out, text);
}

bool compose_history_table_text(const HistoryModel* model, const char16_t* filter_name, TableText* out) {
    char16_t date[DATE_TEXT_CAPACITY];
    bool months = model->view == HISTORY_YEAR;
    append(out, history_view_names[model->view]);
    format_date(date, model->span_first);
    append(out, u"\t");
    append(out, date);
    format_date(date, model->span_last);
    append(out, u"\t");
    append(out, date);
    append(out, u"\t");
    append_cell(out, filter_name);
    // The leading CR LF ends the line with view, span and filter begun above.
    append(out, months ? u"\r\nMonth\tTime\tRounds\r\n" : u"\r\nDay\tTime\tRounds\r\n");
    for (int32_t i = 0; i < model->bar_count; i++) {
        const HistoryBar* bar = &model->bars[i];
        format_date(date, bar->first_day);
        // A month is its "YYYY-MM".
        if (months) date[7] = 0;
        append(out, date);
        append(out, u"\t");
        append_duration(out, bar->seconds);
        append(out, u"\t");
        append_count(out, bar->rounds);
        append(out, u"\r\n");
    }
    // One tab only: this table has no Start and End, so the time is its second column.
    append(out, u"Total\t");
    append_duration(out, model->total_seconds);
    append(out, u"\t");
    append_count(out, model->total_rounds);
    append(out, u"\r\n");
    return !out->failed;
}

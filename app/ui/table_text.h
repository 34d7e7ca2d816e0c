// The Stats table and the History figures as the clipboard takes them:
// tab-separated text that a spreadsheet pastes as columns. First the period,
// then a header line, then one line per project as the table lists it (with
// each Round the table lists under its project) or per day (per month in a
// year), and the total; times as H:MM:SS, dates and times as ISO 8601 local
// ones with a blank before the time.
#pragma once
#include <cstdint>

#include "data/history_model.h"
#include "data/stats_model.h"

// A growable UTF-16 text; zeroed, it is empty. free_table_text gives back
// its memory.
struct TableText {
    char16_t* text;  // terminated; none while empty
    int32_t length;
    int32_t capacity;
    bool failed;  // memory ran out: the text is cut short
};
void free_table_text(TableText* out);

// The table of `stats` (its period as seen on `today`, rows, listed Rounds
// and total) into `out`, each line ended by CR LF. False when memory ran out.
[[nodiscard]] bool compose_stats_table_text(const StatsModel* stats, DayNumber today, TableText* out);
// The History figures of `model` (its view, span and `filter_name`, then a
// day or month per line with its time and Rounds, and the total) into `out`.
// False when memory ran out.
[[nodiscard]] bool compose_history_table_text(const HistoryModel* model, const char16_t* filter_name, TableText* out);

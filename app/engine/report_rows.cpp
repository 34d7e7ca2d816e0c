// The report's figures; see report_rows.h. Nothing here sums time itself:
// the project lines and the total come from compute_stats, and the days and
// Rounds are its single-Round rows with every project expanded, so any line
// of any grouping adds up to the Stats tab's figures.
#include "engine/report_rows.h"

#include <cstdlib>

#include "data/leftovers.h"
#include "data/rounds_append.h"
#include "text/wide_text.h"

namespace {

ReportRead read_folder(Report* report, const char16_t* dir) {
    if (dir[0] == 0 || !platform_path_is_folder(dir)) return REPORT_NO_FOLDER;
    text_copy(report->projects.dir, DATA_DIR_CAPACITY, dir);
    load_projects(&report->projects);
    if (report->projects.load_incomplete) return REPORT_UNREADABLE;
    RoundRecord* rows;
    int32_t count;
    if (!read_left_pending_rounds(dir, &rows, &count)) return REPORT_UNREADABLE;
    // Those the log holds already count once, as after the app's take-over;
    // the walk also proves that rounds.csv reads whole.
    bool read = leave_out_logged_rounds(dir, rows, &count);
    if (!read) {
        free(rows);
        return REPORT_UNREADABLE;
    }
    report->pending.items = rows;
    report->pending.count = count;
    report->pending.capacity = count;
    return REPORT_READ;
}

// Every project and No project expanded: their Rounds become round_rows.
// One that memory refuses shows as Rounds missing from the total.
void expand_every_project(StatsModel* stats, const ProjectTable* projects) {
    set_expanded(stats, 0, true);
    for (int32_t i = 0; i < projects->count; i++) set_expanded(stats, projects->items[i].id, true);
}

int qsort_days(const void* a, const void* b) {
    const ReportDay* x = static_cast<const ReportDay*>(a);
    const ReportDay* y = static_cast<const ReportDay*>(b);
    if (x->day != y->day) return x->day < y->day ? -1 : 1;
    if (x->row.project_id != y->row.project_id) return x->row.project_id < y->row.project_id ? -1 : 1;
    return 0;
}

int qsort_days_shown(const void* a, const void* b) {
    const ReportDay* x = static_cast<const ReportDay*>(a);
    const ReportDay* y = static_cast<const ReportDay*>(b);
    if (x->day != y->day) return x->day < y->day ? -1 : 1;
    return compare_stats_rows(&x->row, &y->row);
}

int qsort_rounds_in_order(const void* a, const void* b) {
    return compare_round_rows(static_cast<const StatsRoundRow*>(b), static_cast<const StatsRoundRow*>(a));
}

// One line per day and project from the kept Rounds: sorted by day and
// project, merged, named, then each day's lines in the Stats tab's order.
bool build_days(Report* report) {
    const StatsModel* stats = &report->stats;
    if (stats->round_row_count == 0) return true;
    ReportDay* days = static_cast<ReportDay*>(malloc(static_cast<size_t>(stats->round_row_count) * sizeof(ReportDay)));
    if (days == nullptr) return false;
    int32_t count = 0;
    for (int32_t i = 0; i < stats->round_row_count; i++) {
        const StatsRoundRow* round = &stats->round_rows[i];
        if (!report_keeps(report, round->project_id)) continue;
        days[count] = ReportDay{};
        days[count].day = day_number_of(round->start);
        days[count].row.project_id = round->project_id;
        days[count].row.seconds = round->seconds;
        count++;
    }
    qsort(days, static_cast<size_t>(count), sizeof(ReportDay), qsort_days);
    int32_t merged = 0;
    for (int32_t i = 0; i < count; i++) {
        if (merged > 0 && qsort_days(&days[merged - 1], &days[i]) == 0) {
            days[merged - 1].row.seconds += days[i].row.seconds;
            continue;
        }
        days[merged++] = days[i];
    }
    for (int32_t i = 0; i < merged; i++) {
        text_copy(days[i].row.name, STATS_NAME_CAPACITY, project_name_of(&report->projects, days[i].row.project_id));
    }
    qsort(days, static_cast<size_t>(merged), sizeof(ReportDay), qsort_days_shown);
    report->days = days;
    report->day_count = merged;
    return true;
}

// The kept Rounds hold every second of the total unless memory ran out
// while they were gathered or a project could not be expanded.
bool holds_every_round(const StatsModel* stats) {
    int64_t seconds = 0;
    for (int32_t i = 0; i < stats->round_row_count; i++) seconds += stats->round_rows[i].seconds;
    return seconds == stats->total.seconds;
}

ReportRead compute(Report* report, const ReportOptions* options, DayNumber today) {
    StatsModel* stats = &report->stats;
    stats->period = options->period;
    stats->range_from = options->from;
    stats->range_to = options->to;
    stats->pending = &report->pending;
    stats_period_days(stats, today, &report->from, &report->to);
    bool rounds_wanted = options->grouping != REPORT_BY_PROJECT;
    if (rounds_wanted) expand_every_project(stats, &report->projects);
    compute_stats(stats, &report->projects, today);
    if (stats->rows == nullptr || (rounds_wanted && !holds_every_round(stats))) return REPORT_NO_MEMORY;
    if (options->grouping == REPORT_BY_DAY && !build_days(report)) return REPORT_NO_MEMORY;
    if (options->grouping == REPORT_BY_ROUND && stats->round_row_count > 0) {
        qsort(stats->round_rows, static_cast<size_t>(stats->round_row_count), sizeof(StatsRoundRow),
              qsort_rounds_in_order);
    }
    report->total_seconds = stats->total.seconds;
    if (report->project_filter >= 0) {
        report->total_seconds = 0;
        for (int32_t j = 0; j < stats->row_count; j++) {
            if (report_keeps(report, stats->rows[j].project_id)) report->total_seconds += stats->rows[j].seconds;
        }
    }
    return REPORT_READ;
}

}  // namespace

bool report_keeps(const Report* report, int32_t project_id) {
    return report->project_filter < 0 || report->project_filter == project_id;
}

ReportRead gather_report(Report* out, const char16_t* dir, const ReportOptions* options, const char16_t* project,
                         DayNumber today) {
    *out = Report{};
    out->grouping = options->grouping;
    out->project_filter = -1;
    ReportRead read = read_folder(out, dir);
    if (read != REPORT_READ) return read;
    if (project != nullptr) {
        out->project_filter = find_project_named(&out->projects, project);
        if (out->project_filter < 0) return REPORT_NO_PROJECT;
    }
    return compute(out, options, today);
}

void free_report(Report* report) {
    free_stats(&report->stats);
    free_projects(&report->projects);
    free_pending_rounds(&report->pending);
    free(report->days);
    *report = Report{};
}

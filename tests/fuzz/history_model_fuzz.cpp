// The History figures over a rounds.csv of any bytes: the first byte picks
// the view, the span, the filter and (its top bit) whether a Round is
// pending; the rest is the file. Every bar equals the Stats total (or the
// filtered project's line) of a custom range over exactly the bar's days,
// the bars add up to the span's total, the days worked lie within the
// span's days and the streak within the days up to today.
#include <stddef.h>
#include <stdint.h>

#include "data/history_model.h"
#include "data/projects_table.h"
#include "data/stats_model.h"
#include "fuzz_support.h"
#include "text/wide_text.h"

static void add_project(ProjectTable* table, int32_t id, const char16_t* name) {
    Project* project = append_project(table);
    if (project == nullptr) abort();
    project->id = id;
    project->deleted = id == 3 ? 1 : 0;
    text_copy(project->name, PROJECT_NAME_CAPACITY, name);
}

// The Stats figure of the days: the total, or the line of `project_id`.
static int64_t stats_seconds(ProjectTable* projects, const PendingRounds* pending, DayNumber from, DayNumber to,
                             int32_t project_id, DayNumber today) {
    StatsModel stats{};
    stats.period = PERIOD_CUSTOM;
    stats.range_from = from;
    stats.range_to = to;
    stats.pending = pending;
    compute_stats(&stats, projects, today);
    int64_t seconds = project_id == HISTORY_ALL_PROJECTS ? stats.total.seconds : 0;
    for (int32_t i = 0; i < stats.row_count && project_id != HISTORY_ALL_PROJECTS; i++)
        if (stats.rows[i].project_id == project_id) seconds = stats.rows[i].seconds;
    free_stats(&stats);
    return seconds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t choice = data[0];
    write_fuzz_file("rounds.csv", data + 1, size - 1);

    ProjectTable projects{};
    text_copy(projects.dir, DATA_DIR_CAPACITY, fuzz_folder()->path16);
    add_project(&projects, 1, u"Writing");
    add_project(&projects, 2, u"Reading");
    add_project(&projects, 3, u"Gone");
    const DayNumber today = day_number_of(local_seconds_from_calendar(2024, 5, 1, 12, 0, 0));
    PendingRounds pending{};
    RoundRecord left = {local_seconds_from_calendar(2024, 4, 30, 23, 30, 0),
                        local_seconds_from_calendar(2024, 5, 1, 0, 10, 0), 2400, 2};
    if ((choice & 0x80) != 0 && !take_in_left_rounds(&pending, &left, 1)) abort();

    // A project with an id in the table, one that is not (counted as No project), or all.
    static const int32_t FILTERS[] = {HISTORY_ALL_PROJECTS, 0, 1, 3, 99};
    HistoryModel model{};
    model.view = choice % HISTORY_VIEW_COUNT;
    model.project_id = FILTERS[(choice >> 2) % 5];
    model.pending = &pending;
    set_history_span(&model, today - 40 * ((choice >> 5) & 3));
    compute_history(&model, &projects, today);

    int32_t stats_id = model.project_id == 99 ? 0 : model.project_id;
    int64_t sum = 0;
    int32_t rounds = 0;
    for (int32_t i = 0; i < model.bar_count; i++) {
        const HistoryBar* bar = &model.bars[i];
        FUZZ_CHECK(bar->seconds == stats_seconds(&projects, &pending, bar->first_day, bar->last_day, stats_id, today));
        FUZZ_CHECK(bar->seconds >= bar->rounds && bar->rounds >= 0);
        sum += bar->seconds;
        rounds += bar->rounds;
    }
    FUZZ_CHECK(sum == model.total_seconds && rounds == model.total_rounds);
    FUZZ_CHECK(model.days_worked >= 0 && model.days_worked <= model.span_last - model.span_first + 1);
    FUZZ_CHECK((model.days_worked == 0) == (model.total_rounds == 0));
    FUZZ_CHECK(model.best_bar >= -1 && model.best_bar < model.bar_count);
    FUZZ_CHECK(model.streak >= 0 && model.streak <= today - DayNumber{0} + 1);
    free_pending_rounds(&pending);
    free_projects(&projects);
    return 0;
}

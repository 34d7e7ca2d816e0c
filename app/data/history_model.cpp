// One pass over the day totals the Stats model counts: each total in the
// span adds to its bar and marks its day; each total on or before today
// marks its day in a bit set counted back from today, from which the streak
// is read. A filtered project is compared by the Stats line it counts under,
// so a Round of an id not in the table is No project's, as there.
#include "data/history_model.h"

#include <cstdlib>

#include "data/project_index.h"
#include "data/stats_model.h"

const char16_t* const history_view_names[HISTORY_VIEW_COUNT] = {u"Week", u"Month", u"Year"};

DayNumber history_span_start(int32_t view, DayNumber day) {
    if (view == HISTORY_WEEK) return day - weekday_of(day);
    if (view == HISTORY_MONTH) return month_start_of(day, 0);
    int32_t year, month, day_of_month;
    civil_from_days(day, &year, &month, &day_of_month);
    return days_from_civil(year, 1, 1);
}

DayNumber history_span_step(int32_t view, DayNumber span_first, int32_t steps) {
    if (view == HISTORY_WEEK) return span_first + int64_t{7} * steps;
    return month_start_of(span_first, view == HISTORY_MONTH ? steps : 12 * steps);
}

void set_history_span(HistoryModel* model, DayNumber day) {
    model->span_first = history_span_start(model->view, day);
    model->span_last = history_span_step(model->view, model->span_first, 1) - 1;
    int32_t count = 0;
    for (DayNumber first = model->span_first; first <= model->span_last && count < HISTORY_MAX_BARS; count++) {
        DayNumber next = model->view == HISTORY_YEAR ? month_start_of(first, 1) : first + 1;
        model->bars[count] = HistoryBar{first, next - 1, 0, 0};
        first = next;
    }
    model->bar_count = count;
}

struct HistoryPass {
    HistoryModel* model;
    ProjectIndex index;
    int32_t wanted_slot;  // -1: every Round counts
    DayNumber today;
    bool span_days[HISTORY_MAX_SPAN_DAYS];
    uint8_t* back_days;  // bit k: a Round started on today - k
    int64_t back_bytes;
    bool back_failed;
};

static int32_t slot_of(const HistoryPass* pass, int32_t id) { return project_position_of(&pass->index, id) + 1; }

// Marks `today - back` in the streak's bit set, growing it as needed.
static void mark_back_day(HistoryPass* pass, int64_t back) {
    int64_t byte = back / 8;
    if (byte >= pass->back_bytes) {
        int64_t bytes = pass->back_bytes == 0 ? 64 : pass->back_bytes;
        while (bytes <= byte) bytes *= 2;
        uint8_t* grown = static_cast<uint8_t*>(realloc(pass->back_days, static_cast<size_t>(bytes)));
        if (grown == nullptr) {
            pass->back_failed = true;
            return;
        }
        for (int64_t i = pass->back_bytes; i < bytes; i++) grown[i] = 0;
        pass->back_days = grown;
        pass->back_bytes = bytes;
    }
    pass->back_days[byte] = static_cast<uint8_t>(pass->back_days[byte] | (1u << (back % 8)));
}

static bool has_back_day(const HistoryPass* pass, int64_t back) {
    return back / 8 < pass->back_bytes && (pass->back_days[back / 8] & (1u << (back % 8))) != 0;
}

static void count_history_day(void* context, const DayTotal* total) {
    HistoryPass* pass = static_cast<HistoryPass*>(context);
    if (pass->wanted_slot >= 0 && slot_of(pass, total->project_id) != pass->wanted_slot) return;
    DayNumber day = total->day;
    if (day <= pass->today && !pass->back_failed) mark_back_day(pass, pass->today - day);
    HistoryModel* model = pass->model;
    if (day < model->span_first || day > model->span_last) return;
    pass->span_days[day - model->span_first] = true;
    int32_t bar = static_cast<int32_t>(day - model->span_first);
    if (model->view == HISTORY_YEAR) {
        int32_t year, month, day_of_month;
        civil_from_days(day, &year, &month, &day_of_month);
        bar = month - 1;
    }
    model->bars[bar].seconds += total->seconds;
    model->bars[bar].rounds += total->rounds;
    model->total_seconds += total->seconds;
    model->total_rounds += total->rounds;
}

void compute_history(HistoryModel* model, const ProjectTable* projects, DayNumber today) {
    set_history_span(model, model->span_first);
    model->total_seconds = 0;
    model->total_rounds = 0;
    model->days_worked = 0;
    model->best_bar = -1;
    model->streak = 0;
    HistoryPass* pass = static_cast<HistoryPass*>(calloc(1, sizeof(HistoryPass)));
    if (pass == nullptr) return;
    pass->model = model;
    pass->today = today;
    pass->wanted_slot = -1;
    bool indexed = build_project_index(projects, &pass->index);
    if (model->project_id != HISTORY_ALL_PROJECTS) pass->wanted_slot = slot_of(pass, model->project_id);
    // Without the index no Round could be told apart by its project.
    RoundsSummary read_once{};
    RoundsSummary* summary = model->summary != nullptr ? model->summary : &read_once;
    // Every day: the streak reaches back over the whole log.
    if (indexed)
        visit_counted_days(summary, projects->dir, model->pending, INT64_MIN, INT64_MAX, count_history_day, pass);
    free_rounds_summary(&read_once);

    for (int32_t i = 0; i < HISTORY_MAX_SPAN_DAYS; i++)
        if (pass->span_days[i]) model->days_worked++;
    for (int32_t i = 0; i < model->bar_count; i++)
        if (model->bars[i].rounds > 0 &&
            (model->best_bar < 0 || model->bars[i].seconds > model->bars[model->best_bar].seconds))
            model->best_bar = i;
    if (!pass->back_failed) {
        int64_t back = has_back_day(pass, 0) ? 0 : 1;  // a streak holds until a day passes without a Round
        while (has_back_day(pass, back + model->streak)) model->streak++;
    }
    free(pass->back_days);
    free_project_index(&pass->index);
    free(pass);
}

int64_t history_average_seconds(const HistoryModel* model) {
    return model->days_worked == 0 ? 0 : model->total_seconds / model->days_worked;
}

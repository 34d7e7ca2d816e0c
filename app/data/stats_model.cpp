// Per-project time over a period, from the day totals of rounds.csv. A
// Round belongs wholly to the day it started on. Accumulator slot 0 is No
// project, slot k the table's project k - 1; a Round whose id is not in the
// table (deleted projects are in it) counts under slot 0.
#include "data/stats_model.h"

#include <cstdlib>

#include "data/project_index.h"
#include "data/rounds_log.h"
#include "text/wide_text.h"

static const char16_t TOTAL_NAME[] = u"Total";
// Bounds for all time: 2^40 days to either side of day 0 lies far beyond any calendar date. The
// value does not fit in 32 bits, so a day range taken from here must stay in DayNumber.
static const DayNumber ALL_TIME_EDGE = DayNumber{1} << 40;

void stats_period_days(const StatsModel* model, DayNumber today, DayNumber* from, DayNumber* to) {
    // The period is used as an index without a check, so it must be in 0..PERIOD_COUNT - 1.
    const StatsPeriodRow& period = STATS_PERIODS[model->period];
    int32_t year, month, day;
    civil_from_days(today, &year, &month, &day);
    switch (period.span) {
    case SPAN_DAY: *from = *to = today - period.back; return;
    // Stepping back by the weekday lands on Monday, which counts as 0. On a Wednesday (2) this
    // week runs from today - 2 to today + 4, and last week from today - 9 to today - 3.
    case SPAN_WEEK:
        *from = today - weekday_of(today) - 7 * period.back;
        *to = *from + 6;
        return;
    // The end is the day before the following month starts, so month lengths and leap years need
    // no handling. For last month, back is 1: the range goes from the start at offset -1 to the
    // day before the start at offset 0.
    case SPAN_MONTH:
        *from = month_start_of(today, -period.back);
        *to = month_start_of(today, 1 - period.back) - 1;
        return;
    case SPAN_YEAR:
        *from = days_from_civil(year - period.back, 1, 1);
        *to = days_from_civil(year - period.back + 1, 1, 1) - 1;
        return;
    case SPAN_ALL:
        *from = -ALL_TIME_EDGE;
        *to = ALL_TIME_EDGE;
        return;
    // The custom range is passed on as stored. If its first day is after its last, count_day and
    // keep_expanded_round match no day.
    default:
        *from = model->range_from;
        *to = model->range_to;
        return;
    }
}

void visit_counted_rounds(const char16_t* dir, const PendingRounds* pending, RoundVisitor visit, void* context,
                          int32_t* out_unreadable) {
    visit_rounds(dir, visit, context, out_unreadable);
    // Rounds not yet written count as if they were: the user's time is the
    // same whether or not rounds.csv could take it.
    for (int32_t i = 0; pending != nullptr && i < pending->count; i++) visit(context, &pending->items[i], -1);
}

void visit_counted_days(RoundsSummary* summary, const char16_t* dir, const PendingRounds* pending, DayNumber from,
                        DayNumber to, DayTotalVisitor visit, void* context) {
    sync_rounds_summary(summary, dir);
    visit_day_totals(summary, from, to, visit, context);
    for (int32_t i = 0; pending != nullptr && i < pending->count; i++) {
        const RoundRecord* round = &pending->items[i];
        DayTotal total{day_number_of(round->start), round->seconds, round->project_id, 1};
        visit(context, &total);
    }
}

// Accumulator slot of a Round's project id: the table position + 1 of the
// first project with that id, or 0 (No project) for id 0 and unknown ids.
static int32_t slot_of_id(const ProjectIndex* index, int32_t id) { return project_position_of(index, id) + 1; }

// Compares instead of subtracting, because a difference of 64-bit seconds may not fit the result.
// Rows equal in both time and name give 0, and qsort leaves their order open.
int32_t compare_stats_rows(const StatsRow* a, const StatsRow* b) {
    if (a->seconds != b->seconds) return a->seconds > b->seconds ? -1 : 1;
    int32_t order = compare_text_ci(a->name, b->name);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// On the same start, a pending Round (-1) comes after the Rounds read from the file.
int32_t compare_round_rows(const StatsRoundRow* a, const StatsRoundRow* b) {
    if (a->start != b->start) return a->start > b->start ? -1 : 1;
    if (a->row_index != b->row_index) return a->row_index > b->row_index ? -1 : 1;
    return 0;
}

static int qsort_stats_rows(const void* a, const void* b) {
    return compare_stats_rows(static_cast<const StatsRow*>(a), static_cast<const StatsRow*>(b));
}

// A single Round of an expanded project. `group` holds its accumulator slot
// while the log is read, then the position of its project's line in `rows`:
// sorting by that position first, then by compare_round_rows, lays the
// Rounds out already grouped under their project lines.
struct GroupedRound {
    int32_t group;
    StatsRoundRow round;
};

static int qsort_grouped_rounds(const void* a, const void* b) {
    const GroupedRound* x = static_cast<const GroupedRound*>(a);
    const GroupedRound* y = static_cast<const GroupedRound*>(b);
    if (x->group != y->group) return x->group < y->group ? -1 : 1;
    return compare_round_rows(&x->round, &y->round);
}

// What one pass over the day totals gathers, and the walk over rounds.csv
// for the single Rounds of expanded projects; the Rounds themselves are not kept.
struct StatsPass {
    ProjectIndex index;
    DayNumber from, to;  // the period's days
    int64_t* seconds;    // per slot
    int64_t total;
    const bool* slot_expanded;  // per slot; none when nothing is expanded
    // Grown by keep_expanded_round and freed by compute_stats, whether or not build_round_rows has
    // used it.
    GroupedRound* kept;
    int32_t kept_count, kept_capacity;
    bool kept_failed;  // memory ran out: no single-Round rows at all
};

static void count_day(void* context, const DayTotal* day) {
    StatsPass* pass = static_cast<StatsPass*>(context);
    // Needed although visit_counted_days was given the same range: pending Rounds arrive here
    // whatever their day.
    if (day->day < pass->from || day->day > pass->to) return;
    pass->seconds[slot_of_id(&pass->index, day->project_id)] += day->seconds;
    pass->total += day->seconds;
}

// Answers true on every path, also after memory ran out; from then on the remaining Rounds pass
// through without being kept.
static bool keep_expanded_round(void* context, const RoundRecord* round, int32_t row_index) {
    StatsPass* pass = static_cast<StatsPass*>(context);
    DayNumber day = day_number_of(round->start);
    if (day < pass->from || day > pass->to) return true;
    int32_t slot = slot_of_id(&pass->index, round->project_id);
    if (!pass->slot_expanded[slot] || pass->kept_failed) return true;
    // The capacity goes 64, 128, 256 and so on. The result of realloc is held apart until it is
    // known to be good, so that on failure the old block is still reachable for compute_stats to
    // free.
    if (pass->kept_count == pass->kept_capacity) {
        int32_t capacity = pass->kept_capacity == 0 ? 64 : pass->kept_capacity * 2;
        GroupedRound* grown =
            static_cast<GroupedRound*>(realloc(pass->kept, static_cast<size_t>(capacity) * sizeof(GroupedRound)));
        if (grown == nullptr) {
            pass->kept_failed = true;
            return true;
        }
        pass->kept = grown;
        pass->kept_capacity = capacity;
    }
    // A Round of a deleted project gets id 0, the id of the No project line it is counted under.
    // stats_line_at matches Rounds to lines by this id and would not find them under the old one.
    int32_t id = slot == 0 ? 0 : round->project_id;
    pass->kept[pass->kept_count++] =
        GroupedRound{slot, StatsRoundRow{round->start, round->end, round->seconds, id, row_index}};
    return true;
}

static void release_rows(StatsModel* model) {
    free(model->rows);
    free(model->round_rows);
    model->rows = nullptr;
    model->round_rows = nullptr;
    model->row_count = 0;
    model->round_row_count = 0;
}

// Every kept Round's slot has time, so its project has a line in rows.
// Out of memory leaves no single-Round rows.
static void build_round_rows(StatsModel* model, StatsPass* pass, int32_t slots) {
    int32_t* row_of_slot = static_cast<int32_t*>(malloc(static_cast<size_t>(slots) * sizeof(int32_t)));
    StatsRoundRow* out =
        static_cast<StatsRoundRow*>(malloc(static_cast<size_t>(pass->kept_count) * sizeof(StatsRoundRow)));
    if (row_of_slot != nullptr && out != nullptr) {
        // Inverts the sorted rows into a map from slot to line. If the first line is the project
        // at table position 2 and the second is No project, slot 3 maps to 0 and slot 0 to 1. The
        // rows must therefore be in their final order before this runs.
        for (int32_t j = 0; j < model->row_count; j++)
            row_of_slot[slot_of_id(&pass->index, model->rows[j].project_id)] = j;
        for (int32_t i = 0; i < pass->kept_count; i++) pass->kept[i].group = row_of_slot[pass->kept[i].group];
        qsort(pass->kept, static_cast<size_t>(pass->kept_count), sizeof(GroupedRound), qsort_grouped_rounds);
        for (int32_t i = 0; i < pass->kept_count; i++) out[i] = pass->kept[i].round;
        model->round_rows = out;
        model->round_row_count = pass->kept_count;
        // The model owns the array now; clearing the pointer keeps the free below from releasing
        // it.
        out = nullptr;
    }
    free(row_of_slot);
    free(out);
}

void compute_stats(StatsModel* model, ProjectTable* projects, DayNumber today) {
    // The old result goes first, so running out of memory later shows an empty table and not stale
    // figures.
    release_rows(model);
    model->unreadable_lines = 0;
    model->total = StatsRow{};
    text_copy(model->total.name, STATS_NAME_CAPACITY, TOTAL_NAME);
    StatsPass pass{};
    stats_period_days(model, today, &pass.from, &pass.to);
    // Stands in when the model keeps no summary. It is released at the end in either case, while a
    // summary of the model's own is left alone.
    RoundsSummary read_once{};
    RoundsSummary* summary = model->summary != nullptr ? model->summary : &read_once;

    int32_t slots = projects->count + 1;
    // Must start zeroed: count_day adds to the slots, and a slot still at 0 gets no line below.
    pass.seconds = static_cast<int64_t*>(calloc(static_cast<size_t>(slots), sizeof(int64_t)));
    bool* slot_expanded =
        model->expanded_count > 0 ? static_cast<bool*>(calloc(static_cast<size_t>(slots), sizeof(bool))) : nullptr;
    StatsRow* rows = static_cast<StatsRow*>(malloc(static_cast<size_t>(slots) * sizeof(StatsRow)));
    bool indexed = build_project_index(projects, &pass.index);
    // A null slot_expanded is an error only when something is expanded; otherwise it was never
    // asked for.
    if (pass.seconds != nullptr && indexed && rows != nullptr &&
        (model->expanded_count == 0 || slot_expanded != nullptr)) {
        // Looks up the expanded list once per slot, so that the walk over the Rounds tests a
        // single flag for each.
        if (slot_expanded != nullptr) {
            for (int32_t slot = 0; slot < slots; slot++)
                slot_expanded[slot] = is_expanded(model, slot == 0 ? 0 : projects->items[slot - 1].id);
            pass.slot_expanded = slot_expanded;
        }
        visit_counted_days(summary, projects->dir, model->pending, pass.from, pass.to, count_day, &pass);
        // Valid only after visit_counted_days, which brings the summary up to date with the file.
        model->unreadable_lines = summary->unreadable_lines;
        model->total.seconds = pass.total;
        if (pass.slot_expanded != nullptr)
            visit_counted_rounds(projects->dir, model->pending, keep_expanded_round, &pass, nullptr);

        int32_t row_count = 0;
        for (int32_t slot = 0; slot < slots; slot++) {
            if (pass.seconds[slot] == 0) continue;
            StatsRow* row = &rows[row_count++];
            const Project* project = slot == 0 ? nullptr : &projects->items[slot - 1];
            text_copy(row->name, STATS_NAME_CAPACITY, project == nullptr ? NO_PROJECT_NAME : project->name);
            row->seconds = pass.seconds[slot];
            row->project_id = project == nullptr ? 0 : project->id;
        }
        qsort(rows, static_cast<size_t>(row_count), sizeof(StatsRow), qsort_stats_rows);
        // Ownership passes to the model even when no slot had time, which keeps rows non-null for
        // an empty table.
        model->rows = rows;
        model->row_count = row_count;
        rows = nullptr;
        // After a failed allocation the kept Rounds are incomplete, so the project lines appear
        // without any of them.
        if (pass.kept_count > 0 && !pass.kept_failed) build_round_rows(model, &pass, slots);
    }
    free_rounds_summary(&read_once);
    free(pass.seconds);
    free_project_index(&pass.index);
    free(pass.kept);
    free(slot_expanded);
    free(rows);

    // With 12 lines and 8 visible the largest scroll is 4, so a scroll of 6 drops to 4. With 8
    // lines or fewer it becomes 0.
    int32_t lines = model->row_count + model->round_row_count;
    int32_t max_scroll = lines > STATS_VISIBLE_LINES ? lines - STATS_VISIBLE_LINES : 0;
    if (model->scroll > max_scroll) model->scroll = max_scroll;
}

void reset_stats(StatsModel* model, ProjectTable* projects, DayNumber today) {
    model->scroll = 0;
    // Cleared before computing, so the new table has project lines only and the log is not walked
    // for single Rounds.
    free(model->expanded);
    model->expanded = nullptr;
    model->expanded_count = 0;
    compute_stats(model, projects, today);
}

// Leaves pending and summary alone, as the model only points at them. The cleared pointers make a
// second call harmless.
void free_stats(StatsModel* model) {
    release_rows(model);
    free(model->expanded);
    model->expanded = nullptr;
    model->expanded_count = 0;
}

bool is_expanded(const StatsModel* model, int32_t project_id) {
    for (int32_t i = 0; i < model->expanded_count; i++)
        if (model->expanded[i] == project_id) return true;
    return false;
}

// Changes only the list of ids; the table shows the change after the next compute_stats.
void set_expanded(StatsModel* model, int32_t project_id, bool on) {
    int32_t at = -1;
    for (int32_t i = 0; i < model->expanded_count && at < 0; i++)
        if (model->expanded[i] == project_id) at = i;
    if (on) {
        if (at >= 0) return;
        int32_t* grown = static_cast<int32_t*>(
            realloc(model->expanded, static_cast<size_t>(model->expanded_count + 1) * sizeof(int32_t)));
        // Without memory the list stays as it was and the project stays collapsed.
        if (grown == nullptr) return;
        model->expanded = grown;
        model->expanded[model->expanded_count++] = project_id;
    } else if (at >= 0) {
        // The last id fills the gap, so the order is not kept: taking 4 out of 4, 7, 9 leaves 9,
        // 7.
        model->expanded[at] = model->expanded[--model->expanded_count];
    }
}

int32_t stats_line_at(const StatsModel* model, int32_t line, int32_t* out_round) {
    *out_round = -1;
    if (line < 0 || model->row_count == 0) return -1;
    int32_t cursor = 0;
    for (int32_t j = 0; j < model->row_count; j++) {
        if (line == 0) return j;
        line--;
        // The cursor never moves back, which works because build_round_rows lays the Rounds out in
        // the order of the project lines.
        while (cursor < model->round_row_count && model->round_rows[cursor].project_id == model->rows[j].project_id) {
            if (line == 0) {
                *out_round = cursor;
                return j;
            }
            line--;
            cursor++;
        }
    }
    return -1;
}

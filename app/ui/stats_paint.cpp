// The Stats tab's snapshot and software layer. Painting only reads the Stats
// model; the model itself is rebuilt on the events that change it, never
// here.
#include "ui/stats_paint.h"

#include <cstring>

#include "state/state_queries.h"
#include "text/text_format.h"
#include "text/wide_text.h"
#include "ui/paint.h"

// Year and seconds are worked out only because the helpers return them. The text drops both:
// "03-07 09:05" is 11 characters, which with the terminator fills STATS_DATE_LINE_CAPACITY
// exactly.
static void format_round_start(char16_t* out, LocalSeconds start) {
    int32_t year, month, day, hour, minute, second;
    civil_from_days(day_number_of(start), &year, &month, &day);
    time_of_day(start, &hour, &minute, &second);
    format_text(out, STATS_DATE_LINE_CAPACITY, u"%02d-%02d %02d:%02d", month, day, hour, minute);
}

void gather_stats_snapshot(const AppState* app, StatsSnapshot* out) {
    const StatsModel* model = &app->stats;
    // Everything below writes only what applies, so this is what leaves the dates of a fixed
    // period, a project line's date_text, a Round line's expanded flag and an unused note empty.
    std::memset(out, 0, sizeof *out);
    // Guards the index into STATS_PERIODS; a period outside the table gets an empty name.
    bool known_period = model->period >= 0 && model->period < PERIOD_COUNT;
    out->period_name = known_period ? STATS_PERIODS[model->period].name : u"";
    out->custom = model->period == PERIOD_CUSTOM;
    if (out->custom) {
        format_date(out->from_text, model->range_from);
        format_date(out->to_text, model->range_to);
    }
    out->line_count = model->row_count + model->round_row_count;
    out->scroll = model->scroll;
    // Can fall below 0: 10 lines at scroll 12 give -2, which is kept, since it tells the drawing
    // code to leave the table body out. At scroll 5 the same table gives 5, and 20 lines at scroll
    // 5 give 15, cut to 8.
    int32_t visible = out->line_count - model->scroll;
    out->visible = visible < STATS_VISIBLE_LINES ? visible : STATS_VISIBLE_LINES;
    for (int32_t j = 0; j < out->visible; j++) {
        // Stays -1 for a project line; for a Round line stats_line_at sets it to the index in
        // round_rows, while `row` still names the project the Round belongs to.
        int32_t round = -1;
        int32_t row = stats_line_at(model, model->scroll + j, &round);
        if (row < 0) {
            // Cuts the count to the lines already filled, so that no zeroed line is drawn.
            out->visible = j;
            break;
        }
        StatsLineSnapshot* line = &out->lines[j];
        const StatsRow* stats_row = &model->rows[row];
        text_copy(line->name, STATS_NAME_CAPACITY, stats_row->name);
        if (round < 0) {
            line->expanded = is_expanded(model, stats_row->project_id);
            format_duration(line->time_text, stats_row->seconds);
        } else {
            const StatsRoundRow* round_row = &model->round_rows[round];
            line->is_round = 1;
            format_duration(line->time_text, round_row->seconds);
            format_round_start(line->date_text, round_row->start);
        }
    }
    text_copy(out->total_name, STATS_NAME_CAPACITY, model->total.name);
    format_duration(out->total_time, model->total.seconds);
    // A failed reassignment takes the one note line ahead of the unreadable lines. note_secondary
    // stays 0 for it, so it gets the accent of an error.
    if (app->reassign_error == REASSIGN_OF_PENDING_ROUND) {
        text_copy(out->note, STATS_NOTE_CAPACITY, u"Not moved: the Round isn't saved yet");
    } else if (app->reassign_error != 0) {
        (void)format_text(out->note, STATS_NOTE_CAPACITY, u"Not moved: %ls", pending_reason_text(app->reassign_error));
    } else if (model->unreadable_lines > 0) {
        // Rows that no longer read would otherwise just be missing from the table.
        int32_t lines = model->unreadable_lines;
        (void)format_text(out->note, STATS_NOTE_CAPACITY, u"%d %ls of rounds.csv could not be read", (int)lines,
                          lines == 1 ? u"line" : u"lines");
        out->note_secondary = 1;
    }
}

void render_stats_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas) {
    const Layout* layout = &app->layout;
    const StatsSnapshot* stats = &snapshot->stats;
    float u = layout->unit;
    Rect field = layout->period_rect;
    fill_canvas_rect(canvas, field, COLOR_PANEL);
    render_drop_mark(canvas, Rect{field.right - px_from_design(layout, 26.0f), field.top, field.right, field.bottom},
                     u);
    float thickness = 1.3f * u;
    for (int32_t j = 0; j < stats->visible; j++) {
        if (stats->lines[j].is_round) continue;
        float c =
            (2.0f * (float)(layout->table_top + j * layout->table_row_height) + (float)layout->table_row_height) * 0.5f;
        float n = (float)layout->name_x + u;
        float p[6];
        if (stats->lines[j].expanded) {
            // Three corners as x, y pairs: the flat side on top, 8 units wide, and the tip 6.5
            // units below it. The other branch turns the shape so that its tip lies to the right.
            float down[6] = {n, c - 3.0f * u, n + 8.0f * u, c - 3.0f * u, n + 4.0f * u, c + 3.5f * u};
            std::memcpy(p, down, sizeof p);
        } else {
            float right[6] = {n + u, c - 4.0f * u, n + u, c + 4.0f * u, n + 7.5f * u, c};
            std::memcpy(p, right, sizeof p);
        }
        // Draws the sides from corner 0 to 1, 1 to 2 and 2 to 0; the modulo closes the outline.
        for (int32_t side = 0; side < 3; side++) {
            int32_t a = side * 2;
            int32_t b = ((side + 1) % 3) * 2;
            draw_line(canvas->pixels, canvas->width, canvas->height, p[a], p[a + 1], p[b], p[b + 1], thickness,
                      COLOR_MUTED);
        }
    }
}

bool stats_scroll_thumb(const Layout* layout, const StatsSnapshot* stats, Rect* out) {
    int32_t lines = stats->line_count;
    // Besides hiding a needless thumb, this keeps the divisor lines - STATS_VISIBLE_LINES below
    // above zero.
    if (lines <= STATS_VISIBLE_LINES) return false;
    int32_t row_height = layout->table_row_height;
    // The track is 8 rows high and the thumb 8 / lines of it, hence 8 * 8 = 64; a change of
    // STATS_VISIBLE_LINES must change this number too. Multiplying first keeps the integer
    // division exact to a pixel. With rows 30 high and 20 lines the thumb is 96 of 240 pixels, and
    // scroll 6 of 12 puts it 144 * 6 / 12 = 72 below the top.
    int32_t thumb = row_height * 64 / lines;
    int32_t top =
        layout->table_top + (row_height * STATS_VISIBLE_LINES - thumb) * stats->scroll / (lines - STATS_VISIBLE_LINES);
    int32_t right = layout->client_width - px_from_design(layout, 2.0f);
    *out = Rect{right - px_from_design(layout, 3.0f), top, right, top + thumb};
    return true;
}

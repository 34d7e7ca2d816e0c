// The History tab's geometry, snapshot and software layer. The chart's
// columns split the chart's width evenly, each edge rounded once; the Month
// view always lays out six weeks, so its cells keep their size from month
// to month. Painting only reads the History model.
#include "ui/history_paint.h"

#include <cstring>

#include "text/text_format.h"
#include "text/wide_text.h"
#include "ui/focus_order.h"
#include "ui/paint.h"

namespace {

// Both day tables are indexed by weekday_of, which counts from Monday as 0. The short names go
// into labels and detail lines, the long ones into the spoken text.
const char16_t* const SHORT_DAYS[7] = {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};
const char16_t* const LONG_DAYS[7] = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                      u"Friday", u"Saturday", u"Sunday"};
// Indexed by the civil month minus one, because civil_from_days counts months from 1.
const char16_t* const SHORT_MONTHS[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                          u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const char16_t* const LONG_MONTHS[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                         u"July",    u"August",   u"September", u"October", u"November", u"December"};

// Six rows hold the worst case: a 31-day month starting on a Sunday fills cells 6 to 36, and 36 /
// 7 puts the last day in row 5.
constexpr int32_t MONTH_ROWS = 6;
constexpr float HEADER_UNITS = 16.0f;  // the Month view's weekday letters; the Week and Year views' scale text
constexpr float LABEL_UNITS = 20.0f;   // the day or month names under the bars

struct Civil {
    int32_t year, month, day;
};

Civil civil_of(DayNumber day) {
    Civil c;
    civil_from_days(day, &c.year, &c.month, &c.day);
    return c;
}

// The column count depends on the view alone, not on bar_count, so history_bar_rect can place a
// bar without knowing its neighbours.
int32_t columns_of(int32_t view) { return view == HISTORY_YEAR ? 12 : 7; }

}  // namespace

// The right edge of column i and the left edge of column i + 1 come from the same expression, so
// columns meet without a gap or an overlap and the rounding never adds up. A chart 100 pixels wide
// in 7 columns gives 0 to 14, then 14 to 29: widths differ by a pixel, but the last edge is still
// 100.
Rect history_column_rect(const Layout* layout, int32_t columns, int32_t i) {
    Rect chart = layout->history_chart_rect;
    float width = (float)(chart.right - chart.left) / (float)columns;
    return Rect{chart.left + (int32_t)((float)i * width + 0.5f), chart.top,
                chart.left + (int32_t)((float)(i + 1) * width + 0.5f), chart.bottom};
}

namespace {

// The bars' area: below the scale text, above the labels.
void bar_area(const Layout* layout, int32_t* top, int32_t* bottom) {
    Rect chart = layout->history_chart_rect;
    *top = chart.top + px_from_design(layout, HEADER_UNITS);
    *bottom = chart.bottom - px_from_design(layout, LABEL_UNITS);
}

// The scale's top in seconds: the span's largest bar rounded up to whole
// hours (ten hours in the Year view), at least one step.
int64_t scale_seconds(const HistoryModel* model) {
    // The step must stay a whole number of hours, because gather_history_snapshot prints the scale
    // as seconds / 3600.
    int64_t step = model->view == HISTORY_YEAR ? 36000 : 3600;
    int64_t largest = 0;
    for (int32_t i = 0; i < model->bar_count; i++)
        if (model->bars[i].seconds > largest) largest = model->bars[i].seconds;
    // Integer division rounded up: a largest bar of 7500 seconds gives (7500 + 3599) / 3600 = 3
    // steps, so the scale's top is 3 hours. A bar of exactly 7200 seconds stays at 2.
    int64_t steps = (largest + step - 1) / step;
    // A span without time would give 0 steps; the minimum of one keeps the scale above zero, since
    // bar heights are divided by it.
    return (steps < 1 ? 1 : steps) * step;
}

// "2 hours 5 minutes", "1 hour", "45 seconds", "no time".
void format_spoken_duration(char16_t* out, int32_t capacity, int64_t seconds) {
    // Minutes are what remains after whole hours: 7500 seconds are 125 minutes, and 125 % 60
    // leaves 5.
    int64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
    // Seconds are spoken only below one minute and dropped above it, so 3630 seconds reads "1
    // hour". A part that is zero is left out rather than spoken as "0 minutes".
    if (seconds == 0) {
        text_copy(out, capacity, u"no time");
    } else if (seconds < 60) {
        format_text(out, capacity, u"%lld %ls", static_cast<long long>(seconds), seconds == 1 ? u"second" : u"seconds");
    } else if (hours == 0) {
        format_text(out, capacity, u"%lld %ls", static_cast<long long>(minutes), minutes == 1 ? u"minute" : u"minutes");
    } else if (minutes == 0) {
        format_text(out, capacity, u"%lld %ls", static_cast<long long>(hours), hours == 1 ? u"hour" : u"hours");
    } else {
        format_text(out, capacity, u"%lld %ls %lld %ls", static_cast<long long>(hours), hours == 1 ? u"hour" : u"hours",
                    static_cast<long long>(minutes), minutes == 1 ? u"minute" : u"minutes");
    }
}

const char16_t* rounds_word(int32_t rounds) { return rounds == 1 ? u"Round" : u"Rounds"; }

// Writes the three texts of one bar: the short label, the detail line with the exact duration, and
// the spoken line with full names and the duration in words. `bar` must be below the model's
// bar_count; it is not checked here.
void describe_bar(const HistoryModel* model, int32_t bar, HistoryBarSnapshot* out) {
    const HistoryBar* b = &model->bars[bar];
    Civil c = civil_of(b->first_day);
    char16_t time[DURATION_TEXT_CAPACITY];
    char16_t spoken[HISTORY_LINE_CAPACITY];
    format_duration(time, b->seconds);
    format_spoken_duration(spoken, HISTORY_LINE_CAPACITY, b->seconds);
    // A Year bar covers a whole month and is named after its first day's month. A weekday would
    // mean nothing for it, so this branch returns before one is worked out.
    if (model->view == HISTORY_YEAR) {
        text_copy(out->label, HISTORY_LABEL_CAPACITY, SHORT_MONTHS[c.month - 1]);
        format_text(out->detail, HISTORY_LINE_CAPACITY, u"%ls %d: %ls in %d %ls", LONG_MONTHS[c.month - 1], c.year,
                    time, b->rounds, rounds_word(b->rounds));
        format_text(out->spoken, HISTORY_SPOKEN_CAPACITY, u"%ls %d, %ls, %d %ls", LONG_MONTHS[c.month - 1], c.year,
                    spoken, b->rounds, rounds_word(b->rounds));
        return;
    }
    int32_t weekday = weekday_of(b->first_day);
    if (model->view == HISTORY_WEEK) {
        text_copy(out->label, HISTORY_LABEL_CAPACITY, SHORT_DAYS[weekday]);
    } else {
        format_text(out->label, HISTORY_LABEL_CAPACITY, u"%d", c.day);
    }
    format_text(out->detail, HISTORY_LINE_CAPACITY, u"%ls, %ls %d: %ls in %d %ls", SHORT_DAYS[weekday],
                SHORT_MONTHS[c.month - 1], c.day, time, b->rounds, rounds_word(b->rounds));
    format_text(out->spoken, HISTORY_SPOKEN_CAPACITY, u"%ls, %ls %d, %ls, %d %ls", LONG_DAYS[weekday],
                LONG_MONTHS[c.month - 1], c.day, spoken, b->rounds, rounds_word(b->rounds));
}

// `out` must hold HISTORY_LINE_CAPACITY characters, since that capacity is passed on for every
// form of the name.
void format_span_name(char16_t* out, const HistoryModel* model) {
    Civil first = civil_of(model->span_first), last = civil_of(model->span_last);
    if (model->view == HISTORY_YEAR) {
        format_text(out, HISTORY_LINE_CAPACITY, u"%d", first.year);
    } else if (model->view == HISTORY_MONTH) {
        // The first day alone names the month.
        format_text(out, HISTORY_LINE_CAPACITY, u"%ls %d", LONG_MONTHS[first.month - 1], first.year);
    } else if (first.year == last.year) {
        // A week inside one year names the year once, at the end. One that crosses New Year names
        // it on both sides, as in "Dec 28, 2026 – Jan 3, 2027".
        format_text(out, HISTORY_LINE_CAPACITY, u"%ls %d \u2013 %ls %d, %d", SHORT_MONTHS[first.month - 1], first.day,
                    SHORT_MONTHS[last.month - 1], last.day, last.year);
    } else {
        format_text(out, HISTORY_LINE_CAPACITY, u"%ls %d, %d \u2013 %ls %d, %d", SHORT_MONTHS[first.month - 1],
                    first.day, first.year, SHORT_MONTHS[last.month - 1], last.day, last.year);
    }
}

void format_summary(const HistoryModel* model, char16_t out[2][HISTORY_LINE_CAPACITY]) {
    char16_t total[DURATION_TEXT_CAPACITY], average[DURATION_TEXT_CAPACITY];
    format_duration(total, model->total_seconds);
    format_duration(average, history_average_seconds(model));
    if (model->total_rounds == 0) {
        text_copy(out[0], HISTORY_LINE_CAPACITY, u"No time recorded");
    } else {
        format_text(out[0], HISTORY_LINE_CAPACITY, u"Total %ls \u00B7 %ls a day worked", total, average);
    }
    char16_t best[HISTORY_LINE_CAPACITY] = u"";
    // A negative best_bar means there is none. The text for a best bar ends with its own separator
    // dot, so the streak can follow it directly: "Best: Tue, Dec 15 · 3-day streak".
    if (model->best_bar >= 0) {
        Civil c = civil_of(model->bars[model->best_bar].first_day);
        if (model->view == HISTORY_YEAR) {
            format_text(best, HISTORY_LINE_CAPACITY, u"Best: %ls \u00B7 ", LONG_MONTHS[c.month - 1]);
        } else {
            format_text(best, HISTORY_LINE_CAPACITY, u"Best: %ls, %ls %d \u00B7 ",
                        SHORT_DAYS[weekday_of(model->bars[model->best_bar].first_day)], SHORT_MONTHS[c.month - 1],
                        c.day);
        }
    }
    if (model->streak == 0) {
        format_text(out[1], HISTORY_LINE_CAPACITY, u"%lsNo streak", best);
    } else {
        format_text(out[1], HISTORY_LINE_CAPACITY, u"%ls%d-day streak", best, model->streak);
    }
}

Rect inset(Rect r, int32_t dx, int32_t dy) { return Rect{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

}  // namespace

// The limits belong to the upper shade: 3599 seconds give 1, 3600 give 2 and 14400 give 3. The
// result indexes SHADE_ALPHA when cells are painted, so it has to stay below HISTORY_SHADES.
int32_t history_shade_of(int64_t seconds) {
    if (seconds <= 0) return 0;
    if (seconds < 3600) return 1;
    return seconds < HISTORY_FULL_DAY_SECONDS ? 2 : 3;
}

bool history_bar_rect(const Layout* layout, const HistoryModel* model, int32_t bar, Rect* out) {
    if (bar < 0 || bar >= model->bar_count) return false;
    if (model->view != HISTORY_MONTH) {
        *out = history_column_rect(layout, columns_of(model->view), bar);
        return true;
    }
    // Days are laid out from the weekday of the month's first day. If that is a Tuesday (1), the
    // 15th is bar 14 and cell 15, which is column 1 of row 2.
    int32_t cell = weekday_of(model->span_first) + bar;
    Rect column = history_column_rect(layout, 7, cell % 7);
    Rect chart = layout->history_chart_rect;
    int32_t top = chart.top + px_from_design(layout, HEADER_UNITS);
    // The rows share the height between the weekday letters and the chart's bottom; no room is
    // kept for labels, as the day numbers stand in the cells. Row edges are rounded like column
    // edges, so neighbouring rows meet exactly.
    float height = (float)(chart.bottom - top) / (float)MONTH_ROWS;
    int32_t row = cell / 7;
    *out = Rect{column.left, top + (int32_t)((float)row * height + 0.5f), column.right,
                top + (int32_t)((float)(row + 1) * height + 0.5f)};
    return true;
}

// Asks history_bar_rect for each bar, so a hit agrees with the painted geometry. In the Week and
// Year views the whole column answers, even above a short bar or where there is no bar to see.
int32_t history_bar_at(const Layout* layout, const HistoryModel* model, int32_t x, int32_t y) {
    for (int32_t i = 0; i < model->bar_count; i++) {
        Rect r;
        if (history_bar_rect(layout, model, i, &r) && rect_contains(r, x, y)) return i;
    }
    return -1;
}

// The returned pointer is not a copy. For a project it is the name held by app->projects, and
// HistorySnapshot keeps that same pointer.
const char16_t* history_filter_name(const AppState* app) {
    int32_t id = app->history.project_id;
    if (id == HISTORY_ALL_PROJECTS) return HISTORY_ALL_PROJECTS_NAME;
    // An id that is not positive is never matched against the list. It gets the "no project" name,
    // and so does an id that the list does not hold.
    for (int32_t i = 0; i < app->projects.count; i++)
        if (app->projects.items[i].id == id && id > 0) return app->projects.items[i].name;
    return NO_PROJECT_NAME;
}

void gather_history_snapshot(const AppState* app, ClockSample sample, HistorySnapshot* out) {
    const HistoryModel* model = &app->history;
    const Layout* layout = &app->layout;
    // Snapshots are compared byte by byte in tick_regions, so padding, unused bars and the
    // characters after a text's end must be the same each time. Without the clearing, equal
    // content could compare as different.
    std::memset(out, 0, sizeof *out);
    out->view = model->view;
    format_span_name(out->span_name, model);
    out->filter_name = history_filter_name(app);
    out->bar_count = model->bar_count;
    int32_t top, bottom;
    bar_area(layout, &top, &bottom);
    // One scale serves all bars, so their heights can be compared, and the printed scale text
    // comes from the same value.
    int64_t scale = scale_seconds(model);
    format_text(out->scale_text, HISTORY_LABEL_CAPACITY, u"%lld h", static_cast<long long>(scale / 3600));
    out->scale_top = top;
    DayNumber today = day_number_of(sample.wall);
    for (int32_t i = 0; i < model->bar_count; i++) {
        HistoryBarSnapshot* bar = &out->bars[i];
        (void)history_bar_rect(layout, model, i, &bar->rect);
        describe_bar(model, i, bar);
        // A bar covers a range of days, both ends included, so in the Year view the bar of the
        // current month is the one marked.
        bar->today = model->bars[i].first_day <= today && today <= model->bars[i].last_day;
        bar->shade = history_shade_of(model->bars[i].seconds);
        if (model->view == HISTORY_MONTH) {
            bar->fill = inset(bar->rect, px_from_design(layout, 2), px_from_design(layout, 2));
            continue;
        }
        // The Year view has twelve narrower columns instead of seven, so it gives up less of each
        // to the side gaps.
        int32_t side = px_from_design(layout, model->view == HISTORY_YEAR ? 4.0f : 8.0f);
        // Height in proportion to the scale, rounded to the nearest pixel: with 200 pixels of room
        // and a 10800 second scale, 7500 seconds give 138.9, so 139.
        int32_t height = (int32_t)((double)(bottom - top) * (double)model->bars[i].seconds / (double)scale + 0.5);
        // A very short time would round down to nothing; it gets at least two units so that it can
        // be seen. A bar without time keeps height 0 and is skipped when painting.
        if (model->bars[i].seconds > 0 && height < px_from_design(layout, 2)) height = px_from_design(layout, 2);
        bar->fill = Rect{bar->rect.left + side, bottom - height, bar->rect.right - side, bottom};
    }
    // The keyboard's bar while the ring shows, else the pointer's.
    out->shown_bar = app->history_hover >= 0 && app->history_hover < model->bar_count ? app->history_hover : -1;
    // This comes after the hover choice and so overrides it. A focused control that is outside the
    // current focus order, or whose ring is hidden, leaves the pointer's bar in place.
    int32_t focused = history_bar_of_control(app->focus_control);
    if (app->focus_ring && focused >= 0 && is_focusable(app, app->focus_control)) out->shown_bar = focused;
    format_summary(model, out->summary);
}

// Button and chart rectangles come from app->layout, bars from the snapshot, so the layout must be
// the one the snapshot was gathered with.
void render_history_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas) {
    const Layout* layout = &app->layout;
    const HistorySnapshot* history = &snapshot->history;
    float u = layout->unit;
    for (int32_t v = 0; v < LAYOUT_HISTORY_VIEWS; v++) {
        Rect r = layout->history_view_rects[v];
        // Drawn one unit short on the left and right, so that neighbouring buttons stay apart even
        // if their rectangles touch.
        fill_round_rect(canvas->pixels, canvas->width, canvas->height, (float)r.left + u, (float)r.top,
                        (float)r.right - u, (float)r.bottom, 4.0f * u, v == history->view ? COLOR_LINE : COLOR_PANEL);
    }
    Rect field = layout->history_filter_rect;
    fill_canvas_rect(canvas, field, COLOR_PANEL);
    render_drop_mark(canvas, Rect{field.right - px_from_design(layout, 26.0f), field.top, field.right, field.bottom},
                     u);
    for (int32_t side = 0; side < 2; side++) {
        Rect r = side == 0 ? layout->history_previous_rect : layout->history_next_rect;
        fill_panel_pill(canvas, r);
        float cx = (float)(r.left + r.right) * 0.5f, cy = (float)(r.top + r.bottom) * 0.5f;
        // The sign of `tip` turns the arrow: the point lies at cx + tip and the base on the other
        // side at cx - 0.75 * tip. With a unit of 1 the left arrow runs from cx - 4 to cx + 3.
        float tip = side == 0 ? -4.0f * u : 4.0f * u;
        float arrow[6] = {cx + tip, cy, cx - tip * 0.75f, cy - 5.0f * u, cx - tip * 0.75f, cy + 5.0f * u};
        fill_round_triangle(canvas->pixels, canvas->width, canvas->height, arrow, 0.8f * u, COLOR_TEXT);
    }
    Rect chart = layout->history_chart_rect;
    if (history->view != HISTORY_MONTH) {
        // The same formula as in bar_area, so the base line lies where the bars end.
        int32_t bottom = chart.bottom - px_from_design(layout, LABEL_UNITS);
        // The half pixel puts the line's middle on the centre of a pixel row.
        draw_line(canvas->pixels, canvas->width, canvas->height, (float)chart.left, (float)history->scale_top + 0.5f,
                  (float)chart.right, (float)history->scale_top + 0.5f, u, COLOR_LINE);
        draw_line(canvas->pixels, canvas->width, canvas->height, (float)chart.left, (float)bottom + 0.5f,
                  (float)chart.right, (float)bottom + 0.5f, u, COLOR_LINE);
    }
    // How strongly the accent colour is blended over the panel colour, indexed by the cell's
    // shade.
    static const int32_t SHADE_ALPHA[HISTORY_SHADES] = {0, 90, 170, 255};
    for (int32_t i = 0; i < history->bar_count; i++) {
        const HistoryBarSnapshot* bar = &history->bars[i];
        Rect f = bar->fill;
        if (history->view == HISTORY_MONTH) {
            Color shade = blend_pixel(COLOR_PANEL, COLOR_ACCENT, SHADE_ALPHA[bar->shade]);
            if (i == history->shown_bar) shade = blend_pixel(shade, COLOR_TEXT, 60);
            fill_round_rect(canvas->pixels, canvas->width, canvas->height, (float)f.left, (float)f.top, (float)f.right,
                            (float)f.bottom, 3.0f * u, shade);
            if (bar->today) {
                // The outline's lines run half their thickness inside the shaded square, so they
                // do not spill over its edges. They are drawn after the fill, which would cover
                // them otherwise.
                float t = 1.5f * u;
                float x0 = (float)f.left + t * 0.5f, y0 = (float)f.top + t * 0.5f;
                float x1 = (float)f.right - t * 0.5f, y1 = (float)f.bottom - t * 0.5f;
                draw_line(canvas->pixels, canvas->width, canvas->height, x0, y0, x1, y0, t, COLOR_TEXT);
                draw_line(canvas->pixels, canvas->width, canvas->height, x0, y1, x1, y1, t, COLOR_TEXT);
                draw_line(canvas->pixels, canvas->width, canvas->height, x0, y0, x0, y1, t, COLOR_TEXT);
                draw_line(canvas->pixels, canvas->width, canvas->height, x1, y0, x1, y1, t, COLOR_TEXT);
            }
            continue;
        }
        // Bars without time have an empty fill rectangle.
        if (f.bottom <= f.top) continue;
        Color color = i == history->shown_bar ? COLOR_ACCENT_HOVER : COLOR_ACCENT;
        fill_round_rect(canvas->pixels, canvas->width, canvas->height, (float)f.left, (float)f.top, (float)f.right,
                        (float)f.bottom, 2.0f * u, color);
    }
}

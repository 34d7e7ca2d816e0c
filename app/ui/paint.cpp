// The portable half of the paint cycle: gathering the frame's snapshot and
// drawing the software layer (background, the current tab's shapes, the
// grip) with the anti-aliased primitives. All geometry comes from the
// layout; "u" is its unit. The whole canvas is redrawn on every paint, so
// every shape visits only the pixels of its own box.
#include "ui/paint.h"

#include <cmath>
#include <cstring>

#include "state/state_queries.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

// Where the finish arrow's head sits: 0.84 of a turn, in radians.
constexpr float FINISH_HEAD_ANGLE = 5.2778754f;

void gather_timer(const AppState* app, ClockSample sample, PaintSnapshot* out) {
    int64_t length = app->round_length_ms;
    int64_t counted = counted_now_ms(app, sample);
    // A started second still counts as remaining: 30:00 until a whole second
    // has been counted.
    int64_t remaining = (length - counted + 999) / 1000;
    int64_t total = length / 1000;
    out->countup = app->settings.countup ? 1 : 0;
    int64_t shown = out->countup ? total - remaining : remaining;
    if (shown < 0) shown = 0;
    // A text that does not fit keeps its first 7 characters.
    (void)format_text(out->time_text, TIME_TEXT_CAPACITY, u"%02d:%02d", (int)(shown / 60), (int)(shown % 60));
    out->progress = length > 0 ? (float)counted / (float)length : 0.0f;

    bool paused = app->round_state == ROUND_PAUSED;
    // 500 ms on, 500 ms off, visible at the moment of pausing.
    out->time_visible = paused && ((sample.tick_ms - app->paused_tick_ms) / 500) % 2 != 0 ? 0 : 1;
    out->running = app->round_state == ROUND_RUNNING ? 1 : 0;
    out->active = out->running || paused ? 1 : 0;
    text_copy(out->project_name, PROJECT_NAME_CAPACITY, project_name_of(&app->projects, app->current_project_id));
    int32_t pending = app->pending.count;
    out->note_lines[0][0] = out->note_lines[1][0] = 0;
    if (pending > 0) {
        (void)format_text(out->note_lines[0], NOTE_TEXT_CAPACITY, u"%d %ls not saved", (int)pending,
                          pending == 1 ? u"Round" : u"Rounds");
        text_copy(out->note_lines[1], NOTE_TEXT_CAPACITY, pending_reason_text(app->pending.reason));
    } else if (app->notice_waiting) {
        text_copy(out->note_lines[0], NOTE_TEXT_CAPACITY, u"A notice is waiting");
        text_copy(out->note_lines[1], NOTE_TEXT_CAPACITY, u"until full screen or Focus Assist ends");
    }
}

// Whether a shape whose pixels all lie in the float box (x0, y0)-(x1, y1)
// can touch `clip`. The box is grown by the two columns and rows by which a
// fill's scan box may pass its shape.
bool box_meets(Rect clip, float x0, float y0, float x1, float y1) {
    return x1 + 2.0f > (float)clip.left && x0 - 2.0f < (float)clip.right && y1 + 2.0f > (float)clip.top &&
           y0 - 2.0f < (float)clip.bottom;
}

bool rect_meets(Rect clip, Rect rect, float margin) {
    return box_meets(clip, (float)rect.left - margin, (float)rect.top - margin, (float)rect.right + margin,
                     (float)rect.bottom + margin);
}

void fill_background(Canvas* canvas, Rect clip) {
    if (canvas->pixels == nullptr || canvas->width <= 0 || canvas->height <= 0) return;
    for (int32_t y = clip.top; y < clip.bottom; y++) {
        uint32_t* row = canvas->pixels + (size_t)y * (size_t)canvas->width;
        for (int32_t x = clip.left; x < clip.right; x++) row[x] = COLOR_BG;
    }
}

void render_ticks(const Layout* layout, Canvas* canvas, Rect clip) {
    float u = layout->unit;
    float cx = layout->dial_cx, cy = layout->dial_cy;
    for (int32_t i = 0; i < 60; i++) {
        bool major = i % 5 == 0;
        float fraction = (float)i / 60.0f, length = (major ? 9.0f : 5.0f) * u, thickness = (major ? 1.8f : 1.0f) * u;
        // The bar's centre, and the half side of the square fill_tick scans about it.
        float angle = fraction * 6.2831855f;
        float bx = cx + std::sin(angle) * 110.0f * u, by = cy - std::cos(angle) * 110.0f * u;
        float half = length * 0.5f + thickness + 1.0f;
        if (!box_meets(clip, bx - half, by - half, bx + half, by + half)) continue;
        fill_tick(canvas->pixels, canvas->width, canvas->height, cx, cy, fraction, 110.0f * u, length, thickness,
                  major ? COLOR_TICK_MAJOR : COLOR_TICK_MINOR);
    }
}

// The dial's ring is the one shape that covers many pixels, so its loop
// avoids the per-pixel arc maths wherever the answer is certain. Every pixel
// still gets exactly what the track-then-arc rule gives it:
// - where the pixel's direction lies well inside the arc, away from both
//   ends, the arc covers exactly what the track covers (a cap never covers
//   more than the track, its centre being on the middle line);
// - where it lies well past the arc's end and clear of both caps, the arc
//   covers nothing;
// - where it lies well past the end but a cap may reach it, only the caps
//   are computed, since the arc without them covers nothing there;
// - every other pixel of the track is computed in full.
// Where the track's alpha is 255 as well, whole runs of a row are filled
// with the state colour or the track colour. The runs are shrunk by a
// column at each end, so float rounding can only hand a pixel to the slower
// path, never a wrong colour to a pixel.

// A direction range of at most a quarter turn, as the unit vectors of its
// two ends; angles are radians clockwise from 12 o'clock, so the direction
// of angle t is (sin t, -cos t).
struct SectorPiece {
    float cos_from, sin_from, cos_to, sin_to;
};

constexpr int32_t SECTOR_PIECES = 5;  // a full turn in quarters, plus rounding

struct Sector {
    SectorPiece pieces[SECTOR_PIECES];
    int32_t count;
};

void make_sector(Sector* sector, float from, float to) {
    sector->count = 0;
    const float quarter = 1.5707964f;
    while (from < to && sector->count < SECTOR_PIECES) {
        float piece_end = to - from > quarter ? from + quarter : to;
        sector->pieces[sector->count++] = {std::cos(from), std::sin(from), std::cos(piece_end), std::sin(piece_end)};
        from = piece_end;
    }
}

struct RingPaint {
    float cx, cy, radius, thickness, progress;
    Color color;
    CappedArc arc;
    Sector inside;                 // directions in which the arc covers what the track covers
    Sector outside;                // directions in which the arc covers nothing
    Sector past_end;               // directions in which only the round ends can cover
    float full_inner, full_outer;  // distances between which the track's alpha is 255
};

void prepare_ring(RingPaint* ring) {
    ring->arc = make_capped_arc(ring->radius, ring->thickness, ring->progress);
    ring->inside.count = 0;
    ring->outside.count = 0;
    ring->past_end.count = 0;
    const float turn = 6.2831855f;
    float half = ring->thickness * 0.5f;
    // Alpha 255 needs a coverage of 254.5 / 255, so |d - radius| <= half - 0.498.
    ring->full_inner = ring->radius - half + 0.55f;
    ring->full_outer = ring->radius + half - 0.55f;
    // Nearest distance from the centre at which the track covers anything.
    float inner = ring->radius - half - 0.5f;
    if (!(inner >= 4.0f) || !(ring->full_inner < ring->full_outer)) return;
    if (ring->progress >= 1.0f) {
        make_sector(&ring->inside, 0.0f, turn);
        return;
    }
    if (!(ring->progress > 0.0f)) {
        make_sector(&ring->outside, 0.0f, turn);
        return;
    }
    float sweep = ring->progress * turn;
    // Both angular ramps are saturated two pixels of arc in from each end.
    float margin = 2.0f / inner;
    // A cap of radius `half` covers nothing more than half + 0.5 from its
    // centre, and a direction at angle delta from a cap centre passes it at
    // least radius * sin(delta) away.
    if (margin < sweep - margin) make_sector(&ring->inside, margin, sweep - margin);
    // Past the end and short of 12 o'clock by the same margin the arc
    // without its caps covers nothing.
    if (sweep + margin < turn - margin) make_sector(&ring->past_end, sweep + margin, turn - margin);
    float reach = (half + 1.5f) / ring->radius;
    if (reach >= 1.0f) return;
    float cap = std::asin(reach);
    if (cap * inner < 1.0f) return;  // the end ramp would not be 0 there yet
    if (sweep + cap < turn - cap) make_sector(&ring->outside, sweep + cap, turn - cap);
}

// The direction of (dx, dy) lies in the sector (its edges included).
bool in_sector(const Sector* sector, float dx, float dy) {
    for (int32_t i = 0; i < sector->count; i++) {
        const SectorPiece* piece = &sector->pieces[i];
        if (dx * piece->cos_from + dy * piece->sin_from >= 0.0f && dx * piece->cos_to + dy * piece->sin_to <= 0.0f) {
            return true;
        }
    }
    return false;
}

// Pixel by pixel: the track, then the progress arc over it; the arc's
// coverage is computed only where the direction leaves it in doubt.
void ring_pixels(const RingPaint* ring, uint32_t* row, float dy, int32_t x_begin, int32_t x_end) {
    for (int32_t x = x_begin; x < x_end; x++) {
        float dx = (float)x + 0.5f - ring->cx;
        float d = std::sqrt(dx * dx + dy * dy);
        int32_t a = (int32_t)(ring_coverage(d, ring->radius, ring->thickness) * 255.0f + 0.5f);
        if (a <= 0) continue;
        row[x] = blend_pixel(row[x], COLOR_TRACK, a);
        int32_t b;
        if (in_sector(&ring->inside, dx, dy)) {
            b = a;
        } else if (in_sector(&ring->outside, dx, dy)) {
            b = 0;
        } else if (in_sector(&ring->past_end, dx, dy)) {
            b = (int32_t)(arc_caps_coverage_of(&ring->arc, dx, dy) * 255.0f + 0.5f);
        } else {
            float arc = arc_capped_coverage_of(&ring->arc, dx, dy, d);
            b = (int32_t)(arc * 255.0f + 0.5f);
        }
        if (b > 0) row[x] = blend_pixel(row[x], ring->color, b);
    }
}

// Columns [begin, end) whose pixel centres x + 0.5 lie strictly within
// dx in [lo, hi] about cx, less one column at each end.
void columns_within(float cx, float lo, float hi, int32_t* begin, int32_t* end) {
    const float limit = 1.0e6f;
    lo = lo < -limit ? -limit : lo;
    hi = hi > limit ? limit : hi;
    *begin = (int32_t)std::ceil(cx + lo - 0.5f) + 1;
    *end = (int32_t)std::floor(cx + hi - 0.5f);
}

struct ColumnRun {
    int32_t begin, end;
    uint32_t value;
};

constexpr int32_t RING_RUNS = 2 * 2 * SECTOR_PIECES;

// Adds the runs of the band interval [band_lo, band_hi] (in dx) that lie in
// a piece of `sector`, filled with `value`.
void add_sector_runs(const RingPaint* ring, const Sector* sector, float dy, float band_lo, float band_hi,
                     uint32_t value, ColumnRun* runs, int32_t* count) {
    for (int32_t i = 0; i < sector->count; i++) {
        const SectorPiece* piece = &sector->pieces[i];
        // dx * cos_from + dy * sin_from >= 0 and dx * cos_to + dy * sin_to <= 0.
        float lo = band_lo, hi = band_hi;
        bool empty = false;
        if (piece->cos_from > 0.0f) {
            float bound = -dy * piece->sin_from / piece->cos_from;
            lo = bound > lo ? bound : lo;
        } else if (piece->cos_from < 0.0f) {
            float bound = -dy * piece->sin_from / piece->cos_from;
            hi = bound < hi ? bound : hi;
        } else {
            empty = dy * piece->sin_from < 0.0f;
        }
        if (piece->cos_to > 0.0f) {
            float bound = -dy * piece->sin_to / piece->cos_to;
            hi = bound < hi ? bound : hi;
        } else if (piece->cos_to < 0.0f) {
            float bound = -dy * piece->sin_to / piece->cos_to;
            lo = bound > lo ? bound : lo;
        } else {
            empty = empty || dy * piece->sin_to > 0.0f;
        }
        if (empty || !(lo <= hi) || *count >= RING_RUNS) continue;
        ColumnRun run = {0, 0, value};
        columns_within(ring->cx, lo, hi, &run.begin, &run.end);
        if (run.begin < run.end) runs[(*count)++] = run;
    }
}

// The certain runs of row `dy`, sorted by their first column; returns their
// number.
int32_t ring_row_runs(const RingPaint* ring, float dy, ColumnRun* runs) {
    int32_t count = 0;
    float dy_sq = dy * dy;
    float outer_sq = ring->full_outer * ring->full_outer;
    float inner_sq = ring->full_inner * ring->full_inner;
    if (!(dy_sq < outer_sq)) return 0;
    float w_out = std::sqrt(outer_sq - dy_sq);
    float bands[2][2] = {{-w_out, w_out}, {0.0f, 0.0f}};
    int32_t band_count = 1;
    if (dy_sq < inner_sq) {
        float w_in = std::sqrt(inner_sq - dy_sq);
        bands[0][1] = -w_in;
        bands[1][0] = w_in;
        bands[1][1] = w_out;
        band_count = 2;
    }
    for (int32_t k = 0; k < band_count; k++) {
        add_sector_runs(ring, &ring->inside, dy, bands[k][0], bands[k][1], ring->color | 0xFF000000u, runs, &count);
        add_sector_runs(ring, &ring->outside, dy, bands[k][0], bands[k][1], COLOR_TRACK, runs, &count);
    }
    for (int32_t i = 1; i < count; i++) {
        ColumnRun run = runs[i];
        int32_t j = i;
        for (; j > 0 && runs[j - 1].begin > run.begin; j--) runs[j] = runs[j - 1];
        runs[j] = run;
    }
    return count;
}

// Columns [x_begin, x_end) of row `dy`: the certain runs filled directly,
// everything between them pixel by pixel.
void ring_row(const RingPaint* ring, uint32_t* row, float dy, const ColumnRun* runs, int32_t count, int32_t x_begin,
              int32_t x_end) {
    int32_t x = x_begin;
    for (int32_t i = 0; i < count && x < x_end; i++) {
        int32_t begin = runs[i].begin > x ? runs[i].begin : x;
        int32_t end = runs[i].end < x_end ? runs[i].end : x_end;
        if (begin >= end) continue;
        ring_pixels(ring, row, dy, x, begin);
        for (int32_t c = begin; c < end; c++) row[c] = runs[i].value;
        x = end;
    }
    ring_pixels(ring, row, dy, x, x_end);
}

// The ring track and, where the track is, the progress arc from 12 o'clock
// clockwise with round ends. Only the dial's bounding square is visited; in
// each row only the columns within the track's outer edge, and not those
// inside its hole, which neither shape can cover.
void render_ring(const Layout* layout, float progress, Color color, Canvas* canvas, Rect clip) {
    RingPaint ring = {};
    ring.cx = layout->dial_cx;
    ring.cy = layout->dial_cy;
    ring.radius = layout->dial_radius;
    ring.thickness = layout->ring_thickness;
    ring.progress = progress;
    ring.color = color;
    prepare_ring(&ring);
    float e = ring.thickness * 0.5f + ring.radius + 1.0f;
    int32_t y_begin = (int32_t)(ring.cy - e), y_end = (int32_t)(ring.cy + e) + 1;
    int32_t x_begin = (int32_t)(ring.cx - e), x_end = (int32_t)(ring.cx + e) + 1;
    // Each pixel's value does not depend on which others are drawn, so the
    // loop keeps to the clip.
    if (y_begin < clip.top) y_begin = clip.top;
    if (x_begin < clip.left) x_begin = clip.left;
    if (y_end > clip.bottom) y_end = clip.bottom;
    if (x_end > clip.right) x_end = clip.right;
    if (canvas->pixels == nullptr) return;
    // Beyond radius + thickness / 2 + 0.5 the track's coverage is 0; the
    // extra half pixel and column keep float rounding on the safe side.
    float outer = e + 0.5f;
    for (int32_t y = y_begin; y < y_end; y++) {
        uint32_t* row = canvas->pixels + (size_t)y * (size_t)canvas->width;
        float dy = (float)y + 0.5f - ring.cy;
        float reach_sq = outer * outer - dy * dy;
        if (!(reach_sq > 0.0f)) continue;
        float reach = std::sqrt(reach_sq);
        int32_t begin = (int32_t)std::floor(ring.cx - reach - 0.5f) - 1;
        int32_t end = (int32_t)std::ceil(ring.cx + reach) + 1;
        if (begin < x_begin) begin = x_begin;
        if (end > x_end) end = x_end;
        if (begin >= end) continue;
        ColumnSpan hole = ring_hole_columns(ring.cx, ring.cy, ring.radius, ring.thickness, y, begin, end);
        // A clip within the hole, as a tick's time text is, has no ring in it.
        if (hole.begin == begin && hole.end == end) continue;
        ColumnRun runs[RING_RUNS];
        int32_t count = ring_row_runs(&ring, dy, runs);
        if (hole.begin >= hole.end) {
            ring_row(&ring, row, dy, runs, count, begin, end);
        } else {
            ring_row(&ring, row, dy, runs, count, begin, hole.begin);
            ring_row(&ring, row, dy, runs, count, hole.end, end);
        }
    }
}

void render_start_glyph(const Layout* layout, int32_t running, Canvas* canvas) {
    Rect button = layout->start_button;
    draw_start_glyph(canvas, (float)(button.left + button.right) * 0.5f, (float)(button.top + button.bottom) * 0.5f,
                     layout->unit, running, COLOR_TEXT);
}

void render_finish_glyph(const Layout* layout, int32_t active, Canvas* canvas) {
    Rect button = layout->finish_button;
    draw_finish_glyph(canvas, (float)(button.left + button.right) * 0.5f, (float)(button.top + button.bottom) * 0.5f,
                      layout->unit, active ? COLOR_TEXT : COLOR_DISABLED);
}

void render_count_arrow(const Layout* layout, int32_t countup, Canvas* canvas) {
    Rect box = layout->count_arrow_rect;
    float l = (float)box.left, t = (float)box.top, r = (float)box.right, b = (float)box.bottom;
    float mid = (l + r) * 0.5f;
    float up[6] = {l, b, r, b, mid, t};
    float down[6] = {l, t, r, t, mid, b};
    fill_round_triangle(canvas->pixels, canvas->width, canvas->height, countup ? up : down, 0.8f * layout->unit,
                        COLOR_MUTED);
}

// The Timer tab's shapes that can touch `clip`, in the order of a whole
// frame. The glyphs, the dot and the count arrow lie within their buttons'
// or boxes grown by GLYPH_MARGIN units.
constexpr float GLYPH_MARGIN = 1.0f;

void render_timer_in(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas, Rect clip) {
    const Layout* layout = &app->layout;
    float u = layout->unit;
    float margin = GLYPH_MARGIN * u;
    Color color = state_color(snapshot);
    render_ticks(layout, canvas, clip);
    render_ring(layout, snapshot->progress, color, canvas, clip);
    if (rect_meets(clip, layout->start_button, margin)) fill_panel_pill(canvas, layout->start_button);
    if (rect_meets(clip, layout->finish_button, margin)) fill_panel_pill(canvas, layout->finish_button);
    Rect pill = layout->project_rect;
    if (rect_meets(clip, pill, margin)) {
        fill_panel_pill(canvas, pill);
        float dot_left = (float)pill.left + 12.0f * u;
        float m = (float)(pill.top + pill.bottom) * 0.5f;
        fill_pill(canvas->pixels, canvas->width, canvas->height, dot_left, m - 3.5f * u, dot_left + 7.0f * u,
                  m + 3.5f * u, color);
        render_drop_mark(canvas, Rect{pill.right - px_from_design(layout, 24), pill.top, pill.right, pill.bottom}, u);
    }
    if (rect_meets(clip, layout->start_button, margin)) render_start_glyph(layout, snapshot->running, canvas);
    if (rect_meets(clip, layout->finish_button, margin)) render_finish_glyph(layout, snapshot->active, canvas);
    if (rect_meets(clip, layout->count_arrow_rect, margin)) render_count_arrow(layout, snapshot->countup, canvas);
}

Rect whole_canvas(const Canvas* canvas) { return Rect{0, 0, canvas->width, canvas->height}; }

}  // namespace

void draw_start_glyph(Canvas* canvas, float bx, float by, float u, int32_t running, Color color) {
    if (running) {
        fill_round_rect(canvas->pixels, canvas->width, canvas->height, bx - 12.0f * u, by - 14.0f * u, bx - 4.0f * u,
                        by + 14.0f * u, 2.5f * u, color);
        fill_round_rect(canvas->pixels, canvas->width, canvas->height, bx + 4.0f * u, by - 14.0f * u, bx + 12.0f * u,
                        by + 14.0f * u, 2.5f * u, color);
    } else {
        float play[6] = {bx - 9.0f * u, by - 14.0f * u, bx - 9.0f * u, by + 14.0f * u, bx + 15.0f * u, by};
        fill_round_triangle(canvas->pixels, canvas->width, canvas->height, play, 3.0f * u, color);
    }
}

// A circular arrow: an arc span with round caps and an arrowhead across its
// end, pointing clockwise.
void draw_finish_glyph(Canvas* canvas, float fx, float fy, float u, Color color) {
    ArcSpanShape arc = {fx, fy, 11.0f * u, 4.0f * u, 0.09f, 0.828f};
    float h = 4.0f * u * 0.5f + 11.0f * u;
    fill_coverage(canvas->pixels, canvas->width, canvas->height, fx - h, fy - h, fx + h, fy + h, arc_span_coverage,
                  &arc, color);
    float s = std::sin(FINISH_HEAD_ANGLE), c = std::cos(FINISH_HEAD_ANGLE);
    float px = fx + s * 11.0f * u, py = fy - c * 11.0f * u;
    float head[6] = {px + s * 5.2f * u, py - c * 5.2f * u, px - s * 5.2f * u,
                     py + c * 5.2f * u, px + c * 8.5f * u, py + s * 8.5f * u};
    fill_round_triangle(canvas->pixels, canvas->width, canvas->height, head, 0.8f * u, color);
}

Color state_color(const PaintSnapshot* snapshot) {
    bool paused = snapshot->active && !snapshot->running;
    return paused ? COLOR_MUTED : COLOR_ACCENT;
}

void gather_paint_snapshot(const AppState* app, ClockSample sample, PaintSnapshot* out) {
    memset(out, 0, sizeof(*out));
    out->sample = sample;
    out->tab = app->tab;
    gather_timer(app, sample, out);
    if (app->tab == TAB_STATS) gather_stats_snapshot(app, &out->stats);
    if (app->tab == TAB_HISTORY) gather_history_snapshot(app, sample, &out->history);
    if (app->tab == TAB_OPTIONS) gather_options_snapshot(app, &out->options);
    gather_overlays_snapshot(app, &out->overlays);
}

void fill_panel_pill(Canvas* canvas, Rect rect) {
    fill_pill(canvas->pixels, canvas->width, canvas->height, (float)rect.left, (float)rect.top, (float)rect.right,
              (float)rect.bottom, COLOR_PANEL);
}

void fill_canvas_rect(Canvas* canvas, Rect rect, Color color) {
    int32_t left = rect.left > 0 ? rect.left : 0;
    int32_t top = rect.top > 0 ? rect.top : 0;
    int32_t right = rect.right < canvas->width ? rect.right : canvas->width;
    int32_t bottom = rect.bottom < canvas->height ? rect.bottom : canvas->height;
    uint32_t opaque = color | 0xFF000000u;
    for (int32_t y = top; y < bottom; y++) {
        uint32_t* line = canvas->pixels + (size_t)y * (size_t)canvas->width;
        for (int32_t x = left; x < right; x++) line[x] = opaque;
    }
}

void render_drop_mark(Canvas* canvas, Rect box, float unit) {
    float cx = (float)(box.left + box.right) * 0.5f, cy = (float)(box.top + box.bottom) * 0.5f;
    float mark[6] = {cx - 4.0f * unit, cy - 2.0f * unit, cx + 4.0f * unit, cy - 2.0f * unit, cx, cy + 2.5f * unit};
    fill_round_triangle(canvas->pixels, canvas->width, canvas->height, mark, 0.6f * unit, COLOR_MUTED);
}

void render_grip_software(const AppState* app, Canvas* canvas) {
    float u = app->layout.unit;
    float w = (float)canvas->width, h = (float)canvas->height;
    for (int32_t k = 3; k <= 9; k += 3) {
        draw_line(canvas->pixels, canvas->width, canvas->height, w - 2.0f * u - (float)k * u, h - 2.0f * u,
                  w - 2.0f * u, h - 2.0f * u - (float)k * u, 1.3f * u, COLOR_MUTED);
    }
}

void render_frame_software_in(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas, Rect clip) {
    Rect whole = whole_canvas(canvas);
    clip = Rect{clip.left > 0 ? clip.left : 0, clip.top > 0 ? clip.top : 0,
                clip.right < whole.right ? clip.right : whole.right,
                clip.bottom < whole.bottom ? clip.bottom : whole.bottom};
    if (clip.left >= clip.right || clip.top >= clip.bottom) return;
    fill_background(canvas, clip);
    switch (snapshot->tab) {
    case TAB_STATS: render_stats_software(app, snapshot, canvas); break;
    case TAB_HISTORY: render_history_software(app, snapshot, canvas); break;
    case TAB_OPTIONS: render_options_software(app, snapshot, canvas); break;
    default: render_timer_in(app, snapshot, canvas, clip); break;
    }
    float u = app->layout.unit, w = (float)canvas->width, h = (float)canvas->height;
    if (box_meets(clip, w - 13.0f * u, h - 13.0f * u, w, h)) render_grip_software(app, canvas);
    render_overlays_software(app, snapshot, canvas);
}

void render_frame_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas) {
    render_frame_software_in(app, snapshot, canvas, whole_canvas(canvas));
}

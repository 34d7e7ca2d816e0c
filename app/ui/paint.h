// The main window's paint cycle, portable half: the snapshot that one frame
// draws from, the software layer of the frame (background, current tab,
// grip), whole or within a clip, the shared pill helper, the palette in
// the platform's text-colour form and the design font sizes. The text layer
// and the blit live in shell/paint_text_win32.cpp and shell/paint_win32.cpp.
// A frame reads the state record only through the snapshot and the layout;
// gathering and rendering change nothing in the state.
#pragma once
#include <cstdint>

#include "data/projects_table.h"
#include "layout/layout.h"
#include "raster/raster.h"
#include "state/app_state.h"
#include "ui/history_paint.h"
#include "ui/options_paint.h"
#include "ui/overlays_paint.h"
#include "ui/stats_paint.h"

// "%02d:%02d" of minutes and seconds, at most 7 characters ("120:00" is 6).
constexpr int32_t TIME_TEXT_CAPACITY = 8;
constexpr int32_t NOTE_TEXT_CAPACITY = 64;

// Everything one frame shows, gathered once before drawing so that the
// software layer and the text layer agree.
struct PaintSnapshot {
    ClockSample sample;
    int32_t tab;  // TabId

    // Timer tab and frame.
    char16_t time_text[TIME_TEXT_CAPACITY];        // "30:00", counting down or up
    float progress;                                // counted / length, 0..1; 1 is a closed ring
    int32_t time_visible;                          // 0 during the off half of the paused blink
    int32_t running;                               // ROUND_RUNNING
    int32_t active;                                // ROUND_RUNNING or ROUND_PAUSED
    int32_t countup;                               // the count-direction triangle points up
    char16_t project_name[PROJECT_NAME_CAPACITY];  // or "No project"
    // While Rounds are pending: "1 Round not saved" and why; else, while a
    // notice waits for quiet hours to end, that it waits; else empty.
    char16_t note_lines[2][NOTE_TEXT_CAPACITY];

    // Filled by the tab's own gathering, and only while that tab is shown.
    StatsSnapshot stats;      // stats_paint.cpp
    HistorySnapshot history;  // history_paint.cpp
    OptionsSnapshot options;  // options_paint.cpp
    // Filled on every tab (lists, inline edit, confirmation box).
    OverlaySnapshot overlays;  // overlays_paint.cpp
};

// The tab strip's labels, in tab order; the accessible tree names the tabs
// with them too.
inline constexpr const char16_t* TAB_LABELS[TAB_COUNT] = {u"Timer", u"Stats", u"History", u"Options"};

// Design font sizes; a font's pixel height is px_from_design of its size.
constexpr int32_t FONT_TAB_SIZE = 15;   // tab labels, normal
constexpr int32_t FONT_BODY_SIZE = 14;  // body text, normal
constexpr int32_t FONT_NOTE_SIZE = 11;  // the Stats tab's note line, the History chart's labels
constexpr int32_t FONT_TIME_SIZE = 74;  // the big time text, bold
constexpr int32_t FONT_WEIGHT_NORMAL = 400;
constexpr int32_t FONT_WEIGHT_SEMIBOLD = 600;
constexpr int32_t FONT_WEIGHT_BOLD = 700;

// The same red, green and blue as a COLORREF, 0x00BBGGRR.
constexpr uint32_t colorref_from_color(Color color) {
    return ((color >> 16) & 0xFFu) | (color & 0xFF00u) | ((color & 0xFFu) << 16);
}

// COLOR_MUTED while the Round is paused, COLOR_ACCENT otherwise: the
// progress arc and the project dot.
Color state_color(const PaintSnapshot* snapshot);

// Fills `out` for the frame at `sample`: the Timer values and flags always,
// the Stats or Options part only while that tab is shown, the overlays
// always (each part leaves what is closed empty).
void gather_paint_snapshot(const AppState* app, ClockSample sample, PaintSnapshot* out);

// Software layer of one frame into `canvas` (the client area,
// layout.client_width x client_height): every pixel COLOR_BG, the current
// tab's shapes, then the grip. Text is drawn afterwards over the result.
void render_frame_software(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas);

// The software layer within `clip` only, as render_frame_software gives it
// there: every pixel of `clip` (cut to the canvas) ends as in a whole frame.
// Pixels outside it may be written too, by the shapes that reach into it,
// so the canvas is a scratch copy that the caller takes the clip from.
void render_frame_software_in(const AppState* app, const PaintSnapshot* snapshot, Canvas* canvas, Rect clip);

// The three diagonal strokes of the corner grip, on every tab.
void render_grip_software(const AppState* app, Canvas* canvas);

// The main button's glyph centred on (cx, cy), in units `u` of 1/28 of its
// height: two bars while `running`, else a play triangle, in `color`.
void draw_start_glyph(Canvas* canvas, float cx, float cy, float u, int32_t running, Color color);

// The finish button's glyph, a clockwise circular arrow of radius 11 `u`
// (13 with its stroke) centred on (cx, cy), in `color`.
void draw_finish_glyph(Canvas* canvas, float cx, float cy, float u, Color color);

// fill_pill over `rect`'s edges in COLOR_PANEL (a square gives a disc).
void fill_panel_pill(Canvas* canvas, Rect rect);
// `rect`, clipped to the canvas, in the opaque `color`: the same pixels as
// the GDI brush of that colour gives.
void fill_canvas_rect(Canvas* canvas, Rect rect, Color color);
// The drop-down mark of a field that opens a list: a small triangle pointing
// down in COLOR_MUTED, centred in `box`. Drawn here rather than as a font's
// glyph, which not every system has.
void render_drop_mark(Canvas* canvas, Rect box, float unit);

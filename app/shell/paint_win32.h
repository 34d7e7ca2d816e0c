// The main window's WM_PAINT. The frame is kept between paints in a DIB
// section selected into a memory DC, made anew only when the client size or
// the layout changes. A repaint draws the whole frame (software layer, then
// GDI text) and copies it to the window in one blit; a tick draws only the
// rectangles that tick_regions names, clipped, and copies only those.
// Included only by *_win32.cpp files.
#pragma once
#include "platform/win32_api.h"

#include "platform/offscreen_bitmap_win32.h"
#include "state/app_state.h"
#include "ui/frame_changes.h"
#include "ui/paint.h"

// A frame kept from one paint to the next, with a scratch canvas of the same
// size for drawing parts of it. Zero-initialized it holds nothing.
struct KeptFrame {
    OffscreenBitmap bitmap;  // the frame as last drawn; bitmap.dc null: none
    uint32_t* scratch;
    Layout layout;          // the layout it was drawn with
    PaintSnapshot shown;    // what it shows
    TimeTextInk shown_ink;  // where its time text is drawn
    bool full_requested;    // a repaint asked for the whole frame
    bool tick_requested;    // a tick asked for what changed: the regions below
    int32_t requested_count;
    Rect requested[TICK_REGION_CAPACITY];
    PaintSnapshot requested_snapshot;  // what the regions bring the frame to
    TimeTextInk requested_ink;         // where its time text is drawn
};

// Brings `kept` to the frame of `app` at `sample`: the whole frame when
// `whole`, when it holds none or was drawn with another layout, or when
// tick_regions asks for it; else only the regions, which it returns in
// `regions`. Returns the number of regions drawn, or -1 for the whole frame;
// -2 when no frame could be made (the kept one is then dropped).
int32_t update_kept_frame(KeptFrame* kept, const AppState* app, ClockSample sample, bool whole,
                          Rect regions[TICK_REGION_CAPACITY]);
// Frees the bitmap and the scratch canvas; `kept` holds nothing after.
void free_kept_frame(KeptFrame* kept);

// Renders the whole client area for `sample` into a frame of its own and
// copies it to `target` at (0, 0). Skips the frame (draws nothing) when the
// memory DC or the DIB section cannot be made.
void paint_frame(HDC target, const AppState* app, ClockSample sample);

// The main window's kept frame (one per process, as is the main window).
// FX_REPAINT: the whole window is invalidated and the next paint draws it
// all. FX_REPAINT_TICK: only the regions that changed since the frame
// shown, at the tick's `sample`, are invalidated (none on a tab that shows
// no time), and the next paint draws only those, as they were measured at
// that sample, unless a whole frame was asked for too. A paint that neither
// asked for (the system uncovering the window) draws the whole frame, as
// every other cause does. request_tick_repaint returns whether only the
// time moved: false when the whole frame is to be drawn.
void request_whole_repaint(HWND window);
bool request_tick_repaint(HWND window, const AppState* app, ClockSample sample);
// Drops the main window's kept frame (WM_DESTROY).
void free_main_frame();

// The WM_PAINT handler body. Returns 0, the message's result.
LRESULT on_paint(HWND window, const AppState* app);

// What the passing of time changes in a frame, so that a kept frame can be
// brought up to date by drawing only that: on the Timer tab the time text,
// the band of the arc between its old and new end, and the paused blink
// (the time text again); on the other tabs, which show no time, nothing.
// Anything else that differs needs the whole frame.
#pragma once
#include <cstdint>

#include "layout/layout.h"
#include "raster/raster.h"
#include "state/app_state.h"
#include "ui/paint.h"

constexpr int32_t TICK_REGION_CAPACITY = 2;

// Where a time text, as drawn, may put ink: for each character the columns
// (client pixels, right exclusive) that its glyph can touch, the width the
// font was made with (a narrowed font draws other glyphs) and the text's
// advance width (which places it in the centred line). Only the drawing
// layer can measure this; `known` 0 means it was not measured.
struct TimeTextInk {
    int32_t known;
    int32_t font_width;
    int32_t advance;
    int32_t count;
    int32_t left[TIME_TEXT_CAPACITY], right[TIME_TEXT_CAPACITY];
};

// The rectangles of the client area (at most TICK_REGION_CAPACITY, inside
// it, possibly overlapping) outside which the frame of `next` has the same
// pixels as the frame of `shown`, both drawn with `layout`. Returns their
// count, 0 when the frames are the same (as on every tab but the Timer
// whatever the time), or -1 when the whole frame must be drawn: a field
// other than the sample, the time text, the progress and the blink differs,
// an overlay is shown over the Timer tab, or the arc starts or closes (its
// round ends appear or vanish). A changed time text takes the
// whole time rectangle unless both texts' ink is known: then only the
// columns of the characters that are not the same glyph at the same place.
int32_t tick_regions(const Layout* layout, const PaintSnapshot* shown, const PaintSnapshot* next,
                     const TimeTextInk* shown_ink, const TimeTextInk* next_ink, Rect out[TICK_REGION_CAPACITY]);

// Draws the software layer of `snapshot` within `region` into `scratch`
// (render_frame_software_in) and copies that rectangle into `frame`; both
// canvases have the client's size. Every other pixel of `frame` stays.
void redraw_software_region(const AppState* app, const PaintSnapshot* snapshot, Canvas* scratch, Canvas* frame,
                            Rect region);

// What the passing of time changes in a frame of the Timer tab, so that a
// kept frame can be brought up to date by drawing only that: the time text,
// the band of the arc between its old and new end, and the paused blink
// (the time text again). Anything else that differs needs the whole frame.
#pragma once
#include <cstdint>

#include "layout/layout.h"
#include "raster/raster.h"
#include "state/app_state.h"
#include "ui/paint.h"

constexpr int32_t TICK_REGION_CAPACITY = 2;

// The rectangles of the client area (at most TICK_REGION_CAPACITY, inside
// it, possibly overlapping) outside which the frame of `next` has the same
// pixels as the frame of `shown`, both drawn with `layout`. Returns their
// count, 0 when the frames are the same, or -1 when the whole frame must be
// drawn: a field other than the sample, the time text, the progress and the
// blink differs, another tab or an overlay is shown, or the arc starts or
// closes (its round ends appear or vanish).
int32_t tick_regions(const Layout* layout, const PaintSnapshot* shown, const PaintSnapshot* next,
                     Rect out[TICK_REGION_CAPACITY]);

// Draws the software layer of `snapshot` within `region` into `scratch`
// (render_frame_software_in) and copies that rectangle into `frame`; both
// canvases have the client's size. Every other pixel of `frame` stays.
void redraw_software_region(const AppState* app, const PaintSnapshot* snapshot, Canvas* scratch, Canvas* frame,
                            Rect region);

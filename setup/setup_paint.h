// The setup window's software layer: background, logo, the install folder's
// box, checkboxes and the pill buttons of the current page, drawn with the
// rasterizer into a canvas of the client size. The texts go over it
// afterwards (setup_texts in setup_layout.h). Shapes take design values as
// float pixels v * dpi / 96.
#pragma once
#include <cstdint>

#include "raster/raster.h"
#include "setup/setup_layout.h"
#include "setup/setup_state.h"

// Paints the whole canvas for the current page of `setup` at `dpi`, with
// the control `hover` (SC_NONE for none) in its hovered colour. The logo is
// left out when the canvas is smaller than mul_div(64, dpi, 96) in either
// direction or its buffer cannot be allocated.
void paint_setup_canvas(Canvas canvas, const SetupState* setup, int32_t dpi, int32_t hover);

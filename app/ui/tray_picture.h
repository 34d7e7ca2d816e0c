// The notification-area icon's pixels at any size: the app's mark, or a
// small dial, a dark disc with the dial's track and its arc from 12 o'clock
// clockwise, in the accent colour while running and the paused colour while
// paused, as the window's dial shows them.
#pragma once
#include <cstdint>

#include "ui/tray_view.h"

// Writes the `size` x `size` picture of `view` into `pixels` (size * size
// words, rows top to bottom), 0xAARRGGBB with straight alpha, 0 outside the
// disc. Does nothing for a size below 1.
void draw_tray_picture(uint32_t* pixels, int32_t size, const TrayView* view);

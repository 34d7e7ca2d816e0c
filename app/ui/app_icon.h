// The app's mark, an orange disc with a white open ring and a white dot,
// drawn at any pixel size. The same pixels serve the window icons, drawn at
// the sizes the system asks for at the window's DPI, and the executables'
// icon resource, which the build writes from this code at 16 and 32 pixels,
// so the two can never differ.
#pragma once
#include <cstdint>

// Sizes of the images in the executables' icon group 1.
constexpr int32_t APP_ICON_RESOURCE_SIZES[2] = {16, 32};

// Writes the `size` x `size` icon into `pixels` (size * size words, rows top
// to bottom): 0xAARRGGBB with straight alpha, the base disc's coverage as
// alpha, the accent colour turned white by the ring's and dot's coverage.
// Pixels outside the disc are 0. Does nothing for a size below 1.
void draw_app_icon(uint32_t* pixels, int32_t size);

// The app's mark, an orange disc with a white open ring and a white dot,
// drawn at any pixel size. The same pixels serve the window icons, drawn at
// the sizes the system asks for at the window's DPI, and the executables'
// icon resource, which the build writes from this code at every size the
// shell shows, so the two can never differ.
#pragma once
#include <cstdint>

// Sizes of the images in the executables' icon group 1: small icons at 100
// to 250 %, large icons, Explorer's views and the 256 pixel tile. Images of
// APP_ICON_PNG_SIZE and more are stored PNG-compressed, which every shell
// since Windows Vista reads; the small ones stay bitmaps with a mask, the
// form that every reader of icons knows.
constexpr int32_t APP_ICON_RESOURCE_SIZES[8] = {16, 20, 24, 32, 40, 48, 64, 256};
constexpr int32_t APP_ICON_PNG_SIZE = 48;

// Writes the `size` x `size` icon into `pixels` (size * size words, rows top
// to bottom): 0xAARRGGBB with straight alpha, the base disc's coverage as
// alpha, the accent colour turned white by the ring's and dot's coverage.
// Pixels outside the disc are 0. Does nothing for a size below 1.
void draw_app_icon(uint32_t* pixels, int32_t size);

// The colour 0x00RRGGBB of the pixel whose centre lies (dx, dy) pixels from
// the icon's centre, `dist` away from it.
typedef uint32_t (*IconColorFn)(const void* context, float dx, float dy, float dist);

// Fills the `size` x `size` `pixels` with a disc of `disc_radius` pixels
// about their centre: each pixel's alpha is the disc's coverage, its colour
// what `color` gives; pixels outside the disc are 0. Does nothing for a size
// below 1.
void fill_icon_disc(uint32_t* pixels, int32_t size, float disc_radius, IconColorFn color, const void* context);

// blend_pixel: an opaque colour mixed into one pixel by an integer alpha, each
// byte rounded to nearest; the pixel's own alpha byte moves towards 0xFF.
#include "raster/raster.h"

uint32_t blend_pixel(uint32_t dst, Color color, int32_t alpha) {
    uint32_t a = static_cast<uint32_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
    uint32_t s = color | 0xFF000000u;
    if (a == 255) return s;  // the general formula gives exactly this; most pixels of a shape are covered
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sb = (s >> shift) & 0xFFu;
        uint32_t db = (dst >> shift) & 0xFFu;
        out |= ((sb * a + db * (255u - a) + 127u) / 255u) << shift;
    }
    return out;
}

// blend_pixel: per-byte rounding, the forced opaque source and the
// destination's alpha byte moving with the coverage.
#include <gtest/gtest.h>

#include <cstdint>

#include "raster/raster.h"

TEST(BlendPixel, MixesEachByteRoundedToNearest) {
    struct Case {
        uint32_t dst;
        Color color;
        int32_t alpha;
        uint32_t expected;
    } cases[] = {
        {0xFF1A1612u, 0xFFF6A02Eu, 128, 0xFF885B20u},  // accent half over the background
        {0x12345678u, 0xFFF6A02Eu, 255, 0xFFF6A02Eu},  // full alpha writes the colour
        {0x12345678u, 0x00F6A02Eu, 255, 0xFFF6A02Eu},  // ... with alpha byte 0xFF
        {0x12345678u, 0xFFF6A02Eu, 0, 0x12345678u},    // zero alpha keeps even the alpha byte
        {0x00000000u, 0xFFFFFFFFu, 128, 0x80808080u},  // destination alpha follows coverage
        {0xFF0000FFu, 0xFFFF0000u, 128, 0xFF80007Fu},  // red over blue: 128 up, 127 left
        {0xFF0000FFu, 0xFFFF0000u, 1, 0xFF0100FEu},
        {0x12345678u, 0xFFF6A02Eu, -1, 0x12345678u},  // below the range counts as 0
        {0x12345678u, 0xFFF6A02Eu, INT32_MIN, 0x12345678u},
        {0x12345678u, 0xFFF6A02Eu, 256, 0xFFF6A02Eu},  // above it as 255
        {0x12345678u, 0xFFF6A02Eu, INT32_MAX, 0xFFF6A02Eu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blend_pixel(c.dst, c.color, c.alpha), c.expected)
            << std::hex << c.dst << " " << c.color << " " << std::dec << c.alpha;
    }
}

TEST(BlendPixel, IgnoresTheColoursAlphaByte) {
    for (int32_t alpha : {1, 64, 128, 200, 254}) {
        EXPECT_EQ(blend_pixel(0xFF1A1612u, 0x00F6A02Eu, alpha), blend_pixel(0xFF1A1612u, 0xFFF6A02Eu, alpha));
        EXPECT_EQ(blend_pixel(0x40302010u, 0x7B123456u, alpha), blend_pixel(0x40302010u, 0xFF123456u, alpha));
    }
}

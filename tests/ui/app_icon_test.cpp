// The window icon's pixels: known pixels of the 16 and 32 pixel images
// (solid parts, the anti-aliased edges of disc, ring and dot, the ring's gap
// next to the dot) and, at several sizes, that nothing but the disc is
// visible and the mark stays inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "layout/layout.h"
#include "ui/app_icon.h"

namespace {

std::vector<uint32_t> icon_of(int32_t size) {
    std::vector<uint32_t> pixels((size_t)(size * size), 0xDEADBEEFu);
    draw_app_icon(pixels.data(), size);
    return pixels;
}

struct KnownPixel {
    int32_t size, x, y;
    uint32_t expected;
    const char* what;
};

TEST(AppIcon, KnownPixels) {
    const KnownPixel cases[] = {
        {32, 0, 0, 0x00000000, "corner, outside the disc"},
        {32, 0, 16, 0x00000000, "left of the disc's edge"},
        {32, 1, 16, 0xFDF6A02E, "disc edge: coverage is alpha"},
        {32, 16, 1, 0xFDF6A02E, "top edge of the disc"},
        {32, 16, 16, 0xFFF6A02E, "centre, inside the ring"},
        {32, 16, 10, 0xFFF6A02E, "between centre and ring"},
        {32, 16, 7, 0xFFFFFFFF, "ring start at 12 o'clock"},
        {32, 16, 5, 0xFFFDE6C8, "ring's outer edge, partly white"},
        {32, 25, 16, 0xFFFFFFFF, "ring at 3 o'clock"},
        {32, 16, 25, 0xFFFFFFFF, "ring at 6 o'clock"},
        {32, 12, 24, 0xFFFFFFFF, "ring before its end"},
        {32, 7, 18, 0xFFF6A02E, "gap between the ring's end and the dot"},
        {32, 7, 16, 0xFFFFFFFF, "dot at 9 o'clock"},
        {16, 0, 0, 0x00000000, "corner"},
        {16, 0, 8, 0x7BF6A02E, "half-covered disc edge"},
        {16, 8, 0, 0x7BF6A02E, "half-covered disc edge, top"},
        {16, 8, 8, 0xFFF6A02E, "centre"},
        {16, 8, 2, 0xFFF9C278, "ring's outer edge"},
        {16, 8, 3, 0xFFFFFFFF, "ring at 12 o'clock"},
        {16, 12, 8, 0xFFFFFFFF, "ring at 3 o'clock"},
        {16, 3, 8, 0xFFFEF3E5, "dot"},
        {16, 3, 9, 0xFFF7A840, "dot's edge"},
    };
    std::vector<uint32_t> icons[33];
    for (const KnownPixel& c : cases) {
        if (icons[c.size].empty()) icons[c.size] = icon_of(c.size);
        EXPECT_EQ(icons[c.size][(size_t)(c.y * c.size + c.x)], c.expected)
            << c.what << " at (" << c.x << ", " << c.y << ") of " << c.size;
    }
}

// Every pixel is written; transparent pixels are exactly 0; beyond the
// ring's and dot's outer edge (21.5 units) plus the one-pixel ramp the
// pixel is pure accent with its disc coverage as alpha.
TEST(AppIcon, MarkStaysInsideTheDisc) {
    for (int32_t size : {16, 20, 24, 32, 48, 64}) {
        std::vector<uint32_t> pixels = icon_of(size);
        float a = (float)size / 64.0f;
        float c = (float)size / 2.0f;
        int32_t opaque = 0;
        for (int32_t y = 0; y < size; y++) {
            for (int32_t x = 0; x < size; x++) {
                uint32_t pixel = pixels[(size_t)(y * size + x)];
                float d = std::hypot((float)x + 0.5f - c, (float)y + 0.5f - c);
                if ((pixel >> 24) == 0) {
                    ASSERT_EQ(pixel, 0u) << size << ": (" << x << ", " << y << ")";
                    EXPECT_GT(d, 30.0f * a + 0.4f) << size << ": (" << x << ", " << y << ")";
                } else if (d > 21.5f * a + 0.5f) {
                    ASSERT_EQ(pixel & 0xFFFFFFu, COLOR_ACCENT & 0xFFFFFFu) << size << ": (" << x << ", " << y << ")";
                }
                if ((pixel >> 24) == 0xFF) opaque++;
            }
        }
        EXPECT_GT(opaque, size * size / 2) << size;
    }
}

}  // namespace

// A small canvas that lives inside a larger buffer with a guard band of known
// words before its first and after its last pixel, so a test sees any write
// outside the canvas; and the alpha a shape leaves, read from white painted
// on a transparent black canvas (every byte of such a pixel is the alpha).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "raster/raster.h"

constexpr uint32_t GUARD_WORD = 0xA5C3E1F0u;
constexpr Color WHITE = 0xFFFFFFFFu;
constexpr Color RED = 0xFFFF0000u;
constexpr Color BLUE = 0xFF0000FFu;

// Draws into (pixels, width, height).
typedef std::function<void(uint32_t*, int32_t, int32_t)> Draw;

struct GuardedCanvas {
    int32_t width;
    int32_t height;
    int32_t guard;
    std::vector<uint32_t> buffer;

    GuardedCanvas(int32_t w, int32_t h, uint32_t background, int32_t guard_words = 256)
        : width(w), height(h), guard(guard_words), buffer(static_cast<size_t>(w) * h + 2 * guard_words, GUARD_WORD) {
        for (int32_t i = 0; i < w * h; i++) pixels()[i] = background;
    }
    uint32_t* pixels() { return buffer.data() + guard; }
    uint32_t at(int32_t x, int32_t y) const { return buffer[guard + y * width + x]; }
    void draw(const Draw& d) { d(pixels(), width, height); }
    bool guard_untouched() const {
        size_t end = buffer.size() - guard;
        for (int32_t i = 0; i < guard; i++) {
            if (buffer[i] != GUARD_WORD || buffer[end + i] != GUARD_WORD) return false;
        }
        return true;
    }
};

// Alpha of each pixel that `d` leaves when it paints white on 0x00000000.
inline std::vector<int32_t> alpha_map(int32_t width, int32_t height, const Draw& d) {
    GuardedCanvas canvas(width, height, 0);
    canvas.draw(d);
    EXPECT_TRUE(canvas.guard_untouched());
    std::vector<int32_t> alphas(static_cast<size_t>(width) * height);
    for (int32_t i = 0; i < width * height; i++) alphas[i] = canvas.pixels()[i] & 0xFF;
    return alphas;
}

// The lightness ramp runs from the design background's lightness to the
// design text's, so those two land exactly on window and window text, and
// the muted text between them on grey text.
#include "platform/contrast_map.h"

namespace {

constexpr int32_t DARKEST = 0x16;   // lightness of the design background
constexpr int32_t LIGHTEST = 0xEC;  // lightness of the design text
// Saturation (max - min channel) up to NEUTRAL_SATURATION is grey (the
// palette's warm greys stay neutral); the accent's, FULL_ACCENT, is all highlight.
constexpr int32_t NEUTRAL_SATURATION = 20;
constexpr int32_t FULL_ACCENT = 200;

int32_t channel(uint32_t color, int32_t shift) { return static_cast<int32_t>((color >> shift) & 0xFFu); }

// a + (b - a) * t / scale, per channel.
uint32_t mix(uint32_t a, uint32_t b, int32_t t, int32_t scale) {
    uint32_t out = 0xFF000000u;
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        int32_t ca = channel(a, shift);
        int32_t cb = channel(b, shift);
        out |= static_cast<uint32_t>(ca + (cb - ca) * t / scale) << shift;
    }
    return out;
}

int32_t clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

}  // namespace

uint32_t contrast_color(uint32_t pixel, const ContrastColors* colors) {
    int32_t r = channel(pixel, 16), g = channel(pixel, 8), b = channel(pixel, 0);
    int32_t high = r > g ? (r > b ? r : b) : (g > b ? g : b);
    int32_t low = r < g ? (r < b ? r : b) : (g < b ? g : b);
    int32_t span = LIGHTEST - DARKEST;
    int32_t t = clamp((high + low) / 2 - DARKEST, 0, span);
    uint32_t neutral = 2 * t < span ? mix(colors->window, colors->gray_text, 2 * t, span)
                                    : mix(colors->gray_text, colors->window_text, 2 * t - span, span);
    int32_t accent = clamp(high - low - NEUTRAL_SATURATION, 0, FULL_ACCENT - NEUTRAL_SATURATION);
    return mix(neutral, colors->highlight, accent, FULL_ACCENT - NEUTRAL_SATURATION);
}

void map_to_contrast(uint32_t* pixels, int64_t count, const ContrastColors* colors) {
    for (int64_t i = 0; i < count; i++) pixels[i] = contrast_color(pixels[i], colors);
}

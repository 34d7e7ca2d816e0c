// High contrast for frames painted in the dark design palette: every pixel
// of a finished frame is mapped onto the user's system colours, so the
// shapes, their anti-aliased edges and the text of both programs follow a
// high-contrast theme through one function. Neutral pixels (the dark
// background, grey lines, muted and light text) map by their lightness
// onto window, grey text and window text; saturated pixels (the accent and
// its blends) move towards the highlight colour by their saturation.
#pragma once
#include <cstdint>

// The system colours a high-contrast theme sets, 0xAARRGGBB (alpha ignored).
struct ContrastColors {
    uint32_t window;
    uint32_t window_text;
    uint32_t gray_text;
    uint32_t highlight;
};

// The colour `pixel` (0xAARRGGBB) takes in a high-contrast frame; alpha
// becomes 0xFF.
uint32_t contrast_color(uint32_t pixel, const ContrastColors* colors);

// contrast_color over `count` pixels in place.
void map_to_contrast(uint32_t* pixels, int64_t count, const ContrastColors* colors);

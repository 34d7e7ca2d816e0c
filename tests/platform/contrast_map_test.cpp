// High contrast: the design palette's colours land on the theme's system
// colours (background on window, text on window text, the accent on the
// highlight, muted text near grey text), blends between them land between
// their targets, and a light theme turns the frame light.
#include <gtest/gtest.h>

#include "platform/contrast_map.h"

namespace {

const ContrastColors DARK_THEME = {0xFF000000, 0xFFFFFFFF, 0xFF3FF23F, 0xFF1AEBFF};
const ContrastColors LIGHT_THEME = {0xFFFFFFFF, 0xFF000000, 0xFF600000, 0xFF37006E};

int channel(uint32_t c, int shift) { return (int)((c >> shift) & 0xFF); }

void expect_near(uint32_t actual, uint32_t expected, int tolerance, const char* what) {
    for (int shift : {0, 8, 16}) {
        EXPECT_NEAR(channel(actual, shift), channel(expected, shift), tolerance) << what << " channel " << shift;
    }
    EXPECT_EQ(actual >> 24, 0xFFu) << what;
}

}  // namespace

TEST(ContrastMap, ThePaletteLandsOnTheSystemColours) {
    struct Case {
        uint32_t design;
        const ContrastColors* theme;
        uint32_t expected;
        int tolerance;
        const char* what;
    } cases[] = {
        {0xFF1A1612, &DARK_THEME, 0xFF000000, 0, "background"},
        {0xFFF2EDE6, &DARK_THEME, 0xFFFFFFFF, 0, "text"},
        {0xFFF6A02E, &DARK_THEME, 0xFF1AEBFF, 0, "accent"},
        {0xFF8F877C, &DARK_THEME, 0xFF3FF23F, 12, "muted text"},
        {0xFF1A1612, &LIGHT_THEME, 0xFFFFFFFF, 0, "background, light theme"},
        {0xFFF2EDE6, &LIGHT_THEME, 0xFF000000, 0, "text, light theme"},
        {0x00F6A02E, &LIGHT_THEME, 0xFF37006E, 0, "accent without alpha"},
    };
    for (const Case& c : cases) expect_near(contrast_color(c.design, c.theme), c.expected, c.tolerance, c.what);

    // An anti-aliased edge half way from the background to the accent is a
    // part of the way to the highlight (its blue), not all or nothing.
    uint32_t edge = contrast_color(0xFF885B20, &DARK_THEME);
    EXPECT_GT(channel(edge, 0), 0x40);
    EXPECT_LT(channel(edge, 0), 0xE0);

    uint32_t frame[3] = {0xFF1A1612, 0xFFF2EDE6, 0xFFF6A02E};
    map_to_contrast(frame, 3, &DARK_THEME);
    EXPECT_EQ(frame[0], 0xFF000000u);
    EXPECT_EQ(frame[1], 0xFFFFFFFFu);
    EXPECT_EQ(frame[2], 0xFF1AEBFFu);
}

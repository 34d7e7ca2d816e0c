// The taskbar thumbnail's buttons in every Round state, and their pictures:
// the window's glyphs on a transparent ground, greyed when disabled.
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "layout/layout.h"
#include "shared/program_names.h"
#include "ui/thumb_buttons.h"

namespace {

struct ButtonsCase {
    int32_t state;
    int32_t glyph;
    const char16_t* tip;
    int32_t finish_enabled;
};

class ThumbButtonsTest : public EngineTest {};

TEST_F(ThumbButtonsTest, ButtonsFollowTheMainButtonAndTheRound) {
    const ButtonsCase cases[] = {
        {ROUND_IDLE, THUMB_GLYPH_START, u"Start Round", 0},
        {ROUND_RUNNING, THUMB_GLYPH_PAUSE, u"Pause", 1},
        {ROUND_PAUSED, THUMB_GLYPH_START, u"Resume", 1},
        {ROUND_FINISHED, THUMB_GLYPH_START, u"Start Round", 0},
    };
    for (const ButtonsCase& c : cases) {
        app->round_state = c.state;
        ThumbButtonView buttons[THUMB_BUTTONS];
        compose_thumb_buttons(app, buttons);
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        EXPECT_EQ(buttons[0].command, CMD_TOGGLE);
        EXPECT_EQ(buttons[0].glyph, c.glyph);
        EXPECT_EQ(buttons[0].enabled, 1);
        EXPECT_EQ(std::u16string(buttons[0].tip), c.tip);
        EXPECT_EQ(buttons[1].command, CMD_FINISH);
        EXPECT_EQ(buttons[1].glyph, THUMB_GLYPH_FINISH);
        EXPECT_EQ(buttons[1].enabled, c.finish_enabled);
        EXPECT_EQ(std::u16string(buttons[1].tip), u"Finish Round");
    }
}

std::vector<uint32_t> button_of(int32_t size, int32_t glyph, int32_t enabled) {
    ThumbButtonView view = {CMD_TOGGLE, glyph, enabled, u""};
    std::vector<uint32_t> pixels((size_t)(size * size), 0xDEADBEEFu);
    draw_thumb_button(pixels.data(), size, &view);
    return pixels;
}

// At 32 px a unit is a pixel: the bars stand 4..12 px either side of the
// middle, the triangle's left side at x = 16 - 9 - 3, the arrow's ring at
// radius 11.
TEST(ThumbButtonPicture, GlyphsOnATransparentGround) {
    auto at = [](const std::vector<uint32_t>& p, int32_t x, int32_t y) { return p[(size_t)(y * 32 + x)]; };
    std::vector<uint32_t> pause = button_of(32, THUMB_GLYPH_PAUSE, 1);
    EXPECT_EQ(at(pause, 0, 0), 0u) << "corner";
    EXPECT_EQ(at(pause, 16, 16), 0u) << "between the bars";
    EXPECT_EQ(at(pause, 8, 16), COLOR_TEXT) << "left bar";
    EXPECT_EQ(at(pause, 23, 16), COLOR_TEXT) << "right bar";
    std::vector<uint32_t> start = button_of(32, THUMB_GLYPH_START, 1);
    EXPECT_EQ(at(start, 16, 16), COLOR_TEXT) << "inside the triangle";
    EXPECT_EQ(at(start, 2, 16), 0u) << "left of the triangle";
    std::vector<uint32_t> finish = button_of(32, THUMB_GLYPH_FINISH, 0);
    EXPECT_EQ(at(finish, 16, 16), 0u) << "the arrow's middle";
    EXPECT_EQ(at(finish, 16, 27), COLOR_DISABLED) << "the ring at 6 o'clock, greyed";
    // A partly covered pixel keeps the glyph's colour whole under its alpha.
    for (uint32_t pixel : finish) {
        uint32_t alpha = pixel >> 24;
        if (alpha > 16 && alpha < 255) {
            EXPECT_NEAR((int)(pixel & 0xFF), (int)(COLOR_DISABLED & 0xFF), 16);
        }
    }
}

}  // namespace

// High contrast through the real paint path: with a high-contrast theme on,
// a painted frame's background is the theme's window colour and its text
// pixels are the window text's; off, the design palette is back. Wine cannot
// switch the session's setting, so the theme comes through the platform's
// stand-in; the session's own answer (off) is read too.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine_fixture.h"
#include "layout/layout.h"
#include "platform/high_contrast_win32.h"
#include "platform/offscreen_bitmap_win32.h"
#include "shell/paint_win32.h"
#include "support/gdi_bitmap_win32.h"

namespace {

const ContrastColors THEME = {0xFF000000, 0xFFFFFFFF, 0xFF3FF23F, 0xFF1AEBFF};

class HighContrastTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        compute_layout(&app->layout, 96, 1.0f);
    }
    void TearDown() override {
        override_high_contrast(nullptr);
        EngineTest::TearDown();
    }
    std::vector<uint32_t> paint() {
        OffscreenBitmap target;
        EXPECT_TRUE(make_offscreen_bitmap(nullptr, app->layout.client_width, app->layout.client_height, &target));
        paint_frame(target.dc, app, at_ms(0));
        std::vector<uint32_t> shown = gdi_bitmap_pixels(&target);
        free_offscreen_bitmap(&target);
        return shown;
    }
};

}  // namespace

TEST_F(HighContrastTest, FramesTakeTheThemesColoursWhileItIsOn) {
    refresh_high_contrast();
    ASSERT_EQ(high_contrast_colors(), nullptr);                                   // the test session runs without it
    int32_t corner = (app->layout.client_height - 1) * app->layout.client_width;  // bottom-left: background
    EXPECT_EQ(paint()[corner] & 0xFFFFFF, COLOR_BG & 0xFFFFFF);

    override_high_contrast(&THEME);
    std::vector<uint32_t> shown = paint();
    EXPECT_EQ(shown[corner] & 0xFFFFFF, THEME.window & 0xFFFFFF);
    // The big time text is drawn in the theme's window text, and no pixel
    // keeps the design background.
    Rect box = app->layout.time_rect;
    bool text = false;
    for (int32_t y = box.top; y < box.bottom && !text; y++) {
        for (int32_t x = box.left; x < box.right && !text; x++)
            text = (shown[y * app->layout.client_width + x] & 0xFFFFFF) == (THEME.window_text & 0xFFFFFF);
    }
    EXPECT_TRUE(text);
    EXPECT_EQ(
        std::count_if(shown.begin(), shown.end(), [](uint32_t p) { return (p & 0xFFFFFF) == (COLOR_BG & 0xFFFFFF); }),
        0);

    override_high_contrast(nullptr);
    EXPECT_EQ(paint()[corner] & 0xFFFFFF, COLOR_BG & 0xFFFFFF);
}

// The kept frame under the real GDI path, text included: after every tick,
// blink and change of state, the frame brought up to date region by region
// has the very pixels of a frame drawn whole.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/engine_fixture.h"
#include "engine/round_machine.h"
#include "layout/layout.h"
#include "shell/paint_win32.h"

namespace {

class KeptFrameTest : public EngineTest {
protected:
    void TearDown() override {
        free_kept_frame(&kept);
        free_kept_frame(&whole);
        EngineTest::TearDown();
    }
    // One paint at `sample` both ways; returns the regions the kept frame drew.
    int32_t paint_and_compare(ClockSample sample, const char* what) {
        Rect regions[TICK_REGION_CAPACITY];
        int32_t count = update_kept_frame(&kept, app, sample, false, regions);
        EXPECT_NE(update_kept_frame(&whole, app, sample, true, regions), -2);
        GdiFlush();
        size_t pixels = (size_t)app->layout.client_width * (size_t)app->layout.client_height;
        size_t differing = 0, first_at = 0;
        for (size_t i = 0; i < pixels; i++) {
            if (kept.bitmap.pixels[i] != whole.bitmap.pixels[i] && differing++ == 0) first_at = i;
        }
        EXPECT_EQ(differing, 0u) << what << " at " << sample.tick_ms - BASE_TICK_MS << " ms, first at x "
                                 << first_at % app->layout.client_width << " y " << first_at / app->layout.client_width;
        return count;
    }

    KeptFrame kept{}, whole{};
};

TEST_F(KeptFrameTest, TicksDrawnInPlaceMatchWholeFrames) {
    const struct {
        int32_t dpi;
        float scale;
    } sizes[] = {{96, 1.0f}, {144, 2.0f}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.dpi);
        TearDown();
        SetUp();
        set_option(OPT_REMIND, 0);
        app->round_length_ms = 4 * 60000;
        compute_layout(&app->layout, size.dpi, size.scale);
        EXPECT_EQ(paint_and_compare(at_ms(0), "idle"), -1);
        toggle_round(app, at_ms(0));
        EXPECT_EQ(paint_and_compare(at_ms(0), "started"), -1);
        int32_t partial = 0;
        for (int64_t t = 1000; t <= 12000; t += 1000) partial += paint_and_compare(at_ms(t), "tick") > 0;
        for (int64_t t = 19000; t < 240000; t += 11000) partial += paint_and_compare(at_ms(t), "stride") > 0;
        toggle_round(app, at_ms(228500));
        EXPECT_EQ(paint_and_compare(at_ms(228500), "paused"), -1);
        for (int64_t t = 228750; t <= 230500; t += 250) partial += paint_and_compare(at_ms(t), "blink") > 0;
        toggle_round(app, at_ms(230600));
        paint_and_compare(at_ms(230600), "resumed");
        app->settings.countup = 1;
        EXPECT_EQ(paint_and_compare(at_ms(231000), "counting up"), -1);
        partial += paint_and_compare(at_ms(232000), "tick counting up") > 0;
        compute_layout(&app->layout, size.dpi == 96 ? 144 : 96, 1.5f);
        EXPECT_EQ(paint_and_compare(at_ms(233000), "another layout"), -1);
        EXPECT_GT(partial, 25);
    }
}

}  // namespace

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
#include "support/tick_script.h"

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
    int32_t partial = run_tick_script(
        app, [&](ClockSample sample, const char* what) { return paint_and_compare(sample, what); },
        [&] {
            TearDown();
            SetUp();
        });
    EXPECT_GT(partial, 40);
}

}  // namespace

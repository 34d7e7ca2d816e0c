// The frames that the kept-frame tests paint, natively for the software
// layer and under Wine for the whole frame: at 96 DPI scale 1.0 and 144 DPI
// scale 2.0, a Round of four minutes (a whole turn of the arc) started,
// ticked every second, then in strides that carry the arc's end past every
// quarter of the dial, paused and blinking, resumed, on each other tab,
// counting up, up to its time's up, and last a change of layout.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/engine_fixture.h"
#include "engine/round_machine.h"
#include "layout/layout.h"

// `paint(sample, what)` paints the frame at `sample` and returns the regions
// it drew (-1 for the whole frame); `restart()` gives a fresh state. Returns
// how many paints drew regions, at the smaller of the two sizes.
template <typename Paint, typename Restart>
int32_t run_tick_script(AppState*& app, Paint paint, Restart restart) {
    const struct {
        int32_t dpi;
        float scale;
    } sizes[] = {{96, 1.0f}, {144, 2.0f}};
    int32_t fewest = INT32_MAX;
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.dpi);
        restart();
        app->settings.option_values[OPT_REMIND] = 0;
        app->round_length_ms = 4 * 60000;
        compute_layout(&app->layout, size.dpi, size.scale);
        int32_t partial = 0;
        auto step = [&](int64_t ms, const char* what) { partial += paint(at_ms(ms), what) > 0 ? 1 : 0; };
        EXPECT_EQ(paint(at_ms(0), "idle"), -1);
        toggle_round(app, at_ms(0));
        step(0, "started");
        for (int64_t t = 1000; t <= 20000; t += 1000) step(t, "tick");
        EXPECT_EQ(paint(at_ms(20400), "within a second: only the arc moved"), 1);
        EXPECT_EQ(paint(at_ms(20400), "the same moment: the same frame"), 0);
        for (int64_t t = 27000; t < 233000; t += 7000) step(t, "stride");
        toggle_round(app, at_ms(233500));
        EXPECT_EQ(paint(at_ms(233500), "paused"), -1);
        for (int64_t t = 233750; t <= 236000; t += 250) step(t, "blink");
        toggle_round(app, at_ms(236100));
        step(236100, "resumed");
        // The other tabs show no time: their ticks draw nothing, and the
        // frame kept stays the whole frame's.
        for (int32_t tab : {TAB_STATS, TAB_HISTORY, TAB_OPTIONS}) {
            app->tab = tab;
            int64_t at = 236100 + 200 * tab;
            EXPECT_EQ(paint(at_ms(at), "another tab"), -1);
            EXPECT_EQ(paint(at_ms(at + 100), "a tick on another tab"), 0);
        }
        app->tab = TAB_TIMER;
        EXPECT_EQ(paint(at_ms(236900), "back on the Timer tab"), -1);
        app->settings.countup = 1;
        EXPECT_EQ(paint(at_ms(237000), "counting up"), -1);
        step(238000, "tick counting up");
        on_tick(app, at_ms(243000));
        EXPECT_EQ(paint(at_ms(243000), "time's up"), -1);
        compute_layout(&app->layout, size.dpi == 96 ? 144 : 96, 1.5f);
        EXPECT_EQ(paint(at_ms(244000), "another layout"), -1);
        if (partial < fewest) fewest = partial;
    }
    return fewest;
}

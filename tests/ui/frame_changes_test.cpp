// A kept frame brought up to date through tick_regions has, after every
// tick, blink and change of state, the very pixels of a frame drawn whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/round_machine.h"
#include "layout/layout.h"
#include "ui/frame_changes.h"
#include "ui/paint.h"

namespace {

class FrameChangesTest : public EngineTest {
protected:
    void start_frames(int32_t dpi, float scale) {
        compute_layout(&app->layout, dpi, scale);
        size_t size = (size_t)app->layout.client_width * (size_t)app->layout.client_height;
        kept.assign(size, 0);
        whole.assign(size, 0);
        scratch.assign(size, 0x12345678u);  // stale garbage: only the region's own pixels may count
        first = true;
        partial_steps = 0;
    }
    Canvas canvas_of(std::vector<uint32_t>* pixels) {
        return Canvas{pixels->data(), app->layout.client_width, app->layout.client_height};
    }
    // One paint at `sample`: the kept frame through its regions, a second one whole.
    void paint_and_compare(ClockSample sample, const char* what) {
        PaintSnapshot next;
        gather_paint_snapshot(app, sample, &next);
        Canvas kept_canvas = canvas_of(&kept), scratch_canvas = canvas_of(&scratch), whole_canvas = canvas_of(&whole);
        Rect regions[TICK_REGION_CAPACITY];
        int32_t count = first ? -1 : tick_regions(&app->layout, &shown, &next, regions);
        if (count < 0) {
            render_frame_software(app, &next, &kept_canvas);
        } else {
            for (int32_t i = 0; i < count; i++) redraw_software_region(app, &next, &scratch_canvas, &kept_canvas, regions[i]);
            if (count > 0) partial_steps++;
        }
        render_frame_software(app, &next, &whole_canvas);
        size_t differing = 0, first_at = 0;
        for (size_t i = 0; i < kept.size(); i++) {
            if (kept[i] != whole[i] && differing++ == 0) first_at = i;
        }
        EXPECT_EQ(differing, 0u) << what << " at " << sample.tick_ms - BASE_TICK_MS << " ms, first at x "
                                 << first_at % app->layout.client_width << " y " << first_at / app->layout.client_width;
        shown = next;
        first = false;
    }

    std::vector<uint32_t> kept, whole, scratch;
    PaintSnapshot shown{};
    bool first = true;
    int32_t partial_steps = 0;
};

TEST_F(FrameChangesTest, KeptFrameMatchesAWholeFrameThroughTicksBlinksAndChanges) {
    const struct {
        int32_t dpi;
        float scale;
    } sizes[] = {{96, 1.0f}, {144, 2.0f}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.dpi);
        TearDown();
        SetUp();
        set_option(OPT_REMIND, 0);
        app->round_length_ms = 4 * 60000;  // a whole turn in 240 ticks
        start_frames(size.dpi, size.scale);
        paint_and_compare(at_ms(0), "idle");
        toggle_round(app, at_ms(0));
        paint_and_compare(at_ms(0), "started");
        // Every second for a while, then in strides that carry the arc's end
        // past every quarter of the dial.
        for (int64_t t = 1000; t <= 20000; t += 1000) paint_and_compare(at_ms(t), "tick");
        paint_and_compare(at_ms(20400), "within a second: the same frame");
        for (int64_t t = 27000; t < 240000; t += 7000) paint_and_compare(at_ms(t), "stride");
        toggle_round(app, at_ms(233500));
        paint_and_compare(at_ms(233500), "paused");
        for (int64_t t = 233750; t <= 236000; t += 250) paint_and_compare(at_ms(t), "blink");
        toggle_round(app, at_ms(236100));
        paint_and_compare(at_ms(236100), "resumed");
        app->settings.countup = 1;
        paint_and_compare(at_ms(237000), "counting up");
        paint_and_compare(at_ms(238000), "tick counting up");
        on_tick(app, at_ms(242200));
        paint_and_compare(at_ms(242200), "time's up");
        EXPECT_GT(partial_steps, 40);  // the ticks really took the short road
    }
}

TEST_F(FrameChangesTest, AnythingButTheTimeNeedsTheWholeFrame) {
    compute_layout(&app->layout, 96, 1.0f);
    add_project(7, u"Writing");
    toggle_round(app, at_ms(0));
    PaintSnapshot shown_now, next;
    gather_paint_snapshot(app, at_ms(5000), &shown_now);
    Rect regions[TICK_REGION_CAPACITY];
    gather_paint_snapshot(app, at_ms(5000), &next);
    EXPECT_EQ(tick_regions(&app->layout, &shown_now, &next, regions), 0);
    gather_paint_snapshot(app, at_ms(6000), &next);
    EXPECT_EQ(tick_regions(&app->layout, &shown_now, &next, regions), 2);

    struct Change {
        const char* what;
        void (*apply)(AppState* app);
    } changes[] = {
        {"project", [](AppState* a) { a->current_project_id = 7; }},
        {"list open", [](AppState* a) { a->list_open = 1; }},
        {"confirmation", [](AppState* a) { a->confirm_kind = CONFIRM_QUIT; }},
        {"count direction", [](AppState* a) { a->settings.countup = 1; }},
        {"Options tab", [](AppState* a) { a->tab = TAB_OPTIONS; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        AppState saved;
        memcpy(&saved, app, sizeof saved);
        c.apply(app);
        gather_paint_snapshot(app, at_ms(6000), &next);
        EXPECT_EQ(tick_regions(&app->layout, &shown_now, &next, regions), -1);
        memcpy(app, &saved, sizeof saved);
    }
}

}  // namespace

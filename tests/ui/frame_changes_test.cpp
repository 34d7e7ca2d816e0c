// A kept frame brought up to date through tick_regions has, after every
// tick, blink and change of state, the very pixels of a frame drawn whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/round_machine.h"
#include "support/tick_script.h"
#include "layout/layout.h"
#include "ui/frame_changes.h"
#include "ui/paint.h"

namespace {

// Keeps two frames side by side: one repaired only in the regions that tick_regions names, and one
// drawn whole at every paint as the reference. Each paint gathers a snapshot, updates the kept
// frame from the snapshot it last showed, draws the reference and compares every pixel. The
// snapshot and layout are then stored as the base of the next paint, so an error left in the kept
// frame stays visible to later comparisons. One test runs a script of ticks and changes through
// this, the other checks the region counts alone.
class FrameChangesTest : public EngineTest {
protected:
    // Frames of the client's size; the scratch canvas starts as stale garbage,
    // so that only the region's own pixels may count.
    void start_frames() {
        size_t size = (size_t)app->layout.client_width * (size_t)app->layout.client_height;
        kept.assign(size, 0);
        whole.assign(size, 0);
        scratch.assign(size, 0x12345678u);
    }
    Canvas canvas_of(std::vector<uint32_t>* pixels) {
        return Canvas{pixels->data(), app->layout.client_width, app->layout.client_height};
    }
    // One paint at `sample`: the kept frame through its regions, a second one
    // whole. Returns the regions drawn, -1 for the whole frame.
    int32_t paint_and_compare(ClockSample sample, const char* what) {
        // Covers the first paint and a changed client size. The zeroed kept frame is never
        // repaired in part, because in both cases the count below becomes -1.
        if (kept.size() != (size_t)app->layout.client_width * (size_t)app->layout.client_height) start_frames();
        PaintSnapshot next;
        gather_paint_snapshot(app, sample, &next);
        Canvas kept_canvas = canvas_of(&kept), scratch_canvas = canvas_of(&scratch), whole_canvas = canvas_of(&whole);
        Rect regions[TICK_REGION_CAPACITY];
        // Regions are only meaningful against a frame drawn earlier with the same layout. Without
        // one the count is -1 at once, and tick_regions is not asked.
        int32_t count =
            first || !same_layout(&drawn_with, &app->layout) ? -1 : tick_regions(&app->layout, &shown, &next, regions);
        if (count < 0) {
            render_frame_software(app, &next, &kept_canvas);
        } else {
            // Zero regions are a valid answer: the kept frame stays untouched and must still equal
            // the whole one.
            for (int32_t i = 0; i < count; i++)
                redraw_software_region(app, &next, &scratch_canvas, &kept_canvas, regions[i]);
        }
        render_frame_software(app, &next, &whole_canvas);
        size_t differing = 0, first_at = 0;
        for (size_t i = 0; i < kept.size(); i++) {
            // The counter rises only for differing pixels, and the test against 0 sees its value
            // before the increase, so first_at keeps the first of them.
            if (kept[i] != whole[i] && differing++ == 0) first_at = i;
        }
        EXPECT_EQ(differing, 0u) << what << " at " << sample.tick_ms - BASE_TICK_MS << " ms, first at x "
                                 << first_at % app->layout.client_width << " y " << first_at / app->layout.client_width;
        // Stored only after the drawing, which needed the previous snapshot to find the regions.
        shown = next;
        drawn_with = app->layout;
        first = false;
        return count;
    }
    // Compares raw bytes, so any difference at all, even in padding, leads to a whole frame and
    // never to a partial one.
    static bool same_layout(const Layout* a, const Layout* b) { return memcmp(a, b, sizeof *a) == 0; }

    std::vector<uint32_t> kept, whole, scratch;
    PaintSnapshot shown{};
    Layout drawn_with{};
    bool first = true;
};

TEST_F(FrameChangesTest, KeptFrameMatchesAWholeFrameThroughTicksBlinksAndChanges) {
    int32_t partial = run_tick_script(
        app, [&](ClockSample sample, const char* what) { return paint_and_compare(sample, what); },
        [&] {
            // Renews the engine fixture within a single test. The snapshot on record then belongs
            // to the old state, so the next paint has to be whole.
            TearDown();
            SetUp();
            first = true;
        });
    // If every paint were whole, the frames would match without a single region being tested.
    EXPECT_GT(partial, 40);  // the ticks really took the short road
}

TEST_F(FrameChangesTest, AnythingButTheTimeNeedsTheWholeFrame) {
    compute_layout(&app->layout, 96, 1.0f);
    add_project(7, u"Writing");
    toggle_round(app, at_ms(0));
    PaintSnapshot shown_now, next;
    gather_paint_snapshot(app, at_ms(5000), &shown_now);
    Rect regions[TICK_REGION_CAPACITY];
    gather_paint_snapshot(app, at_ms(5000), &next);
    // The same instant gives an identical snapshot and so no region; one second later, two regions
    // have to be drawn.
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
        // Every change starts from the same state. The copy is bytewise and pointers in it still
        // lead to the same data, so a change may only set plain fields, as those above do.
        memcpy(&saved, app, sizeof saved);
        c.apply(app);
        gather_paint_snapshot(app, at_ms(6000), &next);
        // Taken at 6000 ms, the instant that gave two regions above, so that the -1 comes from the
        // change and not from the time.
        EXPECT_EQ(tick_regions(&app->layout, &shown_now, &next, regions), -1);
        memcpy(app, &saved, sizeof saved);
    }
}

}  // namespace

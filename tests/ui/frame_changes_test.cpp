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
#include "text/wide_text.h"
#include "ui/frame_changes.h"
#include "ui/paint.h"

namespace {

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
        if (kept.size() != (size_t)app->layout.client_width * (size_t)app->layout.client_height) start_frames();
        PaintSnapshot next;
        gather_paint_snapshot(app, sample, &next);
        Canvas kept_canvas = canvas_of(&kept), scratch_canvas = canvas_of(&scratch), whole_canvas = canvas_of(&whole);
        Rect regions[TICK_REGION_CAPACITY];
        int32_t count = first || !same_layout(&drawn_with, &app->layout)
                            ? -1
                            : tick_regions(&app->layout, &shown, &next, nullptr, nullptr, regions);
        if (count < 0) {
            render_frame_software(app, &next, &kept_canvas);
        } else {
            for (int32_t i = 0; i < count; i++)
                redraw_software_region(app, &next, &scratch_canvas, &kept_canvas, regions[i]);
        }
        render_frame_software(app, &next, &whole_canvas);
        size_t differing = 0, first_at = 0;
        for (size_t i = 0; i < kept.size(); i++) {
            if (kept[i] != whole[i] && differing++ == 0) first_at = i;
        }
        EXPECT_EQ(differing, 0u) << what << " at " << sample.tick_ms - BASE_TICK_MS << " ms, first at x "
                                 << first_at % app->layout.client_width << " y " << first_at / app->layout.client_width;
        shown = next;
        drawn_with = app->layout;
        first = false;
        return count;
    }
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
    EXPECT_EQ(tick_regions(&app->layout, &shown_now, &next, nullptr, nullptr, regions), 0);
    gather_paint_snapshot(app, at_ms(6000), &next);
    EXPECT_EQ(tick_regions(&app->layout, &shown_now, &next, nullptr, nullptr, regions), 2);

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
        EXPECT_EQ(tick_regions(&app->layout, &shown_now, &next, nullptr, nullptr, regions), -1);
        memcpy(app, &saved, sizeof saved);
    }
}

// What a second of a Round changes, tab by tab: on the Timer tab the time
// and the arc (or the blink), with a list or box over them the whole frame;
// on the other tabs, which show no time, nothing at all.
TEST_F(FrameChangesTest, ATickChangesOnlyWhatTheTabShowsOfTheTime) {
    compute_layout(&app->layout, 96, 1.0f);
    enum Over {
        NOTHING,
        LIST,
        CONFIRMATION
    };
    const struct {
        int32_t tab;
        bool paused;  // paused at 3 s and seen half a second later, as the blink goes off
        Over over;
        int32_t regions;
    } cases[] = {
        {TAB_TIMER, false, NOTHING, 2},       {TAB_TIMER, true, NOTHING, 1},    {TAB_TIMER, false, LIST, -1},
        {TAB_TIMER, false, CONFIRMATION, -1}, {TAB_STATS, false, NOTHING, 0},   {TAB_STATS, true, NOTHING, 0},
        {TAB_STATS, false, LIST, 0},          {TAB_HISTORY, false, NOTHING, 0}, {TAB_HISTORY, true, NOTHING, 0},
        {TAB_OPTIONS, false, NOTHING, 0},     {TAB_OPTIONS, true, NOTHING, 0},  {TAB_OPTIONS, false, CONFIRMATION, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << (c.paused ? ", paused" : "") << ", over " << c.over);
        TearDown();
        SetUp();
        compute_layout(&app->layout, 96, 1.0f);
        app->tab = c.tab;
        toggle_round(app, at_ms(0));
        if (c.paused) toggle_round(app, at_ms(3000));
        if (c.over == LIST) {
            app->list_kind = c.tab == TAB_STATS ? LIST_REASSIGN : LIST_PROJECT;
            app->list_open = 1;
        }
        if (c.over == CONFIRMATION) app->confirm_kind = CONFIRM_QUIT;
        PaintSnapshot shown_then, now;
        gather_paint_snapshot(app, at_ms(3000), &shown_then);
        gather_paint_snapshot(app, at_ms(c.paused ? 3500 : 4000), &now);
        ASSERT_FALSE(memcmp(shown_then.time_text, now.time_text, sizeof now.time_text) == 0 &&
                     shown_then.time_visible == now.time_visible)
            << "the time must have moved";
        Rect regions[TICK_REGION_CAPACITY];
        EXPECT_EQ(tick_regions(&app->layout, &shown_then, &now, nullptr, nullptr, regions), c.regions);
    }
}

// Where the time text's ink is known, a tick draws only the columns of the
// characters that changed, on both sides, over the time rectangle's height.
TEST_F(FrameChangesTest, AChangedTimeTakesOnlyTheInkOfWhatChanged) {
    compute_layout(&app->layout, 96, 1.0f);
    const Rect time = app->layout.time_rect;
    // Five characters 20 pixels apart, ink 2 pixels past each 16-pixel cell.
    auto ink_at = [&](int32_t start, int32_t font_width, int32_t advance) {
        TimeTextInk ink = {1, font_width, advance, 5, {}, {}};
        for (int32_t i = 0; i < 5; i++) {
            ink.left[i] = start + 20 * i - 2;
            ink.right[i] = start + 20 * i + 18;
        }
        return ink;
    };
    const int32_t x = time.left + 10;
    const TimeTextInk plain = ink_at(x, 0, 100), narrowed = ink_at(x, 40, 100), wider = ink_at(x - 5, 0, 110),
                      unknown = {};
    const struct {
        const char* what;
        const char16_t *from, *to;
        int32_t from_visible, to_visible;
        const TimeTextInk *from_ink, *to_ink;
        int32_t left, right;  // the time region's columns; left == right: no time region
    } cases[] = {
        {"the last digit", u"24:59", u"24:58", 1, 1, &plain, &plain, x + 78, x + 98},
        {"three digits", u"25:00", u"24:59", 1, 1, &plain, &plain, x + 18, x + 98},
        {"the same digits, another font", u"24:59", u"24:58", 1, 1, &plain, &narrowed, x - 2, x + 98},
        {"another width", u"24:59", u"24:58", 1, 1, &plain, &wider, x - 7, x + 98},
        {"blinking off", u"24:59", u"24:59", 1, 0, &plain, &plain, x - 2, x + 98},
        {"blinking on and a digit", u"24:59", u"24:58", 0, 1, &plain, &plain, x - 2, x + 98},
        {"ink not measured", u"24:59", u"24:58", 1, 1, &plain, &unknown, time.left, time.right},
        {"hidden both times", u"24:59", u"24:58", 0, 0, &plain, &plain, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaintSnapshot from = {}, to = {};
        text_copy(from.time_text, TIME_TEXT_CAPACITY, c.from);
        text_copy(to.time_text, TIME_TEXT_CAPACITY, c.to);
        from.time_visible = c.from_visible;
        to.time_visible = c.to_visible;
        Rect regions[TICK_REGION_CAPACITY];
        int32_t count = tick_regions(&app->layout, &from, &to, c.from_ink, c.to_ink, regions);
        if (c.left == c.right) {
            EXPECT_EQ(count, 0);
            continue;
        }
        ASSERT_EQ(count, 1);
        EXPECT_EQ(regions[0].left, c.left);
        EXPECT_EQ(regions[0].right, c.right);
        EXPECT_EQ(regions[0].top, time.top);
        EXPECT_EQ(regions[0].bottom, time.bottom);
    }
    // Ink past the time rectangle is cut to it: the text is drawn clipped.
    TimeTextInk spilling = ink_at(time.left - 10, 0, 100);
    PaintSnapshot from = {}, to = {};
    text_copy(from.time_text, TIME_TEXT_CAPACITY, u"24:59");
    text_copy(to.time_text, TIME_TEXT_CAPACITY, u"34:59");
    from.time_visible = to.time_visible = 1;
    Rect regions[TICK_REGION_CAPACITY];
    ASSERT_EQ(tick_regions(&app->layout, &from, &to, &spilling, &spilling, regions), 1);
    EXPECT_EQ(regions[0].left, time.left);
    EXPECT_EQ(regions[0].right, time.left + 8);
}

}  // namespace

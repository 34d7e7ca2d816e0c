// The Timer frame painted through the real GDI path (memory DC, DIB section,
// text layer, blit) into a bitmap of our own: outside the text boxes every
// pixel is the software layer's, and text shows up inside its boxes; the
// focus ring of every control of every layer lies on its control's edges.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/text_file.h"
#include "platform/gdi_text_win32.h"
#include "engine/engine_fixture.h"
#include "engine/input_handlers.h"
#include "layout/layout.h"
#include "shell/paint_text_win32.h"
#include "shell/paint_win32.h"
#include "support/gdi_bitmap_win32.h"
#include "ui/focus_order.h"
#include "ui/hit_test.h"
#include "ui/paint.h"

namespace {

constexpr uint32_t RGB_MASK = 0x00FFFFFF;
constexpr uint32_t SENTINEL = 0x00FF00FF;  // no frame pixel has this colour

class PaintTextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        compute_layout(&app->layout, 96, 1.0f);
        layout = &app->layout;
        width = layout->client_width;
        height = layout->client_height;
    }

    // Paints the frame at `sample` into a fresh bitmap through paint_frame,
    // and the software layer alone into `software`.
    void paint(ClockSample sample) {
        OffscreenBitmap target;
        ASSERT_TRUE(make_offscreen_bitmap(nullptr, width, height, &target));
        std::fill(target.pixels, target.pixels + width * height, SENTINEL);
        paint_frame(target.dc, app, sample);
        shown = gdi_bitmap_pixels(&target);
        free_offscreen_bitmap(&target);

        PaintSnapshot snapshot;
        gather_paint_snapshot(app, sample, &snapshot);
        software.assign((size_t)width * height, 0);
        Canvas canvas = {software.data(), width, height};
        render_frame_software(app, &snapshot, &canvas);
    }

    bool changed(int32_t x, int32_t y) const {
        size_t i = (size_t)y * width + x;
        return ((shown[i] ^ software[i]) & RGB_MASK) != 0;
    }
    // Pixels of `box` that the text layer changed.
    int32_t changed_in(Rect box) const {
        int32_t count = 0;
        for (int32_t y = box.top; y < box.bottom; y++) {
            for (int32_t x = box.left; x < box.right; x++) count += changed(x, y) ? 1 : 0;
        }
        return count;
    }
    uint32_t shown_at(int32_t x, int32_t y) const { return shown[(size_t)y * width + x] & RGB_MASK; }
    Rect name_box() const {
        Rect pill = layout->project_rect;
        return Rect{pill.left + px_from_design(layout, 24), pill.top, pill.right - px_from_design(layout, 22),
                    pill.bottom};
    }
    // Runs of neighbouring columns of `box` in which the text layer drew.
    int32_t ink_runs(Rect box) const {
        int32_t runs = 0;
        bool in_run = false;
        for (int32_t x = box.left; x < box.right; x++) {
            bool ink = false;
            for (int32_t y = box.top; y < box.bottom && !ink; y++) ink = changed(x, y);
            if (ink && !in_run) runs++;
            in_run = ink;
        }
        return runs;
    }

    const Layout* layout = nullptr;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> shown, software;
};

TEST_F(PaintTextTest, SoftwareLayerSurvivesOutsideTheTextBoxes) {
    paint(at_ms(0));
    int32_t strip_bottom = layout->tab_rects[0].bottom;
    // The pill's drop-down mark is the software layer's: GDI draws nothing there.
    Rect text_boxes[] = {layout->time_rect, name_box()};
    int32_t outside_changes = 0;
    for (int32_t y = strip_bottom; y < height; y++) {
        for (int32_t x = 0; x < width; x++) {
            bool in_text = false;
            for (const Rect& box : text_boxes) in_text = in_text || rect_contains(box, x, y);
            if (!in_text && changed(x, y)) outside_changes++;
        }
    }
    EXPECT_EQ(outside_changes, 0);
    for (uint32_t pixel : shown) ASSERT_NE(pixel, SENTINEL);  // the blit covered everything
}

// The note of unsaved Rounds is the window's only sign of them: its letters
// are as tall as the body text's (the project's name), not a smaller face.
std::vector<std::pair<std::u16string, LONG>> g_text_heights;
void note_text_height(HDC dc, const char16_t* text, const RECT*, UINT) {
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    g_text_heights.emplace_back(text, metrics.tmHeight);
}

TEST_F(PaintTextTest, TheNoteOfUnsavedRoundsIsAsLargeAsTheBodyText) {
    app->pending.count = 1;
    app->pending.reason = FILE_ERROR_IN_USE;
    g_text_heights.clear();
    watch_text_drawing(note_text_height);
    paint(at_ms(0));
    watch_text_drawing(nullptr);
    LONG note = 0, body = 0;
    for (const auto& [text, text_height] : g_text_heights) {
        if (text == u"1 Round not saved") note = text_height;
        if (text == u"No project") body = text_height;
    }
    ASSERT_GT(body, 0);
    EXPECT_GE(note, body);
}

TEST_F(PaintTextTest, TextAppearsInItsBoxes) {
    add_project(4, u"Writing");
    app->current_project_id = 4;
    paint(at_ms(0));
    EXPECT_GT(changed_in(layout->time_rect), 200);
    EXPECT_GT(changed_in(name_box()), 20);
    for (int32_t i = 0; i < TAB_COUNT; i++) EXPECT_GT(changed_in(layout->tab_rects[i]), 20) << "tab " << i;

    // Strip: the separator under the tabs, the current tab's underline R(2) high.
    int32_t b = layout->tab_rects[0].bottom;
    int32_t underline = px_from_design(layout, 2);
    int32_t timer_mid = (layout->tab_rects[0].left + layout->tab_rects[0].right) / 2;
    int32_t stats_mid = (layout->tab_rects[1].left + layout->tab_rects[1].right) / 2;
    // DIB words read 0x00RRGGBB: the palette's own form, not a COLORREF.
    const uint32_t accent = COLOR_ACCENT & RGB_MASK;
    EXPECT_EQ(shown_at(timer_mid, b - 1), accent);
    EXPECT_EQ(shown_at(timer_mid, b - underline), accent);
    EXPECT_NE(shown_at(timer_mid, b - underline - 1), accent);
    EXPECT_EQ(shown_at(stats_mid, b - 1), COLOR_PANEL & RGB_MASK);
    EXPECT_EQ(shown_at(stats_mid, b - 2), COLOR_BG & RGB_MASK);
}

TEST_F(PaintTextTest, PausedTimeDisappearsInTheOffHalf) {
    app->round_state = ROUND_PAUSED;
    app->counted_ms = 60000;
    app->paused_tick_ms = BASE_TICK_MS;
    paint(at_ms(700));
    EXPECT_EQ(changed_in(layout->time_rect), 0);
    EXPECT_GT(changed_in(name_box()), 20);  // the pill's text stays
    paint(at_ms(1200));
    EXPECT_GT(changed_in(layout->time_rect), 200);
}

TEST_F(PaintTextTest, WideTimeTextIsNarrowedNotClipped) {
    // 12345678 minutes shows "1234567": far wider than time_rect at 96 DPI
    // in the 74 bold font, so every digit must still be there, side by side.
    app->round_length_ms = int64_t{12345678} * 60000;
    paint(at_ms(0));
    EXPECT_EQ(ink_runs(layout->time_rect), 7);
}

// Each layer in turn, and in it each control Tab reaches: with the ring
// shown, its colour lies on the middle of every edge of the rectangle
// focus_rect_of gives, as thick as focus_ring_edges says, and the pixels
// just outside and just inside are the frame's without the ring. The list's
// rename and delete cells are also where a click presses them.
TEST_F(PaintTextTest, TheFocusRingLiesOnEveryEdgeOfEachControl) {
    use_data_folder();
    add_project(1, u"Writing");
    add_project(2, u"Reading");
    ASSERT_TRUE(write_file_bytes(folder.file("rounds.csv"),
                                 "start,end,seconds,project_id\n"
                                 "2024-05-01T09:00:00,2024-05-01T09:25:00,1500,1\n"));
    const uint32_t ring = COLOR_TEXT & RGB_MASK;
    const int32_t t = std::max(1, px_from_design(layout, 2));
    struct Layer {
        const char* name;
        int32_t tab;
        bool list;
        int32_t confirm;
    } layers[] = {
        {"Timer", TAB_TIMER, false, CONFIRM_NONE},
        {"Stats, a custom range and a project's Rounds", TAB_STATS, false, CONFIRM_NONE},
        {"Options", TAB_OPTIONS, false, CONFIRM_NONE},
        {"the project list", TAB_TIMER, true, CONFIRM_NONE},
        {"the confirmation box", TAB_TIMER, false, CONFIRM_QUIT},
    };
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        switch_tab(app, at_ms(0), layer.tab);
        if (layer.tab == TAB_STATS) {
            compute_custom_range_stats(1);
            ASSERT_EQ(app->stats.round_row_count, 1);
        }
        if (layer.list) open_list(app, LIST_PROJECT);
        app->confirm_kind = layer.confirm;
        int32_t order[FOCUS_ORDER_CAPACITY];
        int32_t count = focus_order(app, order);
        ASSERT_GT(count, 0);
        for (int32_t k = 0; k < count; k++) {
            int32_t id = order[k];
            SCOPED_TRACE(id);
            Rect r;
            ASSERT_TRUE(focus_rect_of(app, id, &r));
            app->focus_control = id;
            app->focus_ring = 0;
            paint(at_ms(0));
            const std::vector<uint32_t> plain = shown;
            app->focus_ring = 1;
            paint(at_ms(0));
            auto plain_at = [&](int32_t x, int32_t y) { return plain[(size_t)y * width + x] & RGB_MASK; };
            int32_t mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
            struct Edge {
                int32_t x, y;    // the ring's outermost pixel at the edge's middle
                int32_t dx, dy;  // one pixel inwards
            } edges[] = {{mx, r.top, 0, 1}, {mx, r.bottom - 1, 0, -1}, {r.left, my, 1, 0}, {r.right - 1, my, -1, 0}};
            for (const Edge& e : edges) {
                SCOPED_TRACE(testing::Message() << "edge at " << e.x << "," << e.y);
                EXPECT_EQ(shown_at(e.x, e.y), ring);
                EXPECT_EQ(shown_at(e.x + (t - 1) * e.dx, e.y + (t - 1) * e.dy), ring);
                int32_t ix = e.x + t * e.dx, iy = e.y + t * e.dy;
                EXPECT_EQ(shown_at(ix, iy), plain_at(ix, iy)) << "just inside";
                int32_t ox = e.x - e.dx, oy = e.y - e.dy;
                if (ox >= 0 && ox < width && oy >= 0 && oy < height) {
                    EXPECT_EQ(shown_at(ox, oy), plain_at(ox, oy)) << "just outside";
                }
                if (in_control_family(id, CTL_LIST_RENAME) || in_control_family(id, CTL_LIST_DELETE)) {
                    EXPECT_EQ(hit_test(app, e.x, e.y), id);
                    EXPECT_NE(hit_test(app, ox, oy), id);
                }
            }
        }
        app->list_open = 0;
    }
}

}  // namespace

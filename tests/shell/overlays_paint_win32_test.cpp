// The overlays painted through the real GDI path (paint_frame into a bitmap
// of our own): the list covers the tab's text under it and shows its own
// texts, the edit frame covers its row, and the confirmation box shows its
// texts on its panel and buttons.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine_fixture.h"
#include "layout/layout.h"
#include "shell/paint_win32.h"
#include "support/gdi_bitmap_win32.h"
#include "ui/overlays_paint.h"
#include "ui/paint.h"

namespace {

constexpr uint32_t RGB_MASK = 0x00FFFFFF;

class OverlaysGdi : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        compute_layout(&app->layout, 96, 1.0f);
        layout = &app->layout;
        add_project(4, u"Deep work");
        add_project(5, u"Writing");
        app->current_project_id = 4;
    }

    void paint() {
        OffscreenBitmap target;
        ASSERT_TRUE(make_offscreen_bitmap(nullptr, layout->client_width, layout->client_height, &target));
        paint_frame(target.dc, app, at_ms(0));
        shown = gdi_bitmap_pixels(&target);
        free_offscreen_bitmap(&target);
    }

    uint32_t at(int32_t x, int32_t y) const {
        return shown[(size_t)y * (size_t)layout->client_width + (size_t)x] & RGB_MASK;
    }
    // Pixels of `box` that are not `color`, leaving out the `holes`.
    int32_t others_in(Rect box, Color color, const std::vector<Rect>& holes = {}) const {
        int32_t count = 0;
        for (int32_t y = box.top; y < box.bottom; y++) {
            for (int32_t x = box.left; x < box.right; x++) {
                bool in_hole = false;
                for (const Rect& hole : holes) in_hole = in_hole || rect_contains(hole, x, y);
                if (!in_hole && at(x, y) != (color & RGB_MASK)) count++;
            }
        }
        return count;
    }
    std::vector<OverlayOp> ops() const {
        PaintSnapshot snapshot;
        gather_paint_snapshot(app, at_ms(0), &snapshot);
        std::vector<OverlayOp> list(OVERLAY_OP_CAPACITY);
        list.resize((size_t)overlay_ops(layout, &snapshot.overlays, list.data()));
        return list;
    }

    const Layout* layout = nullptr;
    std::vector<uint32_t> shown;
};

TEST_F(OverlaysGdi, ListCoversTheTabTextAndItsEditedRow) {
    // The project list lies over the big time text, which the text layer
    // draws before the overlays.
    app->list_open = 1;
    app->list_kind = LIST_PROJECT;
    app->list_hover = 2;  // "Writing": rename and delete cells there
    paint();
    std::vector<OverlayOp> list = ops();
    ASSERT_EQ(list.size(), 1u + 4 * 2 + 2);
    // Each row: its fill everywhere but in its text boxes (name, glyphs),
    // and the name's text inside its box.
    for (size_t i = 1; i < list.size(); i++) {
        if (list[i].kind != OVERLAY_FILL) continue;
        std::vector<Rect> texts;
        for (size_t j = i + 1; j < list.size() && list[j].kind != OVERLAY_FILL; j++) {
            texts.push_back(list[j].rect);
            // A mark is inked in its cell over the row's colour.
            if (list[j].kind == OVERLAY_MARK) {
                EXPECT_GT(others_in(list[j].rect, list[j].back), 5) << "mark " << j;
            }
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(others_in(list[i].rect, list[i].color, texts), 0) << "row fill " << i;
        EXPECT_GT(others_in(texts.back(), list[i].color), 10) << "row text " << i;
    }
    EXPECT_EQ(at(list[0].rect.left, list[0].rect.top), COLOR_LINE & RGB_MASK);

    app->edit_kind = EDIT_RENAME_PROJECT;
    app->edit_row = 1;
    app->edit_invalid = 1;
    paint();
    list = ops();
    const OverlayOp& frame = list[list.size() - 2];
    const OverlayOp& field = list[list.size() - 1];
    EXPECT_EQ(others_in(field.rect, COLOR_BG), 0) << "the row's text shows through the field";
    EXPECT_EQ(others_in(frame.rect, COLOR_ERROR, {field.rect}), 0);
}

TEST_F(OverlaysGdi, ConfirmationBoxShowsItsTexts) {
    app->confirm_kind = CONFIRM_DELETE_PROJECT;
    app->delete_project_id = 4;
    paint();
    std::vector<OverlayOp> list = ops();
    ASSERT_EQ(list.size(), 8u);
    Rect box = list[1].rect, title = list[2].rect, body = list[3].rect;
    Rect ok = list[4].rect, cancel = list[5].rect;
    EXPECT_EQ(at(box.left - 1, box.top - 1), COLOR_LINE & RGB_MASK);
    EXPECT_GT(others_in(title, COLOR_PANEL), 20);
    EXPECT_GT(others_in(body, COLOR_PANEL), 40);
    EXPECT_GT(others_in(ok, COLOR_ACCENT), 10);
    EXPECT_GT(others_in(cancel, COLOR_LINE), 10);
    EXPECT_EQ(at(ok.left, ok.top), COLOR_ACCENT & RGB_MASK);
    EXPECT_EQ(at(cancel.right - 1, cancel.bottom - 1), COLOR_LINE & RGB_MASK);
    // Between the texts and the buttons the panel is bare.
    EXPECT_EQ(others_in({box.left, ok.bottom, box.right, box.bottom}, COLOR_PANEL), 0);
    EXPECT_EQ(others_in({box.left, box.top, title.left, ok.top}, COLOR_PANEL), 0);
}

}  // namespace

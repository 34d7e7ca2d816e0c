// Popup geometry at several DPIs, with expected pixels written out by hand
// for 96 and 144 DPI and computed for an odd DPI where truncation shows, and
// the clicks that do and do not reach a button.
#include <gtest/gtest.h>

#include "state/app_state.h"
#include "text/wide_text.h"
#include "ui/popup_layout.h"

namespace {

PopupText popup_text(const char16_t* button1, const char16_t* button2) {
    PopupText text;
    text_copy(text.title, POPUP_TITLE_CAPACITY, u"Time's up!");
    text_copy(text.body, POPUP_BODY_CAPACITY, u"25 min on Writing. Take a short break.");
    text_copy(text.button1, POPUP_BUTTON_CAPACITY, button1);
    text_copy(text.button2, POPUP_BUTTON_CAPACITY, button2);
    return text;
}

void expect_rect(Rect actual, Rect expected, const char* what) {
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

struct LayoutCase {
    int32_t dpi;
    bool buttons;
    int32_t width, height;
    Rect title, body, button1, button2, keys;
};

// 120 DPI: 12 * 120 = 1440, +48 = 1488, / 96 = 15.5 -> 15 (truncated, not rounded).
const LayoutCase LAYOUT_CASES[] = {
    {96,
     true,
     300,
     138,
     {12, 10, 288, 36},
     {12, 38, 288, 70},
     {12, 76, 146, 108},
     {154, 76, 288, 108},
     {12, 112, 288, 130}},
    {96, false, 300, 82, {12, 10, 288, 36}, {12, 38, 288, 70}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {144,
     true,
     450,
     207,
     {18, 15, 432, 54},
     {18, 57, 432, 105},
     {18, 114, 219, 162},
     {231, 114, 432, 162},
     {18, 168, 432, 195}},
    {144, false, 450, 123, {18, 15, 432, 54}, {18, 57, 432, 105}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {120,
     true,
     375,
     173,
     {15, 13, 360, 45},
     {15, 48, 360, 88},
     {15, 95, 183, 135},
     {193, 95, 360, 135},
     {15, 140, 360, 163}},
};

TEST(PopupLayout, RectanglesFollowTheDpiAndTheButtons) {
    for (const LayoutCase& c : LAYOUT_CASES) {
        PopupText text = c.buttons ? popup_text(u"Continue", u"Stop") : popup_text(u"", u"");
        PopupLayout layout = layout_popup(c.dpi, &text);
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, buttons " << c.buttons);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        expect_rect(layout.title_rect, c.title, "title");
        expect_rect(layout.body_rect, c.body, "body");
        expect_rect(layout.button1_rect, c.button1, "button1");
        expect_rect(layout.button2_rect, c.button2, "button2");
        expect_rect(layout.keys_rect, c.keys, "keys");
        // Whatever is last keeps a margin below it.
        int32_t last = c.buttons ? layout.keys_rect.bottom : layout.body_rect.bottom;
        EXPECT_GE(layout.height - last, popup_px(c.dpi, 8)) << "bottom margin";
    }
}

TEST(PopupLayout, OnlyTheFirstCaptionDecidesWhetherThereAreButtons) {
    PopupText second_only = popup_text(u"", u"Stop");
    EXPECT_EQ(layout_popup(96, &second_only).height, 82);
    PopupText first_only = popup_text(u"Start", u"");
    EXPECT_EQ(layout_popup(96, &first_only).height, 138);
}

TEST(PopupLayout, ClicksReachOnlyTheButtons) {
    PopupText with = popup_text(u"Continue", u"Stop");
    PopupLayout layout = layout_popup(96, &with);
    struct Click {
        int32_t x, y, command;
    } clicks[] = {
        {12, 76, CMD_NOTICE_PRIMARY},    // first pixel of button 1
        {145, 107, CMD_NOTICE_PRIMARY},  // last pixel of button 1
        {146, 90, 0},                    // the 8-pixel gap between the buttons
        {153, 90, 0},
        {154, 76, CMD_NOTICE_SECONDARY},  // first pixel of button 2
        {287, 107, CMD_NOTICE_SECONDARY},
        {288, 90, 0},  // right of button 2
        {50, 108, 0},  // below the buttons
        {50, 75, 0},   // above them, in the body's margin
        {20, 20, 0},   // the title
        {-1, 80, 0},
    };
    for (const Click& click : clicks)
        EXPECT_EQ(popup_command_at(&layout, click.x, click.y), click.command) << click.x << "," << click.y;

    PopupText without = popup_text(u"", u"");
    PopupLayout bare = layout_popup(96, &without);
    for (int32_t y = 0; y < bare.height; y += 4)
        for (int32_t x = 0; x < bare.width; x += 4) ASSERT_EQ(popup_command_at(&bare, x, y), 0) << x << "," << y;
}

TEST(PopupLayout, SitsInTheCornerOfItsMonitorWithThatMonitorsMargin) {
    // Size and margin both follow the DPI of the monitor the popup is shown
    // on, wherever that monitor lies on the desktop.
    PopupText text = popup_text(u"Continue", u"Stop");
    struct PositionCase {
        const char* monitor;
        Rect work;
        int32_t dpi, x, y;
    } cases[] = {
        {"primary, taskbar at the bottom", {0, 0, 1920, 1040}, 96, 1920 - 12 - 300, 1040 - 12 - 138},
        {"primary at 150%", {0, 0, 1920, 1040}, 144, 1920 - 18 - 450, 1040 - 18 - 207},
        {"right of the primary at 150%", {1920, 0, 3840, 1040}, 144, 3840 - 18 - 450, 1040 - 18 - 207},
        {"left of the primary at 200%", {-2560, -400, 0, 1040}, 192, -24 - 600, 1040 - 24 - 276},
        {"taskbar on the left and top", {60, 40, 1920, 1080}, 96, 1920 - 12 - 300, 1080 - 12 - 138},
    };
    for (const PositionCase& c : cases) {
        PopupLayout layout = layout_popup(c.dpi, &text);
        EXPECT_EQ(layout.dpi, c.dpi);
        int32_t x = -1, y = -1;
        popup_position(c.work, &layout, &x, &y);
        EXPECT_EQ(x, c.x) << c.monitor;
        EXPECT_EQ(y, c.y) << c.monitor;
    }
}

}  // namespace

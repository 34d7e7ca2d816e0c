// Pixel geometry for several DPIs and scales. Design values are written in
// tenths of a design unit and their pixels computed here in exact integer
// arithmetic, so a wrong design value, a sum rounded in two pieces or a
// field filled from the wrong source shows at some DPI.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>

#include "data/option_table.h"
#include "layout/layout.h"

namespace {

struct Config {
    int32_t dpi;
    int32_t scale;  // 1 or 2: exact, so the oracle below is exact too
};

const Config CONFIGS[] = {{96, 1}, {128, 1}, {144, 1}, {96, 2}, {144, 2}};

// (int)(v * dpi * 0.75 / 96 * scale + 0.5) for v = tenths / 10, exactly.
int32_t expected_px(const Config& c, int32_t tenths) {
    int64_t num = (int64_t)tenths * c.dpi * 3 * c.scale;  // over 3840
    return (int32_t)((2 * num + 3840) / 7680);
}

Rect expected_rect(const Config& c, const int32_t (&tenths)[4]) {
    return Rect{expected_px(c, tenths[0]), expected_px(c, tenths[1]), expected_px(c, tenths[2]),
                expected_px(c, tenths[3])};
}

Layout layout_for(const Config& c) {
    Layout layout;
    std::memset(&layout, 0x5A, sizeof layout);  // every field must be written
    compute_layout(&layout, c.dpi, (float)c.scale);
    return layout;
}

void expect_rect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

struct RectCase {
    const char* name;
    Rect Layout::*field;
    int32_t tenths[4];
};

const RectCase RECT_CASES[] = {
    {"start_button", &Layout::start_button, {181, 3004, 751, 3574}},
    {"finish_button", &Layout::finish_button, {2839, 3004, 3409, 3574}},
    {"grip_rect", &Layout::grip_rect, {3470, 3630, 3590, 3750}},
    {"project_rect", &Layout::project_rect, {1045, 1420, 2545, 1670}},
    {"time_rect", &Layout::time_rect, {975, 1750, 2615, 2490}},
    {"count_arrow_rect", &Layout::count_arrow_rect, {1725, 2550, 1865, 2671}},
    {"confirm_rect", &Layout::confirm_rect, {300, 1100, 3290, 2700}},
    {"confirm_ok_rect", &Layout::confirm_ok_rect, {460, 2200, 1720, 2560}},
    {"confirm_cancel_rect", &Layout::confirm_cancel_rect, {1870, 2200, 3130, 2560}},
    {"period_label_rect", &Layout::period_label_rect, {140, 420, 700, 680}},
    {"period_rect", &Layout::period_rect, {700, 420, 3450, 680}},
    {"from_label_rect", &Layout::from_label_rect, {140, 740, 560, 1000}},
    {"from_rect", &Layout::from_rect, {560, 740, 1620, 1000}},
    {"to_label_rect", &Layout::to_label_rect, {1700, 740, 1920, 1000}},
    {"to_rect", &Layout::to_rect, {1920, 740, 2980, 1000}},
    {"table_header_rect", &Layout::table_header_rect, {0, 1060, 3590, 1280}},
    {"table_total_rect", &Layout::table_total_rect, {0, 3260, 3590, 3520}},
};

struct MetricCase {
    const char* name;
    int32_t Layout::*field;
    int32_t tenths;
};

const MetricCase METRIC_CASES[] = {
    {"client_width", &Layout::client_width, 3590},
    {"client_height", &Layout::client_height, 3750},
    {"table_top", &Layout::table_top, 1300},
    {"table_row_height", &Layout::table_row_height, 240},
    {"name_x", &Layout::name_x, 140},
    {"time_x", &Layout::time_x, 2620},
    {"time_right", &Layout::time_right, 3450},
    {"date_x", &Layout::date_x, 1780},
    {"row_indent", &Layout::row_indent, 140},
    {"list_row_height", &Layout::list_row_height, 280},
    {"list_action_width", &Layout::list_action_width, 240},
};

// Per option row: row, value, minus, plus and hint rectangles in tenths;
// all-zero minus and plus mean "not there" (zero pixels too). One case a
// row of the option table: a new option does not compile without its own.
struct OptionCase {
    int32_t kind;
    int32_t rects[5][4];
};

const OptionCase OPTION_CASES[] = {
    {OPTION_NUMBER,
     {{140, 460, 2000, 720},
      {2290, 460, 3450, 720},
      {2290, 460, 2610, 720},
      {3130, 460, 3450, 720},
      {140, 780, 3450, 1000}}},
    {OPTION_TOGGLE,
     {{140, 1120, 3450, 1380}, {140, 1170, 300, 1330}, {0, 0, 0, 0}, {0, 0, 0, 0}, {140, 1440, 3450, 1440}}},
    {OPTION_NUMBER,
     {{140, 1480, 2000, 1740},
      {2290, 1480, 3450, 1740},
      {2290, 1480, 2610, 1740},
      {3130, 1480, 3450, 1740},
      {140, 1800, 3450, 2220}}},
    {OPTION_TOGGLE,
     {{140, 2340, 3450, 2600}, {140, 2390, 300, 2550}, {0, 0, 0, 0}, {0, 0, 0, 0}, {140, 2660, 3450, 2660}}},
    {OPTION_TOGGLE,
     {{140, 2700, 3450, 2960}, {140, 2750, 300, 2910}, {0, 0, 0, 0}, {0, 0, 0, 0}, {140, 3020, 3450, 3020}}},
    {OPTION_SHORTCUT,
     {{140, 3060, 1600, 3320}, {1650, 3060, 3450, 3320}, {0, 0, 0, 0}, {0, 0, 0, 0}, {140, 3380, 3450, 3660}}},
};
static_assert(std::size(OPTION_CASES) == OPTION_COUNT, "a case for every option row");

TEST(ComputeLayout, EveryFieldAtEveryConfig) {
    for (const Config& c : CONFIGS) {
        SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << " scale " << c.scale);
        Layout layout = layout_for(c);
        EXPECT_EQ(layout.dpi, c.dpi);
        EXPECT_EQ(layout.scale, (float)c.scale);
        EXPECT_EQ(layout.unit, (float)c.dpi * 0.75f / 96.0f * (float)c.scale);
        for (const RectCase& rc : RECT_CASES) {
            expect_rect(layout.*rc.field, expected_rect(c, rc.tenths), rc.name);
        }
        for (const MetricCase& mc : METRIC_CASES) {
            EXPECT_EQ(layout.*mc.field, expected_px(c, mc.tenths)) << mc.name;
        }
        Rect* option_fields[5] = {layout.option_row_rects, layout.option_value_rects, layout.option_minus_rects,
                                  layout.option_plus_rects, layout.option_hint_rects};
        const char* option_names[5] = {"row", "value", "minus", "plus", "hint"};
        for (int32_t row = 0; row < OPTION_COUNT; row++) {
            ASSERT_EQ(option_table[row].kind, OPTION_CASES[row].kind) << "option row " << row;
            for (int32_t k = 0; k < 5; k++) {
                SCOPED_TRACE(testing::Message() << "option row " << row);
                expect_rect(option_fields[k][row], expected_rect(c, OPTION_CASES[row].rects[k]), option_names[k]);
            }
        }
        EXPECT_EQ(layout.dial_cx, (float)layout.client_width * 0.5f);
        EXPECT_FLOAT_EQ(layout.dial_cy, 196.0f * layout.unit);
        EXPECT_FLOAT_EQ(layout.dial_radius, 130.0f * layout.unit);
        EXPECT_FLOAT_EQ(layout.ring_thickness, 19.0f * layout.unit);
    }
}

// The quarters of the width are not whole design units; each edge is
// rounded from the exact quarter.
TEST(ComputeLayout, TabEdges) {
    struct {
        Config config;
        int32_t edges[LAYOUT_TAB_COUNT + 1];
        int32_t bottom;
    } cases[] = {
        {{96, 1}, {0, 67, 135, 202, 269}, 26},
        {{128, 1}, {0, 90, 180, 269, 359}, 34},
        {{144, 1}, {0, 101, 202, 303, 404}, 38},
        {{96, 2}, {0, 135, 269, 404, 539}, 51},
    };
    for (const auto& tc : cases) {
        Layout layout = layout_for(tc.config);
        for (int32_t i = 0; i < LAYOUT_TAB_COUNT; i++) {
            SCOPED_TRACE(testing::Message() << "dpi " << tc.config.dpi << " scale " << tc.config.scale << " tab " << i);
            expect_rect(layout.tab_rects[i], Rect{tc.edges[i], 0, tc.edges[i + 1], tc.bottom}, "tab");
        }
    }
}

// Known values, independent of the oracle above.
TEST(ComputeLayout, ReferencePoints) {
    Layout at96 = layout_for({96, 1});
    EXPECT_EQ(at96.unit, 0.75f);
    EXPECT_EQ(at96.client_width, 269);
    EXPECT_EQ(at96.client_height, 281);
    expect_rect(at96.grip_rect, Rect{260, 272, 269, 281}, "grip at 96");
    // R(46 + 26) = 54, where R(46) + R(26) would give 55.
    EXPECT_EQ(at96.option_row_rects[0].bottom, 54);

    Layout at128 = layout_for({128, 1});
    expect_rect(at128.start_button, Rect{18, 300, 75, 357}, "start at 128");
    expect_rect(at128.count_arrow_rect, Rect{173, 255, 187, 267}, "count arrow at 128");

    Layout at144 = layout_for({144, 1});
    EXPECT_EQ(at144.client_width, 404);
    EXPECT_EQ(at144.client_height, 422);

    Layout at96x2 = layout_for({96, 2});
    EXPECT_EQ(at96x2.client_width, 539);
    EXPECT_EQ(at96x2.client_height, 563);
}

TEST(ComputeLayout, ScaleIsClamped) {
    struct {
        float requested;
        float stored;
    } cases[] = {{0.5f, 1.0f}, {0.0f, 1.0f}, {-3.0f, 1.0f},    {1.5f, 1.5f},
                 {2.0f, 2.0f}, {3.0f, 2.0f}, {INFINITY, 2.0f}, {NAN, 1.0f}};
    for (const auto& tc : cases) {
        Layout layout;
        compute_layout(&layout, 96, tc.requested);
        EXPECT_EQ(layout.scale, tc.stored) << tc.requested;
        EXPECT_EQ(layout.unit, 0.75f * tc.stored) << tc.requested;
    }
}

TEST(RescaleToClient, TakesTheRealSize) {
    Layout layout;
    compute_layout(&layout, 96, 1.0f);
    rescale_to_client(&layout, 404, 422);
    EXPECT_EQ(layout.scale, 404.0f / 269.0f);
    EXPECT_EQ(layout.client_width, 404);
    EXPECT_EQ(layout.client_height, 422);
    EXPECT_EQ(layout.grip_rect.right, 404);
    EXPECT_EQ(layout.grip_rect.bottom, 422);
    Layout fresh;
    compute_layout(&fresh, 96, 404.0f / 269.0f);
    EXPECT_EQ(layout.grip_rect.left, fresh.grip_rect.left);
    EXPECT_EQ(layout.dial_cx, (float)fresh.client_width * 0.5f);  // not moved by the real width

    // Wider than twice the base: the scale stops at 2.0, the size is still real.
    rescale_to_client(&layout, 700, 300);
    EXPECT_EQ(layout.scale, 2.0f);
    EXPECT_EQ(layout.client_width, 700);
    EXPECT_EQ(layout.grip_rect.bottom, 300);
}

TEST(RescaleToClient, EmptyClientLeavesLayout) {
    const int32_t sizes[][2] = {{0, 300}, {300, 0}, {-5, 300}, {300, -1}};
    for (const auto& size : sizes) {
        Layout layout;
        compute_layout(&layout, 144, 1.5f);
        Layout before = layout;
        rescale_to_client(&layout, size[0], size[1]);
        EXPECT_EQ(std::memcmp(&layout, &before, sizeof layout), 0) << size[0] << "x" << size[1];
    }
    // No DPI yet: there is no scale-1.0 size to scale against.
    Layout none{};
    rescale_to_client(&none, 404, 422);
    EXPECT_EQ(none.client_width, 0);
    EXPECT_EQ(none.scale, 0.0f);
}

TEST(ScaleForDrag, FollowsTheFartherDirection) {
    // At 96 DPI the base client size is 269 x 281; the press was on the grip
    // at (265, 277) of a 269 x 281 client area.
    struct {
        int32_t x, y;
        float expected;
    } cases[] = {
        {265, 277, 1.0f},                        // no movement
        {265 + 269, 277, 2.0f},                  // twice as wide
        {265 + 100, 277 + 20, 369.0f / 269.0f},  // width ratio is the larger
        {265 + 10, 277 + 100, 381.0f / 281.0f},  // height ratio is the larger
        {100, 100, 1.0f},                        // shrinking below scale 1.0
        {2000, 277, 2.0f},                       // beyond 2.0
    };
    Layout layout;
    compute_layout(&layout, 96, 1.0f);
    for (const auto& tc : cases) {
        EXPECT_FLOAT_EQ(scale_for_drag(&layout, tc.x, tc.y, 265, 277, 269, 281), tc.expected) << tc.x << "," << tc.y;
    }
    // The base is the scale-1.0 size, whatever the layout's current scale.
    compute_layout(&layout, 96, 1.5f);
    EXPECT_FLOAT_EQ(scale_for_drag(&layout, 400, 420, 400, 420, 404, 422), 404.0f / 269.0f);
}

TEST(ClientSizeForScale, AtTheLayoutsDpi) {
    Layout layout;
    compute_layout(&layout, 144, 2.0f);
    int32_t width = 0, height = 0;
    client_size_for_scale(&layout, 1.0f, &width, &height);
    EXPECT_EQ(width, 404);
    EXPECT_EQ(height, 422);
    client_size_for_scale(&layout, 5.0f, &width, &height);  // clamped to 2.0
    EXPECT_EQ(width, 808);
    EXPECT_EQ(height, 844);
}

TEST(ControlIndex, FamiliesOfTwenty) {
    const int32_t cases[][2] = {{0, 0},   {13, 0},  {100, 0}, {105, 5}, {119, 19}, {125, 5},
                                {145, 5}, {165, 5}, {187, 7}, {227, 7}, {247, 7}};
    for (const auto& tc : cases) EXPECT_EQ(control_index(tc[0]), tc[1]) << tc[0];
}

// The History tab's views and bars by their ids, at both ends of each family.
TEST(ControlIndex, HistoryViewsAndBars) {
    const struct {
        int32_t id, view, bar;
    } cases[] = {
        {CTL_TAB_HISTORY, -1, -1},      {CTL_HISTORY_VIEW, 0, -1},      {CTL_HISTORY_VIEW + 2, 2, -1},
        {CTL_HISTORY_PREVIOUS, -1, -1}, {CTL_HISTORY_BAR - 1, -1, -1},  {CTL_HISTORY_BAR, -1, 0},
        {CTL_HISTORY_BAR + 30, -1, 30}, {CTL_HISTORY_BAR + 31, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(history_view_of_control(c.id), c.view) << c.id;
        EXPECT_EQ(history_bar_of_control(c.id), c.bar) << c.id;
    }
}

// At 128 DPI a pixel is one design unit, so these read as design values.
TEST(ListRect, PlacesEachKind) {
    Layout layout;
    compute_layout(&layout, 128, 1.0f);
    struct {
        int32_t kind, visible;
        Rect expected;
    } cases[] = {
        {0, 3, {92, 169, 268, 253}},      // under the project pill
        {1, 6, {70, 70, 345, 238}},       // under the period selector
        {2, 6, {184, 70, 345, 238}},      // under the History filter
        {3 + 0, 6, {18, 156, 194, 324}},  // below Stats line 0
        {3 + 7, 6, {18, 128, 194, 296}},  // last line: above, it would leave the window
        {3 + 0, 12, {18, 39, 194, 375}},  // fits neither: against the bottom edge
        {0, 0, {92, 169, 268, 169}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << tc.kind << " visible " << tc.visible);
        expect_rect(list_rect(&layout, tc.kind, tc.visible), tc.expected, "list");
    }
    expect_rect(list_row_rect(&layout, 1, 6, 2), Rect{70, 126, 345, 154}, "period row 2");
    expect_rect(list_row_rect(&layout, 3 + 7, 6, 5), Rect{18, 268, 194, 296}, "reassign row 5");
}

TEST(ListRect, ReassignFollowsTheRealClientHeight) {
    // A shorter real client area than the computed one moves the list above.
    Layout layout;
    compute_layout(&layout, 128, 1.0f);
    expect_rect(list_rect(&layout, 3 + 4, 3), Rect{18, 252, 194, 336}, "fits the computed height");
    layout.client_height = 300;
    expect_rect(list_rect(&layout, 3 + 4, 3), Rect{18, 140, 194, 224}, "above the line");
}

TEST(EditRect, InsetsTheField) {
    Layout layout;
    compute_layout(&layout, 96, 1.0f);
    // from_rect at 96 DPI is 42, 56, 122, 75; R(10) = 8, R(8) = 6, the gap 2.
    expect_rect(layout.from_rect, Rect{42, 56, 122, 75}, "from_rect");
    expect_rect(edit_rect(&layout, layout.from_rect, true), Rect{50, 58, 116, 73}, "inset");
    expect_rect(edit_rect(&layout, layout.from_rect, false), Rect{50, 56, 116, 75}, "flat");
}

}  // namespace

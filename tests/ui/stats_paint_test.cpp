// The Stats tab's snapshot from a hand-built model (project lines, Round lines
// of an expanded project, scrolling, periods and the custom range), the
// scroll thumb's rectangle, and the chevrons' pixels at 96 and 144 DPI.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/local_time.h"
#include "data/stats_model.h"
#include "state/app_state.h"
#include "tab_paint_probe.h"
#include "text/wide_text.h"
#include "ui/paint.h"
#include "ui/stats_paint.h"

namespace {

// Writing (expanded, two Rounds, the later first), No project, Reading.
StatsRow ROWS[3] = {
    {u"Writing", 7325, 3},
    {u"No project", 3600, 0},
    {u"Reading", 42, 5},
};
StatsRoundRow ROUNDS[2] = {
    {local_seconds_from_calendar(2024, 12, 31, 23, 59, 59), 0, 5825, 3, 4},
    {local_seconds_from_calendar(2024, 3, 7, 9, 5, 0), 0, 1500, 3, 2},
};
int32_t EXPANDED[1] = {3};

struct Line {
    int32_t is_round;
    int32_t expanded;
    const char16_t* name;
    const char16_t* time;
    const char16_t* date;
};

const Line ALL_LINES[5] = {
    {0, 1, u"Writing", u"2:02:05", u""},
    {1, 0, u"Writing", u"1:37:05", u"12-31 23:59"},
    {1, 0, u"Writing", u"0:25:00", u"03-07 09:05"},
    {0, 0, u"No project", u"1:00:00", u""},
    {0, 0, u"Reading", u"0:00:42", u""},
};

class StatsPaint : public testing::Test {
protected:
    static AppState app;  // large; static like the app's own record
    static PaintSnapshot snapshot;

    void SetUp() override {
        std::memset(&app, 0, sizeof app);
        std::memset(&snapshot, 0, sizeof snapshot);
        app.tab = TAB_STATS;
        compute_layout(&app.layout, 96, 1.0f);
        StatsModel* model = &app.stats;
        model->rows = ROWS;
        model->row_count = 3;
        model->round_rows = ROUNDS;
        model->round_row_count = 2;
        model->expanded = EXPANDED;
        model->expanded_count = 1;
        text_copy(model->total.name, STATS_NAME_CAPACITY, u"Total");
        model->total.seconds = 10967;
    }
    const StatsSnapshot& gather() {
        gather_stats_snapshot(&app, &snapshot.stats);
        return snapshot.stats;
    }
    void expect_lines(const StatsSnapshot& stats, const Line* expected, int32_t count) {
        ASSERT_EQ(stats.visible, count);
        for (int32_t j = 0; j < count; j++) {
            const StatsLineSnapshot& line = stats.lines[j];
            EXPECT_EQ(line.is_round, expected[j].is_round) << "line " << j;
            EXPECT_EQ(line.expanded, expected[j].expanded) << "line " << j;
            EXPECT_EQ(std::u16string(line.name), expected[j].name) << "line " << j;
            EXPECT_EQ(std::u16string(line.time_text), expected[j].time) << "line " << j;
            EXPECT_EQ(std::u16string(line.date_text), expected[j].date) << "line " << j;
        }
    }
};

AppState StatsPaint::app;
PaintSnapshot StatsPaint::snapshot;

TEST_F(StatsPaint, ProjectAndRoundLinesWithTotal) {
    const StatsSnapshot& stats = gather();
    EXPECT_EQ(stats.line_count, 5);
    expect_lines(stats, ALL_LINES, 5);
    EXPECT_EQ(std::u16string(stats.total_name), u"Total");
    EXPECT_EQ(std::u16string(stats.total_time), u"3:02:47");
}

TEST_F(StatsPaint, ScrollShowsAtMostEightLinesFromTheScrollLine) {
    app.stats.scroll = 3;
    const StatsSnapshot& scrolled = gather();
    EXPECT_EQ(scrolled.scroll, 3);
    expect_lines(scrolled, ALL_LINES + 3, 2);

    // Twelve project lines: eight visible at the top, the last two at scroll 10.
    static StatsRow many[12];
    for (int32_t i = 0; i < 12; i++) many[i] = StatsRow{{u'A'}, (int64_t)(12 - i) * 3600, 10 + i};
    many[11].name[0] = u'Z';
    app.stats.rows = many;
    app.stats.row_count = 12;
    app.stats.expanded_count = 0;
    app.stats.round_row_count = 0;
    app.stats.scroll = 0;
    EXPECT_EQ(gather().visible, 8);
    app.stats.scroll = 10;
    const StatsSnapshot& end = gather();
    EXPECT_EQ(end.visible, 2);
    EXPECT_EQ(std::u16string(end.lines[1].name), u"Z");
    EXPECT_EQ(std::u16string(end.lines[1].time_text), u"1:00:00");
}

TEST_F(StatsPaint, NothingRecordedKeepsTheTotal) {
    StatsModel* model = &app.stats;
    std::memset(model, 0, sizeof *model);
    ProjectTable projects = {};  // no data folder: no Rounds
    reset_stats(model, &projects, days_from_civil(2024, 5, 1));
    const StatsSnapshot& stats = gather();
    EXPECT_EQ(stats.line_count, 0);
    EXPECT_EQ(stats.visible, 0);
    EXPECT_EQ(std::u16string(stats.total_name), u"Total");
    EXPECT_EQ(std::u16string(stats.total_time), u"0:00:00");
    free_stats(model);
}

TEST_F(StatsPaint, TheNoteLineTellsOfUnreadableLinesUnlessAMoveFailed) {
    struct Case {
        int32_t unreadable;
        int32_t reassign_error;
        const char16_t* note;
        int32_t secondary;
    } cases[] = {
        {0, 0, u"", 0},
        {1, 0, u"1 line of rounds.csv could not be read", 1},
        {3, 0, u"3 lines of rounds.csv could not be read", 1},
        {INT32_MAX, 0, u"2147483647 lines of rounds.csv could not be read", 1},
        // The answer to what the user just did comes first.
        {3, FILE_ERROR_IN_USE, u"Not moved: rounds.csv is open in another program", 0},
    };
    for (const Case& c : cases) {
        app.stats.unreadable_lines = c.unreadable;
        app.reassign_error = c.reassign_error;
        const StatsSnapshot& stats = gather();
        EXPECT_EQ(std::u16string(stats.note), c.note) << c.unreadable;
        EXPECT_EQ(stats.note_secondary, c.secondary) << c.unreadable;
    }
}

TEST_F(StatsPaint, PeriodNameAndCustomRangeDates) {
    struct Case {
        int32_t period;
        const char16_t* name;
        const char16_t* from;
        const char16_t* to;
    };
    const Case cases[] = {
        {PERIOD_TODAY, u"Today", u"", u""},
        {PERIOD_LAST_MONTH, u"Last month", u"", u""},
        {PERIOD_ALL_TIME, u"All time", u"", u""},
        {PERIOD_CUSTOM, u"Custom range\u2026", u"2024-02-29", u"2025-01-05"},
    };
    app.stats.range_from = days_from_civil(2024, 2, 29);
    app.stats.range_to = days_from_civil(2025, 1, 5);
    for (const Case& c : cases) {
        app.stats.period = c.period;
        const StatsSnapshot& stats = gather();
        EXPECT_EQ(std::u16string(stats.period_name), c.name);
        EXPECT_EQ(stats.custom, c.period == PERIOD_CUSTOM ? 1 : 0) << c.period;
        EXPECT_EQ(std::u16string(stats.from_text), c.from) << c.period;
        EXPECT_EQ(std::u16string(stats.to_text), c.to) << c.period;
    }
}

TEST_F(StatsPaint, ScrollThumb) {
    struct Case {
        int32_t dpi;
        int32_t lines;
        int32_t scroll;
        bool shown;
        Rect thumb;
    };
    // Track: the eight lines from table_top (96 DPI: 98, rows of 18;
    // 128 DPI: 130, rows of 24; 144 DPI: 146, rows of 27), 2 px from the edge.
    const Case cases[] = {
        {128, 8, 0, false, {}},
        {128, 9, 0, true, {354, 130, 357, 300}},  // 24 * 64 / 9 = 170 of 192
        {128, 9, 1, true, {354, 152, 357, 322}},  // ends at the track's end
        {96, 9, 1, true, {265, 114, 267, 242}},
        {144, 20, 0, true, {399, 146, 402, 232}},
        {144, 20, 6, true, {399, 211, 402, 297}},
        {144, 20, 12, true, {399, 276, 402, 362}},  // 146 + 8 * 27
    };
    for (const Case& c : cases) {
        Layout layout;
        compute_layout(&layout, c.dpi, 1.0f);
        StatsSnapshot stats = {};
        stats.line_count = c.lines;
        stats.scroll = c.scroll;
        Rect thumb = {-1, -1, -1, -1};
        ASSERT_EQ(stats_scroll_thumb(&layout, &stats, &thumb), c.shown) << c.dpi << " " << c.lines;
        if (!c.shown) continue;
        EXPECT_EQ(thumb.left, c.thumb.left) << c.dpi << " " << c.lines << " " << c.scroll;
        EXPECT_EQ(thumb.top, c.thumb.top) << c.dpi << " " << c.lines << " " << c.scroll;
        EXPECT_EQ(thumb.right, c.thumb.right) << c.dpi << " " << c.lines << " " << c.scroll;
        EXPECT_EQ(thumb.bottom, c.thumb.bottom) << c.dpi << " " << c.lines << " " << c.scroll;
    }
}

// The period field and its drop-down mark come from the software layer, not
// from a symbol font that a system may lack: the mark's middle is inked, the
// field around it is the panel's colour, at 96 and 144 DPI.
TEST_F(StatsPaint, ThePeriodFieldAndItsDropMarkAreDrawnInTheSoftwareLayer) {
    for (int32_t dpi : {96, 144}) {
        compute_layout(&app.layout, dpi, 1.0f);
        gather();
        const Layout& layout = app.layout;
        ProbeCanvas probe(layout);
        render_stats_software(&app, &snapshot, &probe.canvas);
        Rect field = layout.period_rect;
        float u = layout.unit;
        float cx = (float)field.right - 13.0f * u, cy = (float)(field.top + field.bottom) * 0.5f;
        EXPECT_GE(ink_of(probe.at(pixel_of(cx), pixel_of(cy - u)), COLOR_MUTED, COLOR_PANEL), 0.9f) << dpi;
        EXPECT_EQ(probe.at(pixel_of(cx), pixel_of(cy + 4.0f * u)), COLOR_PANEL | 0xFF000000u) << dpi;
        EXPECT_EQ(probe.at(pixel_of(cx - 6.0f * u), pixel_of(cy)), COLOR_PANEL | 0xFF000000u) << dpi;
        EXPECT_EQ(probe.at(field.left + 1, field.top + 1), COLOR_PANEL | 0xFF000000u) << dpi;
    }
}

// Line 0 is expanded Writing (chevron down), lines 1 and 2 its Rounds (no
// chevron), line 3 No project (chevron right).
TEST_F(StatsPaint, ChevronsPointDownWhenExpandedAndRightWhenCollapsed) {
    for (int32_t dpi : {96, 144}) {
        compute_layout(&app.layout, dpi, 1.0f);
        gather();
        const Layout& layout = app.layout;
        ProbeCanvas probe(layout);
        render_stats_software(&app, &snapshot, &probe.canvas);
        float u = layout.unit;
        float n = (float)layout.name_x + u;
        auto centre_of = [&](int32_t j) {
            return (float)layout.table_top + ((float)j + 0.5f) * (float)layout.table_row_height;
        };
        auto ink = [&](float x, float y) { return ink_of(probe.at(pixel_of(x), pixel_of(y)), COLOR_MUTED); };

        // Down: a stroke along the top edge from n to n + 8u at c - 3u; the
        // inside (the incentre lies 2.2u from every side) and the space
        // below the tip stay empty.
        float c = centre_of(0);
        for (float x = n + u; x <= n + 7.0f * u; x += 0.5f * u) {
            EXPECT_GE(ink(x, c - 3.0f * u), 0.5f) << "dpi " << dpi << " top edge at x " << x;
        }
        EXPECT_LT(ink(n + 4.0f * u, c - 0.76f * u), 0.15f) << "dpi " << dpi;
        EXPECT_EQ(ink(n + 4.0f * u, c + 3.5f * u + 2.0f), 0.0f) << "dpi " << dpi;

        // Right: a stroke along the left edge from c - 4u to c + 4u at n + u.
        c = centre_of(3);
        for (float y = c - 3.0f * u; y <= c + 3.0f * u; y += 0.5f * u) {
            EXPECT_GE(ink(n + u, y), 0.5f) << "dpi " << dpi << " left edge at y " << y;
        }
        EXPECT_LT(ink(n + 3.24f * u, c), 0.15f) << "dpi " << dpi;
        EXPECT_EQ(ink(n + 7.5f * u + 2.0f, c), 0.0f) << "dpi " << dpi;

        // Round lines have none, and nothing is drawn below the last line.
        int32_t rounds_end = layout.table_top + 3 * layout.table_row_height;
        for (int32_t y = layout.table_top + layout.table_row_height; y < rounds_end; y++) {
            for (int32_t x = 0; x < layout.date_x; x++) {
                ASSERT_EQ(probe.at(x, y), COLOR_BG) << "dpi " << dpi << " at " << x << ", " << y;
            }
        }
        for (int32_t y = layout.table_top + 5 * layout.table_row_height; y < layout.client_height; y++) {
            for (int32_t x = 0; x < layout.client_width; x++) {
                ASSERT_EQ(probe.at(x, y), COLOR_BG) << "dpi " << dpi << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace

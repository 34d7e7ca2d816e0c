// The Timer tab's paint: what the snapshot shows for a Round in every state
// (time text, blink, progress, flags, project name), and software frames
// checked at pixels whose place follows from the layout, at two DPIs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "layout/layout.h"
#include "raster/raster.h"
#include "ui/paint.h"

namespace {

constexpr int64_t MINUTE_MS = 60000;

class TimerSnapshotTest : public EngineTest {
protected:
    // A Round of `length_ms` in `state`, with `counted` ms counted at the
    // sample returned (running: counted since BASE_TICK_MS).
    ClockSample set_round(int32_t state, int64_t length_ms, int64_t counted) {
        app->round_state = state;
        app->round_length_ms = length_ms;
        app->counted_ms = state == ROUND_PAUSED ? counted : 0;
        app->stretch_tick_ms = BASE_TICK_MS;
        return at_ms(counted);
    }
    PaintSnapshot gather(ClockSample sample) {
        PaintSnapshot snapshot;
        gather_paint_snapshot(app, sample, &snapshot);
        return snapshot;
    }
};

TEST_F(TimerSnapshotTest, NotesTellOfUnsavedRoundsAndWhy) {
    struct Case {
        int32_t pending;
        FileError reason;
        std::u16string first, second;
    } cases[] = {
        {0, FILE_ERROR_NONE, u"", u""},
        {1, FILE_ERROR_IN_USE, u"1 Round not saved", u"rounds.csv is open in another program"},
        {2, FILE_ERROR_DISK_FULL, u"2 Rounds not saved", u"the disk is full"},
        {1, FILE_ERROR_DENIED, u"1 Round not saved", u"the data folder can't be written"},
    };
    for (const Case& c : cases) {
        app->pending.count = c.pending;
        app->pending.reason = c.reason;
        PaintSnapshot snapshot = gather(at_ms(0));
        EXPECT_EQ(std::u16string(snapshot.note_lines[0]), c.first);
        EXPECT_EQ(std::u16string(snapshot.note_lines[1]), c.second);
    }
}

TEST_F(TimerSnapshotTest, NotesTellOfAWaitingNoticeUnlessRoundsAreUnsaved) {
    app->notice_waiting = 1;
    PaintSnapshot snapshot = gather(at_ms(0));
    EXPECT_EQ(std::u16string(snapshot.note_lines[0]), u"A notice is waiting");
    EXPECT_EQ(std::u16string(snapshot.note_lines[1]), u"until full screen or Focus Assist ends");
    app->pending.count = 1;
    app->pending.reason = FILE_ERROR_DISK_FULL;
    snapshot = gather(at_ms(0));
    EXPECT_EQ(std::u16string(snapshot.note_lines[0]), u"1 Round not saved");
}

TEST_F(TimerSnapshotTest, TimeTextCountsDownAndUp) {
    struct Case {
        int32_t state;
        int64_t length_ms;
        int64_t counted_ms;
        const char16_t* down;
        const char16_t* up;
    };
    const Case cases[] = {
        {ROUND_RUNNING, 30 * MINUTE_MS, 0, u"30:00", u"00:00"},
        {ROUND_RUNNING, 30 * MINUTE_MS, 999, u"30:00", u"00:00"},  // a started second remains
        {ROUND_RUNNING, 30 * MINUTE_MS, 1000, u"29:59", u"00:01"},
        {ROUND_RUNNING, 30 * MINUTE_MS, 1001, u"29:59", u"00:01"},
        {ROUND_PAUSED, 30 * MINUTE_MS, 18 * MINUTE_MS + 500, u"12:00", u"18:00"},
        {ROUND_IDLE, 120 * MINUTE_MS, 0, u"120:00", u"00:00"},
        {ROUND_RUNNING, 120 * MINUTE_MS, 0, u"120:00", u"00:00"},
        {ROUND_FINISHED, 30 * MINUTE_MS, 0, u"00:00", u"30:00"},
        // Past the length the counted time stops at it.
        {ROUND_RUNNING, 30 * MINUTE_MS, 31 * MINUTE_MS, u"00:00", u"30:00"},
        // A length that is not whole seconds: the started second is shown.
        {ROUND_RUNNING, 90500, 0, u"01:31", u"00:00"},
        // Only the first 7 characters of a huge minute count are kept.
        {ROUND_IDLE, 12345678 * MINUTE_MS, 0, u"1234567", u"00:00"},
    };
    for (const Case& c : cases) {
        for (int32_t countup = 0; countup <= 1; countup++) {
            app->settings.countup = countup;
            PaintSnapshot snapshot = gather(set_round(c.state, c.length_ms, c.counted_ms));
            EXPECT_EQ(text16(snapshot.time_text), text16(countup ? c.up : c.down))
                << "state " << c.state << " counted " << c.counted_ms << " countup " << countup;
            EXPECT_EQ(snapshot.countup, countup);
        }
    }
}

TEST_F(TimerSnapshotTest, ProgressAndFlagsFollowTheRound) {
    struct Case {
        int32_t state;
        int64_t counted_ms;
        float progress;
        int32_t running;
        int32_t active;
        Color color;
    };
    const Case cases[] = {
        {ROUND_IDLE, 0, 0.0f, 0, 0, COLOR_ACCENT},
        {ROUND_RUNNING, 18 * MINUTE_MS, 0.6f, 1, 1, COLOR_ACCENT},
        {ROUND_PAUSED, 9 * MINUTE_MS, 0.3f, 0, 1, COLOR_MUTED},
        {ROUND_FINISHED, 0, 1.0f, 0, 0, COLOR_ACCENT},
    };
    for (const Case& c : cases) {
        PaintSnapshot snapshot = gather(set_round(c.state, 30 * MINUTE_MS, c.counted_ms));
        EXPECT_FLOAT_EQ(snapshot.progress, c.progress) << "state " << c.state;
        EXPECT_EQ(snapshot.running, c.running) << "state " << c.state;
        EXPECT_EQ(snapshot.active, c.active) << "state " << c.state;
        EXPECT_EQ(state_color(&snapshot), c.color) << "state " << c.state;
        EXPECT_EQ(snapshot.time_visible, 1) << "state " << c.state;
    }
}

TEST_F(TimerSnapshotTest, PausedTimeBlinksEveryHalfSecond) {
    set_round(ROUND_PAUSED, 30 * MINUTE_MS, 5 * MINUTE_MS);
    app->paused_tick_ms = BASE_TICK_MS + 40000;
    const struct {
        int64_t since_pause_ms;
        int32_t visible;
    } cases[] = {{0, 1}, {499, 1}, {500, 0}, {999, 0}, {1000, 1}, {1499, 1}, {1500, 0}, {60250, 1}};
    for (const auto& c : cases) {
        PaintSnapshot snapshot = gather(at_ms(40000 + c.since_pause_ms));
        EXPECT_EQ(snapshot.time_visible, c.visible) << c.since_pause_ms << " ms after pausing";
        EXPECT_EQ(text16(snapshot.time_text), u"25:00");  // the text itself stays
    }
    // Only a paused Round blinks, whatever paused_tick_ms says.
    set_round(ROUND_RUNNING, 30 * MINUTE_MS, 0);
    EXPECT_EQ(gather(at_ms(40500)).time_visible, 1);
}

TEST_F(TimerSnapshotTest, ProjectNameOrNoProject) {
    add_project(3, u"Writing");
    add_project(7, u"Old stuff", 1);
    const struct {
        int32_t id;
        const char16_t* name;
    } cases[] = {{0, u"No project"}, {3, u"Writing"}, {7, u"Old stuff"}, {99, u"No project"}};
    for (const auto& c : cases) {
        app->current_project_id = c.id;
        EXPECT_EQ(text16(gather(at_ms(0)).project_name), text16(c.name)) << "id " << c.id;
    }
}

TEST(PaintPalette, ColorrefSwapsRedAndBlue) {
    EXPECT_EQ(colorref_from_color(COLOR_ACCENT), 0x002EA0F6u);
    EXPECT_EQ(colorref_from_color(COLOR_BG), 0x0012161Au);
    EXPECT_EQ(colorref_from_color(0x00123456u), 0x00563412u);  // alpha never leaks in
}

// Frames -------------------------------------------------------------------

struct Dpi {
    int32_t dpi;
    float scale;
};

class TimerFrameTest : public EngineTest, public ::testing::WithParamInterface<Dpi> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        compute_layout(&app->layout, GetParam().dpi, GetParam().scale);
        layout = &app->layout;
        u = layout->unit;
    }
    void render(int32_t state, int64_t counted_ms) {
        app->round_state = state;
        app->counted_ms = state == ROUND_PAUSED ? counted_ms : 0;
        app->stretch_tick_ms = BASE_TICK_MS;
        PaintSnapshot snapshot;
        gather_paint_snapshot(app, at_ms(counted_ms), &snapshot);
        pixels.assign((size_t)layout->client_width * layout->client_height, 0xDEADBEEFu);
        Canvas canvas = {pixels.data(), layout->client_width, layout->client_height};
        render_frame_software(app, &snapshot, &canvas);
    }
    // The pixel that holds the point (x, y).
    uint32_t at(float x, float y) const { return pixels[(size_t)(int32_t)y * layout->client_width + (int32_t)x]; }
    // The point at `fraction` of a turn on the dial's ring, on its middle line.
    uint32_t on_ring(float fraction) const {
        float angle = fraction * 2.0f * 3.1415927f;
        return at(layout->dial_cx + std::sin(angle) * layout->dial_radius,
                  layout->dial_cy - std::cos(angle) * layout->dial_radius);
    }
    float start_x() const { return (layout->start_button.left + layout->start_button.right) * 0.5f; }
    float start_y() const { return (layout->start_button.top + layout->start_button.bottom) * 0.5f; }
    float finish_x() const { return (layout->finish_button.left + layout->finish_button.right) * 0.5f; }
    float finish_y() const { return (layout->finish_button.top + layout->finish_button.bottom) * 0.5f; }
    uint32_t project_dot() const {
        const Rect& pill = layout->project_rect;
        return at(pill.left + 15.5f * u, (pill.top + pill.bottom) * 0.5f);
    }

    const Layout* layout = nullptr;
    float u = 0;
    std::vector<uint32_t> pixels;
};

TEST_P(TimerFrameTest, BackgroundAndDialHole) {
    render(ROUND_IDLE, 0);
    EXPECT_EQ(at(0, 0), COLOR_BG);
    EXPECT_EQ(at(0, layout->client_height - 1.0f), COLOR_BG);
    EXPECT_EQ(at(layout->client_width - 1.0f, layout->tab_rects[0].bottom + 2.0f), COLOR_BG);
    // The ring's hole and the space between ticks and ring stay background.
    EXPECT_EQ(at(layout->dial_cx, layout->dial_cy), COLOR_BG);
    EXPECT_EQ(at(layout->dial_cx, layout->dial_cy - 116.0f * u), COLOR_BG);
    // Major tick at 12 o'clock (distance 110u), minor tick at fraction 1/60.
    EXPECT_EQ(at(layout->dial_cx, layout->dial_cy - 110.0f * u), COLOR_TICK_MAJOR);
    float minor = 2.0f * 3.1415927f / 60.0f;
    EXPECT_NE(at(layout->dial_cx + std::sin(minor) * 110.0f * u, layout->dial_cy - std::cos(minor) * 110.0f * u),
              COLOR_BG);
    // Nothing is left of the canvas's previous content.
    for (uint32_t pixel : pixels) ASSERT_EQ(pixel >> 24, 0xFFu);
}

TEST_P(TimerFrameTest, ProgressArcOverTheTrackInTheStateColour) {
    render(ROUND_IDLE, 0);  // no arc at all, not even a cap
    EXPECT_EQ(on_ring(0.0f), COLOR_TRACK);
    EXPECT_EQ(on_ring(0.25f), COLOR_TRACK);
    EXPECT_EQ(on_ring(0.75f), COLOR_TRACK);

    render(ROUND_RUNNING, 18 * MINUTE_MS);  // 0.6 of 30 minutes
    EXPECT_EQ(on_ring(0.05f), COLOR_ACCENT);
    EXPECT_EQ(on_ring(0.25f), COLOR_ACCENT);
    EXPECT_EQ(on_ring(0.55f), COLOR_ACCENT);
    EXPECT_EQ(on_ring(0.75f), COLOR_TRACK);
    EXPECT_EQ(on_ring(0.95f), COLOR_TRACK);
    EXPECT_EQ(project_dot(), COLOR_ACCENT);

    render(ROUND_PAUSED, 18 * MINUTE_MS);
    EXPECT_EQ(on_ring(0.25f), COLOR_MUTED);
    EXPECT_EQ(on_ring(0.75f), COLOR_TRACK);
    EXPECT_EQ(project_dot(), COLOR_MUTED);

    render(ROUND_FINISHED, 0);  // a closed ring
    EXPECT_EQ(on_ring(0.75f), COLOR_ACCENT);
    EXPECT_EQ(on_ring(0.999f), COLOR_ACCENT);
    // Just outside the track nothing is painted.
    EXPECT_EQ(at(layout->dial_cx, layout->dial_cy + layout->dial_radius + layout->ring_thickness * 0.5f + 1.5f),
              COLOR_BG);
}

// The ring takes short roads wherever a pixel's answer is certain; every
// pixel of it must still be what the plain rule gives: the track's coverage
// blended over the background, then the capped arc's in the state colour.
// The progress values put the arc's end near 12 o'clock, at and around the
// quarters, and just short of closing.
TEST_P(TimerFrameTest, RingPixelsAreThoseOfThePlainRule) {
    const float fractions[] = {0.0004f, 0.003f, 0.1f, 0.249f, 0.25f, 0.2513f, 0.5f, 0.7499f, 0.9f, 0.998f, 0.9997f};
    app->round_length_ms = 1000000;
    float half = layout->ring_thickness * 0.5f;
    for (float fraction : fractions) {
        int64_t counted = (int64_t)(fraction * 1000000.0f);
        render(ROUND_RUNNING, counted);
        PaintSnapshot snapshot;
        gather_paint_snapshot(app, at_ms(counted), &snapshot);
        size_t differing = 0;
        for (int32_t y = 0; y < layout->client_height; y++) {
            for (int32_t x = 0; x < layout->client_width; x++) {
                float dx = x + 0.5f - layout->dial_cx, dy = y + 0.5f - layout->dial_cy;
                float d = std::sqrt(dx * dx + dy * dy);
                if (std::fabs(d - layout->dial_radius) > half + 2.0f) continue;
                uint32_t expected = COLOR_BG;
                int32_t a = (int32_t)(ring_coverage(d, layout->dial_radius, layout->ring_thickness) * 255.0f + 0.5f);
                if (a > 0) {
                    expected = blend_pixel(expected, COLOR_TRACK, a);
                    float arc =
                        arc_capped_coverage(dx, dy, d, layout->dial_radius, layout->ring_thickness, snapshot.progress);
                    int32_t b = (int32_t)(arc * 255.0f + 0.5f);
                    if (b > 0) expected = blend_pixel(expected, COLOR_ACCENT, b);
                }
                if (pixels[(size_t)y * layout->client_width + x] != expected && differing++ == 0)
                    ADD_FAILURE() << "progress " << snapshot.progress << ": first at x " << x << " y " << y;
            }
        }
        EXPECT_EQ(differing, 0u) << "progress " << snapshot.progress;
    }
}

TEST_P(TimerFrameTest, PlayOrPauseGlyph) {
    // Between the pause bars the button's disc shows; the play triangle
    // covers the centre.
    render(ROUND_RUNNING, 1000);
    EXPECT_EQ(at(start_x(), start_y()), COLOR_PANEL);
    EXPECT_EQ(at(start_x() - 8.0f * u, start_y() - 10.0f * u), COLOR_TEXT);
    EXPECT_EQ(at(start_x() + 8.0f * u, start_y() + 10.0f * u), COLOR_TEXT);
    for (int32_t state : {ROUND_IDLE, ROUND_PAUSED, ROUND_FINISHED}) {
        render(state, 1000);
        EXPECT_EQ(at(start_x(), start_y()), COLOR_TEXT) << "state " << state;
        EXPECT_EQ(at(start_x() + 8.0f * u, start_y() + 10.0f * u), COLOR_PANEL) << "state " << state;
    }
    EXPECT_EQ(at(start_x() - 22.0f * u, start_y()), COLOR_PANEL);  // still the disc
}

TEST_P(TimerFrameTest, FinishGlyphDisabledWithoutARound) {
    // The arc at 6 o'clock of the glyph; its centre is the button's disc.
    const struct {
        int32_t state;
        Color color;
    } cases[] = {{ROUND_IDLE, COLOR_DISABLED},
                 {ROUND_FINISHED, COLOR_DISABLED},
                 {ROUND_RUNNING, COLOR_TEXT},
                 {ROUND_PAUSED, COLOR_TEXT}};
    for (const auto& c : cases) {
        render(c.state, 1000);
        EXPECT_EQ(at(finish_x(), finish_y() + 11.0f * u), c.color) << "state " << c.state;
        EXPECT_EQ(at(finish_x() - 11.0f * u, finish_y()), c.color) << "state " << c.state;
        EXPECT_EQ(at(finish_x(), finish_y()), COLOR_PANEL) << "state " << c.state;
        // The gap of the circular arrow at 12 o'clock.
        EXPECT_EQ(at(finish_x() - 0.5f * u, finish_y() - 11.0f * u), COLOR_PANEL) << "state " << c.state;
    }
}

TEST_P(TimerFrameTest, CountDirectionTriangle) {
    const Rect& box = layout->count_arrow_rect;
    float l = box.left, t = box.top, r = box.right, b = box.bottom;
    float mid_y = (t + b) * 0.5f;
    for (int32_t countup = 0; countup <= 1; countup++) {
        app->settings.countup = countup;
        render(ROUND_IDLE, 0);
        EXPECT_EQ(at((l + r) * 0.5f, mid_y), COLOR_MUTED) << "countup " << countup;
        // The base's corners are painted, the apex side's are not.
        uint32_t top_corner = at(l + 1.0f, t + 1.0f);
        uint32_t bottom_corner = at(l + 1.0f, b - 1.0f);
        EXPECT_NE(countup ? bottom_corner : top_corner, COLOR_BG) << "countup " << countup;
        EXPECT_EQ(countup ? top_corner : bottom_corner, COLOR_BG) << "countup " << countup;
    }
}

TEST_P(TimerFrameTest, GripStrokesInTheCorner) {
    render(ROUND_IDLE, 0);
    float w = layout->client_width, h = layout->client_height;
    for (int32_t k = 3; k <= 9; k += 3) {
        // Middle of the stroke: the best-covered pixel near it is at least
        // half-way from the background to COLOR_MUTED.
        float mx = w - 2.0f * u - k * u * 0.5f, my = h - 2.0f * u - k * u * 0.5f;
        uint32_t best = 0;
        for (int32_t dy = -1; dy <= 1; dy++) {
            for (int32_t dx = -1; dx <= 1; dx++) {
                uint32_t green = (at(mx + dx, my + dy) >> 8) & 0xFF;
                if (green > best) best = green;
            }
        }
        EXPECT_GE(best, (0x16u + 0x87u) / 2) << "stroke " << k;
    }
    EXPECT_EQ(at(w - 1.0f, h - 1.0f), COLOR_BG);  // the strokes end 2u in
    // Left of and above the longest stroke's ends, (w - 11u, h - 2u) and (w - 2u, h - 11u).
    EXPECT_EQ(at(w - 14.0f * u, h - 2.0f * u), COLOR_BG);
    EXPECT_EQ(at(w - 2.0f * u, h - 14.0f * u), COLOR_BG);
}

INSTANTIATE_TEST_SUITE_P(Dpis, TimerFrameTest, ::testing::Values(Dpi{96, 1.0f}, Dpi{144, 2.0f}),
                         [](const ::testing::TestParamInfo<Dpi>& dpi_case) {
                             return "dpi" + std::to_string(dpi_case.param.dpi) + "_scale" +
                                    std::to_string((int)dpi_case.param.scale);
                         });

}  // namespace

// The notification-area icon's tooltip and menu in every Round state, and
// its picture: the app's mark when no Round is under way, else a ring whose
// arc covers what the dial's does, in the accent or the paused colour.
#include <string>
#include <vector>

#include "data/option_table.h"
#include "engine/engine_fixture.h"
#include "layout/layout.h"
#include "ui/app_icon.h"
#include "ui/tray_picture.h"
#include "ui/tray_view.h"

namespace {

// Writes a Round state straight into the fixture's app, without the engine's own steps, and
// composes the view for the same instant. The tests choose the state and compare the result.
class TrayViewTest : public EngineTest {
protected:
    // A Round of 30 minutes in `state` with `counted_ms` counted at at_ms(0).
    void put_round(int32_t state, int64_t counted_ms) {
        app->round_state = state;
        app->counted_ms = counted_ms;
        // The running stretch starts at the very instant view() composes for, so it adds nothing
        // and the Round stands at exactly counted_ms. The cases one millisecond short of a
        // boundary depend on this.
        app->stretch_tick_ms = at_ms(0).tick_ms;
        app->stretch_wall = at_ms(0).wall;
        app->round_start_wall = at_ms(0).wall - counted_ms / 1000;
    }
    TrayView view() {
        TrayView out;
        compose_tray_view(app, at_ms(0), &out);
        return out;
    }
};

struct TipCase {
    int32_t state;
    int64_t counted_ms;
    int32_t countup;
    int32_t project_id;
    const char16_t* tip;
};

TEST_F(TrayViewTest, TooltipSaysTheStateInPlainWords) {
    add_project(2, u"Writing");
    // Time left is rounded up and time so far is rounded down. With 1,079,999 of 1,800,000 ms
    // counted, 720,001 ms remain and show as 13 min, while 779,999 ms counted up show as 12. The
    // project is named only while the Round runs.
    const TipCase cases[] = {
        {ROUND_IDLE, 0, 0, 2, u"Quorimo: no Round running"},
        {ROUND_RUNNING, 18 * 60000, 0, 2, u"Quorimo: 12 min left of Writing"},
        {ROUND_RUNNING, 18 * 60000 - 1, 0, 2, u"Quorimo: 13 min left of Writing"},  // a started minute still counts
        {ROUND_RUNNING, 1800000 - 1, 0, 2, u"Quorimo: 1 min left of Writing"},
        {ROUND_RUNNING, 0, 0, 0, u"Quorimo: 30 min left"},
        {ROUND_RUNNING, 12 * 60000 + 59999, 1, 2, u"Quorimo: 12 min so far of Writing"},
        {ROUND_PAUSED, 18 * 60000, 0, 2, u"Quorimo: paused, 12 min left"},
        {ROUND_PAUSED, 12 * 60000, 1, 2, u"Quorimo: paused, 12 min so far"},
        {ROUND_FINISHED, 1800000, 0, 2, u"Quorimo: time's up"},
    };
    for (const TipCase& c : cases) {
        put_round(c.state, c.counted_ms);
        app->settings.countup = c.countup;
        app->current_project_id = c.project_id;
        EXPECT_EQ(std::u16string(view().tip), c.tip) << "state " << c.state << " counted " << c.counted_ms;
    }
}

TEST_F(TrayViewTest, LongProjectNameIsCutToTheTip) {
    std::u16string name(PROJECT_NAME_CAPACITY - 1, u'W');
    add_project(2, name.c_str());
    app->current_project_id = 2;
    put_round(ROUND_RUNNING, 0);
    std::u16string tip = view().tip;
    EXPECT_LT(tip.size(), static_cast<size_t>(TRAY_TIP_CAPACITY));
    // rfind from position 0 can match only at the start, so this is a prefix test; where the name
    // is cut is left open.
    EXPECT_EQ(tip.rfind(u"Quorimo: 30 min left of WWW", 0), 0u);
}

// Steps are rounded down: 14,999 ms is still step 0 and 15,000 ms is step 1. At 15 s a step, 30
// minutes make 120 steps, and 900,000 ms give 60, half the ring. A finished Round shows no ring,
// so its steps are 0 although the whole time is counted.
TEST_F(TrayViewTest, PictureFollowsTheRoundInSteps) {
    struct Case {
        int32_t state;
        int64_t counted_ms;
        int32_t picture, steps;
    } cases[] = {
        {ROUND_IDLE, 0, TRAY_PICTURE_APP, 0},
        {ROUND_RUNNING, 0, TRAY_PICTURE_RUNNING, 0},
        {ROUND_RUNNING, 15000 - 1, TRAY_PICTURE_RUNNING, 0},  // a step is 15 s of 30 minutes
        {ROUND_RUNNING, 15000, TRAY_PICTURE_RUNNING, 1},
        {ROUND_PAUSED, 900000, TRAY_PICTURE_PAUSED, TRAY_RING_STEPS / 2},
        {ROUND_FINISHED, 1800000, TRAY_PICTURE_APP, 0},
    };
    for (const Case& c : cases) {
        put_round(c.state, c.counted_ms);
        TrayView shown = view();
        EXPECT_EQ(shown.picture, c.picture) << c.counted_ms;
        EXPECT_EQ(shown.ring_steps, c.steps) << c.counted_ms;
    }
}

struct MenuCase {
    int32_t state;
    int32_t reminders;
    const char16_t* toggle;
    int32_t finish_enabled;
};

TEST_F(TrayViewTest, MenuItemsFollowTheMainButtonAndTheReminders) {
    // The reminders value differs between the two states that share a toggle label and between the
    // two that enable Finish, so a check mark tied to the Round state instead of the option would
    // fail.
    const MenuCase cases[] = {
        {ROUND_IDLE, 1, u"&Start Round", 0},
        {ROUND_RUNNING, 0, u"&Pause", 1},
        {ROUND_PAUSED, 1, u"&Resume", 1},
        {ROUND_FINISHED, 0, u"&Start Round", 0},
    };
    for (const MenuCase& c : cases) {
        put_round(c.state, 60000);
        set_option(OPT_REMIND, c.reminders);
        TrayMenuItem items[TRAY_MENU_ITEMS];
        compose_tray_menu(app, items);
        // Indexed by position in the menu, so the order of the items is tested along with their
        // contents.
        const int32_t actions[] = {TRAY_TOGGLE, TRAY_FINISH, TRAY_REMINDERS, TRAY_SHOW, TRAY_QUIT};
        const int32_t enabled[] = {1, c.finish_enabled, 1, 1, 1};
        const int32_t checked[] = {0, 0, c.reminders, 0, 0};
        const char16_t* labels[] = {c.toggle, u"&Finish Round", u"Re&minders", u"S&how Quorimo", u"&Quit"};
        for (int32_t i = 0; i < TRAY_MENU_ITEMS; i++) {
            SCOPED_TRACE(testing::Message() << "state " << c.state << " item " << i);
            EXPECT_EQ(items[i].action, actions[i]);
            EXPECT_EQ(std::u16string(items[i].label), labels[i]);
            EXPECT_EQ(items[i].enabled, enabled[i]);
            EXPECT_EQ(items[i].checked, checked[i]);
        }
        // One separator after Finish Round and one after Reminders add up to 2, which splits the
        // five items into groups of two, one and two.
        EXPECT_EQ(items[1].separator_after + items[2].separator_after, 2);  // the Round's, the reminders', the window's
    }
}

std::vector<uint32_t> picture_of(int32_t size, int32_t picture, int32_t steps) {
    TrayView view = {picture, steps, {}};
    // Filled beforehand with a value whose alpha is 0xDE, neither 0 nor 255, so a pixel the
    // drawing leaves untouched fails the exact comparisons below instead of passing as
    // transparent.
    std::vector<uint32_t> pixels((size_t)(size * size), 0xDEADBEEFu);
    draw_tray_picture(pixels.data(), size, &view);
    return pixels;
}

TEST(TrayPicture, AppMarkWhileNoRoundIsUnderWay) {
    for (int32_t size : {16, 20, 24, 32}) {
        std::vector<uint32_t> mark((size_t)(size * size));
        draw_app_icon(mark.data(), size);
        EXPECT_EQ(picture_of(size, TRAY_PICTURE_APP, 0), mark) << size;
    }
}

// At 32 px (2 units a pixel) the ring's middle line is at radius 10 px: its
// top (12 o'clock) is the arc's start, its right (3 o'clock) a quarter turn.
TEST(TrayPicture, ArcCoversTheRingAsTheDialDoes) {
    const int32_t size = 32;
    auto at = [](const std::vector<uint32_t>& p, int32_t x, int32_t y) { return p[(size_t)(y * size + x)]; };
    // Half the steps run clockwise from (16, 6) through (26, 16) to (16, 26), so (6, 16) still
    // shows the track.
    std::vector<uint32_t> half = picture_of(size, TRAY_PICTURE_RUNNING, TRAY_RING_STEPS / 2);
    EXPECT_EQ(at(half, 0, 0), 0u) << "corner, outside the disc";
    EXPECT_EQ(at(half, 16, 16), COLOR_BG) << "centre, inside the ring";
    EXPECT_EQ(at(half, 26, 16), COLOR_ACCENT) << "3 o'clock, filled";
    EXPECT_EQ(at(half, 16, 26), COLOR_ACCENT) << "6 o'clock, at the arc's round end";
    EXPECT_EQ(at(half, 6, 16), COLOR_TRACK) << "9 o'clock, not reached";
    std::vector<uint32_t> paused = picture_of(size, TRAY_PICTURE_PAUSED, TRAY_RING_STEPS / 2);
    EXPECT_EQ(at(paused, 26, 16), COLOR_MUTED) << "paused colour";
    EXPECT_EQ(at(paused, 6, 16), COLOR_TRACK);
    std::vector<uint32_t> empty = picture_of(size, TRAY_PICTURE_RUNNING, 0);
    EXPECT_EQ(at(empty, 16, 6), COLOR_TRACK) << "no arc, not even a cap, at 0";
    std::vector<uint32_t> full = picture_of(size, TRAY_PICTURE_RUNNING, TRAY_RING_STEPS);
    EXPECT_EQ(at(full, 6, 16), COLOR_ACCENT) << "a full ring";
}

TEST(TrayPicture, OnlyTheDiscIsVisibleAtEverySize) {
    for (int32_t size : {16, 20, 24, 32}) {
        std::vector<uint32_t> pixels = picture_of(size, TRAY_PICTURE_RUNNING, 40);
        float c = (float)size / 2.0f;
        for (int32_t y = 0; y < size; y++) {
            for (int32_t x = 0; x < size; x++) {
                float dx = (float)x + 0.5f - c, dy = (float)y + 0.5f - c;
                uint32_t alpha = pixels[(size_t)(y * size + x)] >> 24;
                float d2 = dx * dx + dy * dy;
                // Squared distances spare a root. Between the two limits lies the rim, where any
                // alpha passes. At 16 px the limits are 8.5 and 6.5: pixel (0, 0) has d2 = 112.5,
                // above 72.25, and must be clear; pixel (8, 8) has 0.5, below 42.25, and must be
                // opaque.
                if (d2 > (c + 0.5f) * (c + 0.5f)) {
                    EXPECT_EQ(alpha, 0u) << size << ": " << x << "," << y;
                } else if (d2 < (c - 1.5f) * (c - 1.5f)) {
                    EXPECT_EQ(alpha, 255u) << size << ": " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace

// The notification-area icon's state, tooltip and menu; see tray_view.h.
#include "ui/tray_view.h"

#include "data/option_table.h"
#include "data/projects_table.h"
#include "state/state_queries.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

// Turns the app state and a clock sample into plain values for the icon and its menu, changing
// nothing in the state. compose_tray_view takes the counted time once and uses it for both ring
// and tooltip, so the two agree. compose_tray_menu needs no clock: the Round's state and the
// reminders option decide its items.
constexpr int64_t MINUTE_MS = 60000;

// The minutes the tooltip names: left, rounded up, or counted so far.
int32_t tip_minutes(const AppState* app, int64_t counted) {
    if (app->settings.countup) return (int32_t)(counted / MINUTE_MS);
    // Adding a minute less 1 ms makes the division round up: 60001 ms left gives 2, 60000 gives 1.
    return (int32_t)((app->round_length_ms - counted + MINUTE_MS - 1) / MINUTE_MS);
}

void compose_tip(const AppState* app, int64_t counted, char16_t* tip) {
    if (app->round_state == ROUND_FINISHED) {
        text_copy(tip, TRAY_TIP_CAPACITY, u"Quorimo: time's up");
        return;
    }
    if (!round_in_progress(app)) {
        text_copy(tip, TRAY_TIP_CAPACITY, u"Quorimo: no Round running");
        return;
    }
    int minutes = tip_minutes(app, counted);
    const char16_t* how = app->settings.countup ? u"so far" : u"left";
    if (app->round_state == ROUND_PAUSED) {
        (void)format_text(tip, TRAY_TIP_CAPACITY, u"Quorimo: paused, %d min %ls", minutes, how);
    } else if (app->current_project_id == 0) {
        (void)format_text(tip, TRAY_TIP_CAPACITY, u"Quorimo: %d min %ls", minutes, how);
    } else {
        // A name too long for the tip keeps what fits.
        (void)format_text(tip, TRAY_TIP_CAPACITY, u"Quorimo: %d min %ls of %ls", minutes, how,
                          project_name_of(&app->projects, app->current_project_id));
    }
}

// Any state but running or paused, a finished Round included, offers a new start.
const char16_t* toggle_label(const AppState* app) {
    if (app->round_state == ROUND_RUNNING) return u"&Pause";
    if (app->round_state == ROUND_PAUSED) return u"&Resume";
    return u"&Start Round";
}

}  // namespace

void compose_tray_view(const AppState* app, ClockSample sample, TrayView* out) {
    int64_t counted = counted_now_ms(app, sample);
    out->picture = TRAY_PICTURE_APP;
    out->ring_steps = 0;
    if (round_in_progress(app)) {
        out->picture = app->round_state == ROUND_PAUSED ? TRAY_PICTURE_PAUSED : TRAY_PICTURE_RUNNING;
        // Multiplying first keeps the fraction: 18 of 30 minutes gives 1080000 * 120 / 1800000 =
        // 72 steps, where dividing first would give 0. The length must not be 0 while a Round is
        // in progress.
        out->ring_steps = (int32_t)(counted * TRAY_RING_STEPS / app->round_length_ms);
    }
    compose_tip(app, counted, out->tip);
}

void compose_tray_menu(const AppState* app, TrayMenuItem (&items)[TRAY_MENU_ITEMS]) {
    int32_t active = round_in_progress(app) ? 1 : 0;
    int32_t reminders = app->settings.option_values[OPT_REMIND] ? 1 : 0;
    items[0] = TrayMenuItem{TRAY_TOGGLE, toggle_label(app), 1, 0, 0};
    items[1] = TrayMenuItem{TRAY_FINISH, u"&Finish Round", active, 0, 1};
    items[2] = TrayMenuItem{TRAY_REMINDERS, u"Re&minders", 1, reminders, 1};
    // The access key is H because "&Start Round" can hold S; likewise Reminders takes M, as
    // "&Resume" uses R.
    items[3] = TrayMenuItem{TRAY_SHOW, u"S&how Quorimo", 1, 0, 0};
    items[4] = TrayMenuItem{TRAY_QUIT, u"&Quit", 1, 0, 0};
}

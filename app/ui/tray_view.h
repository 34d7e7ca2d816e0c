// What the notification-area icon says: its picture's state, its tooltip
// and its menu, composed from the state record alone so that every state can
// be checked without a shell. The shell draws, adds and modifies the icon
// from these and acts on a chosen item through engine/tray_actions.h.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// The ring moves in this many steps of a turn: fine enough for the largest
// small icon, coarse enough that most wake-ups leave the picture as it is.
constexpr int32_t TRAY_RING_STEPS = 120;

enum TrayPicture {
    TRAY_PICTURE_APP = 0,      // the app's mark: no Round running or paused
    TRAY_PICTURE_RUNNING = 1,  // the ring in the accent colour
    TRAY_PICTURE_PAUSED = 2,   // the ring in the paused colour
};

struct TrayView {
    int32_t picture;     // TrayPicture
    int32_t ring_steps;  // 0..TRAY_RING_STEPS of the ring filled; 0 for the app's mark
    char16_t tip[TRAY_TIP_CAPACITY];
};

// The icon at `sample`: the ring while a Round runs or is paused, filled as
// the dial is (rounded down to a step), else the app's mark. The tooltip:
// "Quorimo: 12 min left of Writing" (minutes left rounded up, as the dial's
// seconds are; counting up "12 min so far", whole minutes counted; no "of"
// for No project), "Quorimo: paused, 12 min left", "Quorimo: time's up"
// once a Round reached its length, "Quorimo: no Round running" when idle. A
// long project name is cut to fit.
void compose_tray_view(const AppState* app, ClockSample sample, TrayView* out);

// The menu's commands; each is also the item's menu id.
enum TrayAction {
    TRAY_TOGGLE = 1,     // whatever the main button does now
    TRAY_FINISH = 2,     // finish and log the Round in progress
    TRAY_REMINDERS = 3,  // turn reminders on or off
    TRAY_SHOW = 4,       // bring the window forward
    TRAY_QUIT = 5,       // quit, asking as closing the window does
};

constexpr int32_t TRAY_MENU_ITEMS = 5;

struct TrayMenuItem {
    int32_t action;           // TrayAction
    const char16_t* label;    // with the '&' before its access key
    int32_t enabled;          // 0/1
    int32_t checked;          // 0/1
    int32_t separator_after;  // 0/1: a separator line follows the item
};

// The menu's items in order: Start Round, Pause or Resume (as the main
// button), Finish Round (greyed unless a Round is running or paused),
// Reminders (checked while on), Show Quorimo, Quit.
void compose_tray_menu(const AppState* app, TrayMenuItem (&items)[TRAY_MENU_ITEMS]);

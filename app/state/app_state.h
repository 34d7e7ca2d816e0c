// The app's one state record and the small types every handler shares: the
// clock sample a handler decides on, the Round and notice states, the
// popup's texts, and the Effects mask that a handler
// returns for the applier to carry out. Handlers take the record as
// `AppState* app` and never call the window system; the record holds no
// window-system object (the Win32 shell keeps its own).
#pragma once
#include <cstdint>

#include "data/local_time.h"
#include "data/leftovers.h"
#include "data/pending_rounds.h"
#include "data/projects_table.h"
#include "data/rounds_log.h"
#include "data/settings_file.h"
#include "data/history_model.h"
#include "data/stats_model.h"
#include "layout/layout.h"
#include "shared/program_names.h"

// The three clocks, read once per message and given by value to a handler.
struct ClockSample {
    int64_t tick_ms;    // monotonic ms since system start; all durations and due times
    LocalSeconds wall;  // local date and time of day; only shown and logged
    int64_t idle_ms;    // ms since the last keyboard or mouse input; 0 when unknown
};

// Reads the monotonic clock, the local time and the time of the last input.
// The idle time is the 32-bit tick count minus the last input tick, modulo
// 2^32, so it stays right across the 49.7-day wrap of the 32-bit count.
ClockSample take_clock_sample();

enum RoundState {
    ROUND_IDLE = 0,
    ROUND_RUNNING = 1,
    ROUND_PAUSED = 2,
    ROUND_FINISHED = 3,  // reached its length and was logged; shown full until the next start
};

enum NoticeKind {
    NOTICE_NONE = 0,
    NOTICE_TIMES_UP = 1,
    NOTICE_IDLE = 2,
    NOTICE_NEXT_ROUND = 3,
};

struct Notice {
    int32_t kind;         // NoticeKind
    int32_t shown;        // 0/1: the popup is meant to be visible
    int32_t flashed;      // 0/1: taskbar flashing was started for this notice
    int64_t due_tick_ms;  // tick_ms from which the notice's cadence counts
};

constexpr int32_t POPUP_TITLE_CAPACITY = 32;
constexpr int32_t POPUP_BODY_CAPACITY = 96;
constexpr int32_t POPUP_BUTTON_CAPACITY = 16;

// What the popup shows. An empty button1 means the popup has no buttons;
// button1 sends CMD_NOTICE_PRIMARY, button2 CMD_NOTICE_SECONDARY.
struct PopupText {
    char16_t title[POPUP_TITLE_CAPACITY];
    char16_t body[POPUP_BODY_CAPACITY];
    char16_t button1[POPUP_BUTTON_CAPACITY];
    char16_t button2[POPUP_BUTTON_CAPACITY];
};

// What a handler asks the applier to do; the applier works through the bits
// in its own fixed order, whatever order they were set in.
typedef uint32_t Effects;
// The effects' bit numbers; a new effect is a new enumerator before
// EFFECT_BIT_COUNT, and the applier has a step for every bit below it (a
// static_assert there holds it to that).
enum EffectBit {
    FXB_REPAINT,
    FXB_TITLE,
    FXB_MINIMIZE,
    FXB_DESTROY,
    FXB_SHOW_NOTICE,
    FXB_HIDE_NOTICE,
    FXB_BEEP,
    FXB_FLASH,
    FXB_STOP_FLASH,
    FXB_BRING_FORWARD,
    FXB_PROGRESS,
    FXB_EDIT,
    FXB_CLOSE_EDIT,
    FXB_CAPTURE,
    FXB_AUTOSTART,
    FXB_HOTKEY,
    FXB_TOGGLE_NOTICE,
    FXB_REFRESH_NOTICE,
    FXB_REPAINT_TICK,
    FXB_COPY_TABLE,
    FXB_PLACE_EDIT,
    EFFECT_BIT_COUNT,
};
constexpr Effects FX_REPAINT = 1u << FXB_REPAINT;
constexpr Effects FX_TITLE = 1u << FXB_TITLE;
constexpr Effects FX_MINIMIZE = 1u << FXB_MINIMIZE;
constexpr Effects FX_DESTROY = 1u << FXB_DESTROY;
constexpr Effects FX_SHOW_NOTICE = 1u << FXB_SHOW_NOTICE;
constexpr Effects FX_HIDE_NOTICE = 1u << FXB_HIDE_NOTICE;
constexpr Effects FX_BEEP = 1u << FXB_BEEP;
constexpr Effects FX_FLASH = 1u << FXB_FLASH;
constexpr Effects FX_STOP_FLASH = 1u << FXB_STOP_FLASH;
constexpr Effects FX_BRING_FORWARD = 1u << FXB_BRING_FORWARD;
constexpr Effects FX_PROGRESS = 1u << FXB_PROGRESS;
constexpr Effects FX_EDIT = 1u << FXB_EDIT;
constexpr Effects FX_CLOSE_EDIT = 1u << FXB_CLOSE_EDIT;
constexpr Effects FX_CAPTURE = 1u << FXB_CAPTURE;
constexpr Effects FX_AUTOSTART = 1u << FXB_AUTOSTART;
constexpr Effects FX_HOTKEY = 1u << FXB_HOTKEY;
constexpr Effects FX_TOGGLE_NOTICE = 1u << FXB_TOGGLE_NOTICE;
constexpr Effects FX_REFRESH_NOTICE = 1u << FXB_REFRESH_NOTICE;
// The time moved on: the frame is compared with the one shown and only what
// changed is drawn (the whole frame when more than the time text, the arc's
// end and the blink changed). FX_REPAINT, when also set, repaints it all.
constexpr Effects FX_REPAINT_TICK = 1u << FXB_REPAINT_TICK;
// The table the tab shows goes to the clipboard as tab-separated text.
constexpr Effects FX_COPY_TABLE = 1u << FXB_COPY_TABLE;
// The layout changed under the open inline edit: it keeps its text, takes
// the place and font of its field anew.
constexpr Effects FX_PLACE_EDIT = 1u << FXB_PLACE_EDIT;
static_assert(EFFECT_BIT_COUNT < 32, "every effect has a bit of Effects");
// Every effect's bit.
constexpr Effects FX_ALL = (1u << EFFECT_BIT_COUNT) - 1;

// Session and power notifications, as the window procedure hands them on.
enum SystemEvent {
    SYS_LOCK = 1,
    SYS_UNLOCK = 2,
    SYS_SUSPEND = 3,
    SYS_RESUME = 4,
    SYS_DISPLAY_OFF = 5,
    SYS_DISPLAY_ON = 6,
};

enum TabId {
    TAB_TIMER = 0,
    TAB_STATS = 1,
    TAB_HISTORY = 2,
    TAB_OPTIONS = 3,
    TAB_COUNT = 4,
};
static_assert(TAB_COUNT == LAYOUT_TAB_COUNT, "a rectangle and a control for every tab");
static_assert(HISTORY_VIEW_COUNT == LAYOUT_HISTORY_VIEWS, "a button for every History view");
static_assert(HISTORY_MAX_BARS == LAYOUT_HISTORY_BARS, "a control id for every History bar");
static_assert(STATS_VISIBLE_LINES == LAYOUT_STATS_LINES, "a control id for every Stats line shown");

enum EditKind {
    EDIT_NONE = 0,
    EDIT_NEW_PROJECT = 1,
    EDIT_RENAME_PROJECT = 2,
    EDIT_RANGE_FROM = 3,
    EDIT_RANGE_TO = 4,
};

// The notice that shows for a moment, without buttons, until
// toggle_notice_until_ms.
enum BriefNotice {
    BRIEF_REMINDERS = 0,          // "Reminders on" / "Reminders off"
    BRIEF_NOT_SAVED = 1,          // a Round could not be written to rounds.csv
    BRIEF_SAVED = 2,              // the pending Rounds are written now
    BRIEF_RECOVERED = 3,          // a Round of a run that ended abnormally was logged
    BRIEF_PROJECT_NOT_SAVED = 4,  // projects.csv could not take a new or renamed project
    BRIEF_TAKEN_OVER = 5,         // Rounds an earlier run left pending are in rounds.csv now
    BRIEF_LEFT_KEPT = 6,          // a file an earlier run left can't be taken over yet: kept, tried again
    BRIEF_SET_ASIDE = 7,          // a damaged file an earlier run left was kept under another name
};

// reassign_error of a Round that is pending: it is not in rounds.csv yet.
constexpr int32_t REASSIGN_OF_PENDING_ROUND = 100;

enum ConfirmKind {
    CONFIRM_NONE = 0,
    CONFIRM_DELETE_PROJECT = 1,
    CONFIRM_QUIT = 2,
    CONFIRM_QUIT_UNSAVED = 3,  // quitting would lose a Round that can be written nowhere
};

// LIST_REASSIGN + r is the reassign list opened at Stats table line r.
enum ListKind {
    LIST_PROJECT = 0,
    LIST_PERIOD = 1,
    LIST_HISTORY_FILTER = 2,
    LIST_REASSIGN = 3,
};

constexpr int32_t DATA_DIR_ARG_CAPACITY = 260;
constexpr int32_t TITLE_CAPACITY = 98;
constexpr int32_t TITLE_TEXT_LIMIT = 96;  // what a composed title may use, terminator included

constexpr int32_t TRAY_TIP_CAPACITY = 128;  // the notification-area icon's tooltip, as the shell takes it

// One record with static lifetime, zeroed at start, used only from the UI
// thread. counted_ms, stretch_tick_ms, stretch_wall and round_start_wall
// mean something only while a Round is running or paused; counted_ms is 0
// when idle. Running, the time counted so far is
// counted_ms + (tick_ms - stretch_tick_ms); paused, it is counted_ms.
struct AppState {
    uint32_t taskbar_button_msg;                   // registered "TaskbarButtonCreated"
    char16_t data_dir_arg[DATA_DIR_ARG_CAPACITY];  // --data-dir, empty if none
    int32_t round_state;                           // RoundState
    int64_t round_length_ms;                       // target length, more than 0
    int64_t counted_ms;                            // counted time of the completed running stretches
    int64_t stretch_tick_ms;                       // tick_ms at which the current running stretch began
    LocalSeconds stretch_wall;
    LocalSeconds round_start_wall;
    int32_t current_project_id;  // 0 is No project
    Notice notice;
    int32_t notice_waiting;  // 0/1: the notice is meant to be shown but waits for quiet hours to end
    ProjectTable projects;   // its dir is the data folder
    Settings settings;
    int32_t value_drag_row;  // option row + 1 of a vertical value drag; 0 when none
    int32_t value_drag_start_y;
    int32_t value_drag_start_value;
    int64_t idle_override_ms;        // --idle-seconds * 1000; 0 when not given
    int64_t checkpoint_override_ms;  // --checkpoint-seconds * 1000; 0 when not given
    int64_t retry_override_ms;       // --retry-seconds * 1000; 0 when not given
    int32_t window_visible;          // 0 while the main window is minimized
    int32_t system_paused;           // paused by lock, sleep or display-off, user not acted since
    int32_t session_locked;
    int32_t progress_state;     // RoundState last given to the taskbar
    int32_t progress_permille;  // progress last given to the taskbar, 0..1000
    RoundRecord last_round;     // the last Round that reached its length
    int64_t paused_tick_ms;     // tick_ms of the last pause
    int32_t list_open;
    int32_t list_kind;  // ListKind
    int32_t list_scroll;
    int32_t list_hover;  // hovered entry of the project list, -1 for none
    int32_t rename_project_id;
    int32_t edit_row;
    int32_t delete_project_id;
    int32_t reassign_row;
    int32_t reassign_project_id;
    int32_t capturing_shortcut;
    int32_t hotkey_failed;
    int64_t toggle_notice_until_ms;  // the reminders on/off confirmation shows until then; 0 when none
    int32_t tab;                     // TabId
    StatsModel stats;
    HistoryModel history;    // its span and filter always; its figures computed while the History tab is shown
    int32_t history_hover;   // the bar or cell under the pointer, -1 for none
    DayNumber tables_today;  // the day the Stats table or the History figures were last computed on
    int32_t edit_kind;       // EditKind
    int32_t edit_invalid;    // cleared together with edit_kind wherever an edit ends
    int32_t confirm_kind;    // ConfirmKind
    char16_t title[TITLE_CAPACITY];
    Layout layout;
    int32_t grip_dragging;
    int32_t grip_start_x, grip_start_y;
    int32_t grip_start_width, grip_start_height;
    PopupText popup_text;
    int32_t popup_dpi;  // the DPI of the monitor the popup is shown on, which it is laid out for
    // Keyboard focus: the ControlId that Space and Enter act on while the
    // ring shows; the ring appears on keyboard use and hides on mouse use.
    int32_t focus_control;
    int32_t focus_return;           // the control that opened the open list or box; it gets the focus back
    int32_t focus_ring;             // 0/1
    PendingRounds pending;          // Rounds that rounds.csv could not take yet
    RoundsSummary rounds_summary;   // the day totals of rounds.csv the Stats and History tabs read, kept across tabs
    int64_t pending_tried_tick_ms;  // tick_ms of the last try of the pending Rounds
    int64_t checkpoint_tick_ms;     // tick_ms of the running Round's last checkpoint
    int32_t brief_notice;           // BriefNotice shown until toggle_notice_until_ms
    uint32_t data_notices_waiting;  // bit 1 << BriefNotice for each one to show after the one shown
    Leftovers leftovers;            // what an earlier run left that waits to be taken over
    LeftoverNews leftover_news;     // what the last take-overs did, for the notices that tell it
    int32_t has_checkpoint;         // 0/1: the Round under way has a checkpoint file, in checkpoint_slot
    int32_t checkpoint_slot;
    int32_t reassign_error;    // FileError of the last reassignment that failed; 0 after one that worked
    int32_t projects_error;    // FileError of a project add or rename that could not be saved, for its notice
    int32_t settings_unsaved;  // the last save of settings.ini failed; the values wait in memory
    // The notification-area icon, as the shell holds it.
    uint32_t taskbar_created_msg;          // registered "TaskbarCreated": the notification area is new
    int32_t tray_added;                    // 0/1: the shell took the icon
    int32_t tray_picture_key;              // the picture the shell holds (shell/tray_icon_win32.cpp)
    char16_t tray_tip[TRAY_TIP_CAPACITY];  // the tooltip the shell holds
    int32_t tray_key_echo_due;             // 0/1: the last key select acted, and its echo has not come
    int64_t tray_key_select_ms;            // tick_ms of the key select that acted last
    int32_t thumb_added;                   // 0/1: the taskbar took the thumbnail buttons
    int32_t thumb_state;                   // the RoundState the taskbar's thumbnail buttons show
    int32_t jump_list_current;             // 0/1: this run's jump list is in place (shell/jump_list_win32.cpp)
};

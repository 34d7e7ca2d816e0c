// The four keys the main window knows. Esc always closes the innermost
// layer it can close (the confirmation box, then an open list) before it
// minimizes; while the inline edit is open the keys belong to the edit.
#include "engine/input_handlers.h"
#include "engine/round_machine.h"

Effects on_key(AppState* app, ClockSample sample, int32_t action) {
    if (app->confirm_kind != CONFIRM_NONE) {
        if (action != KEY_ESCAPE) return 0;
        app->confirm_kind = CONFIRM_NONE;
        return FX_REPAINT;
    }
    if (app->edit_kind != EDIT_NONE) return 0;
    if (app->list_open) {
        if (action != KEY_ESCAPE) return 0;
        app->list_open = 0;
        return FX_REPAINT;
    }
    switch (action) {
    case KEY_TOGGLE: return toggle_round(app, sample);
    case KEY_FINISH: return finish_round(app, sample);
    case KEY_ESCAPE: return FX_MINIMIZE;
    case KEY_NEXT_TAB: return switch_tab(app, sample, (app->tab + 1) % 3);
    default: return 0;
    }
}

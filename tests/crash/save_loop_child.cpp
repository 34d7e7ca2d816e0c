// The program that the crash test kills: it rewrites projects.csv and
// settings.ini in its working folder over and over, alternating between the
// two states of save_states.h and starting with state 1, until it is killed
// (or, should the test fail to kill it, for half a minute).
#include "platform/platform.h"
#include "save_states.h"

int main() {
    const uint64_t give_up_at = platform_tick_ms() + 30000;
    for (int32_t n = 1; platform_tick_ms() < give_up_at; n++) {
        SaveState state;
        fill_save_state(n % SAVE_STATE_COUNT, u".", &state);
        (void)save_projects(&state.projects);
        (void)save_settings(&state.settings, state.projects.dir,
                            state.current_project);  // killed at any moment: the parent judges the files
        free_projects(&state.projects);
    }
    return 0;
}

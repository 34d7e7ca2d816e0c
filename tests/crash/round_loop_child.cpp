// The program that the Round crash test kills: in its working folder it
// first takes over what the last run left (the pending file, damaged or
// not, and the checkpoints), then logs Rounds one after the other as the app
// does: a
// checkpoint, the row (every third Round first meets rounds.csv held by
// another program, so it goes through the pending file), the checkpoint's
// removal, and every fourth Round a reassignment that rewrites rounds.csv.
// It goes on until it is killed, or for half a minute.
#include <cstdio>

#include "round_states.h"
#include "data/leftovers.h"
#include "data/pending_rounds.h"
#include "data/round_checkpoint.h"
#include "data/rounds_log.h"
#include "platform/file_faults.h"
#include "platform/platform.h"

namespace {

PendingRounds pending;  // large: static storage
Leftovers leftovers;

struct Highest {
    int64_t number;
    int32_t rows;
};

bool note_round(void* context, const RoundRecord* record, int32_t) {
    Highest* highest = static_cast<Highest*>(context);
    int64_t n = round_number_of(record->start);
    if (n > highest->number) highest->number = n;
    highest->rows++;
    return true;
}

}  // namespace

int main() {
    // Tells the test that the child runs; the kill may come at any moment after.
    if (FILE* mark = fopen("child-started", "wb")) fclose(mark);
    const char16_t* dir = u".";
    LeftoverNews news{};
    take_over_leftovers(&leftovers, &pending, dir, &news);
    const int32_t slot = free_checkpoint_slot(&leftovers);
    if (slot < 0) return 1;
    Highest highest{0, 0};
    visit_rounds(dir, note_round, &highest, nullptr);
    for (int32_t i = 0; i < pending.count; i++) note_round(&highest, &pending.items[i], 0);

    const uint64_t give_up_at = platform_tick_ms() + 30000;
    for (int64_t n = highest.number + 1; platform_tick_ms() < give_up_at; n++) {
        LocalSeconds start = ROUND_BASE + n * ROUND_SPACING;
        RoundCheckpoint checkpoint{start, start + checkpoint_seconds(n), checkpoint_seconds(n), 0, 3600};
        if (!save_round_checkpoint(dir, slot, &checkpoint)) return 1;
        RoundRecord record{start, start + round_seconds(n), round_seconds(n), 0};
        if (n % 3 == 0) arm_file_fault_as(FAULT_OPEN_APPEND, 0, 1, FILE_ERROR_IN_USE);
        LogOutcome outcome = log_round_record(&pending, dir, &record);
        clear_file_faults();
        if (outcome == LOG_UNSAVED || outcome == LOG_LOST) return 1;
        remove_round_checkpoint(dir, slot);
        highest.rows++;
        if (n % 4 == 0)
            (void)reassign_round(dir, static_cast<int32_t>(n % highest.rows), static_cast<int32_t>(n % 7), nullptr);
    }
    return 0;
}

// Pending Rounds and their file; see pending_rounds.h.
#include "data/pending_rounds.h"

#include <cstdlib>
#include <cstring>

#include "data/rounds_append.h"
#include "shared/program_names.h"

static const int32_t PENDING_FIRST_CAPACITY = 16;

void free_pending_rounds(PendingRounds* pending) {
    free(pending->items);
    pending->items = nullptr;
    pending->count = pending->capacity = pending->checked = 0;
}

// Room for `more` items; false when memory runs out.
static bool make_room(PendingRounds* pending, int32_t more) {
    const int32_t most = INT32_MAX / static_cast<int32_t>(sizeof(RoundRecord));
    if (more > most - pending->count) return false;
    int32_t needed = pending->count + more;
    if (needed <= pending->capacity) return true;
    int32_t capacity = pending->capacity == 0 ? PENDING_FIRST_CAPACITY : pending->capacity;
    while (capacity < needed) capacity = capacity > most / 2 ? most : capacity * 2;
    RoundRecord* grown =
        static_cast<RoundRecord*>(realloc(pending->items, static_cast<size_t>(capacity) * sizeof(RoundRecord)));
    if (grown == nullptr) return false;
    pending->items = grown;
    pending->capacity = capacity;
    return true;
}

// Adds `record` after the others; false when memory runs out.
static bool keep_round(PendingRounds* pending, const RoundRecord* record) {
    if (!make_room(pending, 1)) return false;
    pending->items[pending->count++] = *record;
    return true;
}

bool take_in_left_rounds(PendingRounds* pending, const RoundRecord* records, int32_t count) {
    if (count <= 0) return true;
    if (!make_room(pending, count)) return false;
    memmove(pending->items + count, pending->items, static_cast<size_t>(pending->count) * sizeof(RoundRecord));
    memcpy(pending->items, records, static_cast<size_t>(count) * sizeof(RoundRecord));
    pending->count += count;
    pending->checked += count;
    // The pending file, if any, no longer holds exactly the pending Rounds.
    pending->file_current = false;
    return true;
}

static bool write_pending_file(const PendingRounds* pending, const char16_t* dir) {
    char16_t tmp_path[TEMP_PATH_CAPACITY];
    char16_t final_path[DATA_PATH_CAPACITY];
    OutputFile* file = open_replacement(dir, PENDING_ROUNDS_FILE_NAME, tmp_path, final_path);
    if (file == nullptr) return false;
    output_write(file, ROUNDS_HEADER, static_cast<int32_t>(strlen(ROUNDS_HEADER)));
    for (int32_t i = 0; i < pending->count; i++) write_round_row(file, &pending->items[i]);
    return commit_replacement(file, tmp_path, final_path);
}

static void sync_pending_file(PendingRounds* pending, const char16_t* dir) {
    // A held file has Rounds that are nowhere else.
    if (pending->file_held) return;
    if (pending->count == 0) {
        pending->file_current = true;
        if (!pending->file_left) return;
        char16_t path[DATA_PATH_CAPACITY];
        data_file_path(path, dir, PENDING_ROUNDS_FILE_NAME);
        // Its Rounds are all in rounds.csv now; a file that stays is tried
        // again later, and appending it again would add nothing.
        if (platform_file_delete(path) || platform_file_absent(path)) pending->file_left = false;
        return;
    }
    if (pending->file_current) return;
    // A failed replace leaves the older pending file, whose Rounds are all
    // still pending or in rounds.csv.
    if (write_pending_file(pending, dir)) pending->file_current = pending->file_left = true;
}

// One attempt to append all pending Rounds; true when none is left.
static bool append_pending(PendingRounds* pending, const char16_t* dir, int32_t* out_written) {
    if (out_written != nullptr) *out_written = 0;
    if (pending->count == 0) return true;
    int32_t count = pending->count;
    FileError error =
        append_rounds_once(dir, pending->items, &pending->count, &pending->checked, MATCH_SAME_ROUND, out_written);
    pending->reason = error;
    if (error == FILE_ERROR_NONE) {
        pending->count = pending->checked = 0;
        return true;
    }
    // Rounds found in rounds.csv already left the list: the pending file no
    // longer mirrors it.
    if (pending->count != count) pending->file_current = false;
    return false;
}

LogOutcome log_round_record(PendingRounds* pending, const char16_t* dir, const RoundRecord* record) {
    if (dir[0] == 0) return LOG_LOST;
    if (append_pending(pending, dir, nullptr)) {
        bool may_stay = false;
        FileError error = append_new_round(dir, record, &may_stay);
        if (error == FILE_ERROR_NONE) {
            pending->reason = FILE_ERROR_NONE;
            sync_pending_file(pending, dir);
            return LOG_SAVED;
        }
        pending->reason = error;
        if (!keep_round(pending, record)) return LOG_LOST;
        // A failed append that may have left the row makes every pending
        // Round one to look for first.
        if (may_stay) pending->checked = pending->count;
    } else if (!keep_round(pending, record)) {
        return LOG_LOST;
    }
    pending->file_current = false;
    sync_pending_file(pending, dir);
    return pending->file_current ? LOG_PENDING : LOG_UNSAVED;
}

bool retry_pending_rounds(PendingRounds* pending, const char16_t* dir, int32_t* out_written) {
    if (out_written != nullptr) *out_written = 0;
    if (dir[0] == 0) return false;
    int32_t count = pending->count;
    FileError reason = pending->reason;
    bool file_current = pending->file_current, file_left = pending->file_left;
    (void)append_pending(pending, dir, out_written);
    sync_pending_file(pending, dir);
    return pending->count != count || pending->reason != reason || pending->file_current != file_current ||
           pending->file_left != file_left;
}

bool pending_rounds_unsaved(const PendingRounds* pending) { return pending->count > 0 && !pending->file_current; }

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
    pending->count = pending->capacity = 0;
}

// Adds `record` after the others; false when memory runs out.
static bool keep_round(PendingRounds* pending, const RoundRecord* record) {
    if (pending->count == pending->capacity) {
        if (pending->capacity > INT32_MAX / 2 / static_cast<int32_t>(sizeof(RoundRecord))) return false;
        int32_t capacity = pending->capacity == 0 ? PENDING_FIRST_CAPACITY : pending->capacity * 2;
        RoundRecord* grown =
            static_cast<RoundRecord*>(realloc(pending->items, static_cast<size_t>(capacity) * sizeof(RoundRecord)));
        if (grown == nullptr) return false;
        pending->items = grown;
        pending->capacity = capacity;
    }
    pending->items[pending->count++] = *record;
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
static bool append_pending(PendingRounds* pending, const char16_t* dir) {
    if (pending->count == 0) return true;
    FileError error = append_rounds_once(dir, pending->items, pending->count, nullptr);
    pending->reason = error;
    if (error != FILE_ERROR_NONE) return false;
    pending->count = 0;
    return true;
}

void take_over_pending_file(PendingRounds* pending, const char16_t* dir) {
    if (dir[0] == 0) return;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, PENDING_ROUNDS_FILE_NAME);
    FileText text;
    if (!read_whole_file(path, &text)) {
        // Unreadable but there: kept for a later start, never overwritten
        // with fewer Rounds.
        pending->file_held = pending->file_left = !platform_file_absent(path);
        pending->file_current = !pending->file_left;
        return;
    }
    LineCursor cursor = line_cursor_of(&text);
    TextLine line;
    bool all_kept = true;
    while (all_kept && next_line(&cursor, &line)) {
        RoundRecord record;
        if (parse_round_row(line.text, line.length, &record)) all_kept = keep_round(pending, &record);
    }
    free_file_text(&text);
    pending->file_left = true;
    if (!all_kept) {
        // Appending part of the file would leave its other Rounds to a later
        // start that may no longer find the first ones near the end.
        pending->count = 0;
        pending->file_held = true;
        pending->file_current = false;
        return;
    }
    pending->file_current = true;
    if (append_pending(pending, dir)) sync_pending_file(pending, dir);
}

static bool is_pending(const PendingRounds* pending, LocalSeconds start) {
    for (int32_t i = 0; i < pending->count; i++) {
        if (pending->items[i].start == start) return true;
    }
    return false;
}

LogOutcome log_round_record(PendingRounds* pending, const char16_t* dir, const RoundRecord* record) {
    if (dir[0] == 0) return LOG_LOST;
    if (is_pending(pending, record->start)) return pending->file_current ? LOG_ALREADY : LOG_UNSAVED;
    if (append_pending(pending, dir)) {
        int32_t written = 0;
        FileError error = append_rounds_once(dir, record, 1, &written);
        if (error == FILE_ERROR_NONE) {
            pending->reason = FILE_ERROR_NONE;
            sync_pending_file(pending, dir);
            return written == 1 ? LOG_SAVED : LOG_ALREADY;
        }
        pending->reason = error;
    }
    if (!keep_round(pending, record)) return LOG_LOST;
    pending->file_current = false;
    sync_pending_file(pending, dir);
    return pending->file_current ? LOG_PENDING : LOG_UNSAVED;
}

bool retry_pending_rounds(PendingRounds* pending, const char16_t* dir) {
    if (dir[0] == 0) return false;
    int32_t count = pending->count;
    FileError reason = pending->reason;
    bool file_current = pending->file_current, file_left = pending->file_left;
    append_pending(pending, dir);
    sync_pending_file(pending, dir);
    return pending->count != count || pending->reason != reason || pending->file_current != file_current ||
           pending->file_left != file_left;
}

bool pending_rounds_unsaved(const PendingRounds* pending) { return pending->count > 0 && !pending->file_current; }

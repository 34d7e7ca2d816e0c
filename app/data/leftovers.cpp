// Taking over what an earlier run left; see leftovers.h.
#include "data/leftovers.h"

#include <cstdlib>
#include <cstring>

#include "data/round_checkpoint.h"
#include "data/rounds_append.h"
#include "text/text_format.h"
#include "text/wide_text.h"

// A checkpoint counts at most the time from its start to its save; the hour
// of a daylight-saving change may stand between them on the wall clock.
static const int32_t CLOCK_CHANGE_SECONDS = 3600;
static const int32_t SET_ASIDE_TRIES = 99;

bool set_aside_damaged(const char16_t* dir, const char16_t* name, char16_t* out_name) {
    const char16_t* dot = nullptr;
    for (const char16_t* c = name; *c != 0; c++) {
        if (*c == u'.') dot = c;
    }
    int32_t stem_length = dot == nullptr ? text_length(name) : static_cast<int32_t>(dot - name);
    char16_t stem[LEFTOVER_NAME_CAPACITY];
    if (stem_length >= LEFTOVER_NAME_CAPACITY) return false;
    memcpy(stem, name, static_cast<size_t>(stem_length) * sizeof(char16_t));
    stem[stem_length] = 0;
    const char16_t* extension = dot == nullptr ? u"" : dot;
    char16_t from[DATA_PATH_CAPACITY];
    data_file_path(from, dir, name);
    for (int32_t n = 1; n <= SET_ASIDE_TRIES; n++) {
        int32_t formed = n == 1 ? format_text(out_name, LEFTOVER_NAME_CAPACITY, u"%ls.damaged%ls", stem, extension)
                                : format_text(out_name, LEFTOVER_NAME_CAPACITY, u"%ls.damaged-%d%ls", stem,
                                              static_cast<int>(n), extension);
        if (formed < 0) return false;
        char16_t to[DATA_PATH_CAPACITY];
        data_file_path(to, dir, out_name);
        if (platform_file_move_new(from, to)) return true;
        // Only a taken name is worth another try.
        if (platform_file_absent(to)) return false;
    }
    return false;
}

namespace {

enum Taking {
    TAKEN,
    WAITS
};

// Tells, once per leftover, that `name` waits to be taken over.
void note_held(Leftovers* left, LeftoverNews* news, int32_t which, const char16_t* name) {
    if (left->told_held[which]) return;
    left->told_held[which] = true;
    text_copy(news->held_name, LEFTOVER_NAME_CAPACITY, name);
}

// Sets `name` aside as damaged; TAKEN when it is, WAITS when the move failed.
Taking set_aside(LeftoverNews* news, const char16_t* dir, const char16_t* name) {
    char16_t new_name[LEFTOVER_NAME_CAPACITY];
    if (!set_aside_damaged(dir, name, new_name)) return WAITS;
    text_copy(news->set_aside_from, LEFTOVER_NAME_CAPACITY, name);
    text_copy(news->set_aside_to, LEFTOVER_NAME_CAPACITY, new_name);
    return TAKEN;
}

// The rows of a pending file; `*out_damaged` when any other line than the
// header and empty ones is not a row. False when memory runs out.
bool rows_of(FileText* text, RoundRecord** out_rows, int32_t* out_count, bool* out_damaged) {
    *out_rows = nullptr;
    *out_count = 0;
    *out_damaged = false;
    int32_t capacity = 0;
    LineCursor cursor = line_cursor_of(text);
    TextLine line;
    bool first = true;
    while (next_line(&cursor, &line)) {
        RoundRecord record;
        bool header = first && line.length + 1 == static_cast<int32_t>(strlen(ROUNDS_HEADER)) &&
                      memcmp(line.text, ROUNDS_HEADER, static_cast<size_t>(line.length)) == 0;
        first = false;
        if (header || line.length == 0) continue;
        if (!parse_round_row(line.text, line.length, &record)) {
            *out_damaged = true;
            continue;
        }
        if (*out_count == capacity) {
            if (capacity > INT32_MAX / 4 / static_cast<int32_t>(sizeof(RoundRecord))) return false;
            capacity = capacity == 0 ? 16 : capacity * 2;
            RoundRecord* grown =
                static_cast<RoundRecord*>(realloc(*out_rows, static_cast<size_t>(capacity) * sizeof(RoundRecord)));
            if (grown == nullptr) return false;
            *out_rows = grown;
        }
        (*out_rows)[(*out_count)++] = record;
    }
    return true;
}

// A damaged pending file stays where the next start looks until none of
// its Rounds is pending any more; then it is set aside. The LeftPendingFile
// it is in after the attempt.
int32_t set_aside_once_saved(LeftoverNews* news, PendingRounds* pending, const char16_t* dir) {
    if (pending->count > 0 || set_aside(news, dir, PENDING_ROUNDS_FILE_NAME) == WAITS) return LEFT_UNMOVED;
    pending->file_left = false;
    pending->file_held = false;
    return LEFT_NONE;
}

// The LeftPendingFile that the pending file is in after an attempt.
int32_t take_over_pending(LeftoverNews* news, PendingRounds* pending, const char16_t* dir) {
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, PENDING_ROUNDS_FILE_NAME);
    if (platform_file_absent(path)) return LEFT_NONE;
    // A folder holds no Rounds, but it is not this app's to delete.
    if (platform_path_is_folder(path))
        return set_aside(news, dir, PENDING_ROUNDS_FILE_NAME) == TAKEN ? LEFT_NONE : LEFT_UNREAD;
    FileText text;
    if (!read_whole_file(path, &text)) return LEFT_UNREAD;
    RoundRecord* rows;
    int32_t count;
    bool damaged;
    bool held_whole = rows_of(&text, &rows, &count, &damaged) && take_in_left_rounds(pending, rows, count);
    free(rows);
    free_file_text(&text);
    // Appending part of the file would leave its other Rounds to a later
    // start that may not find the first ones.
    if (!held_whole) return LEFT_UNREAD;
    pending->file_left = true;
    pending->file_held = damaged;
    int32_t written = 0;
    (void)retry_pending_rounds(pending, dir, &written);
    news->rounds_taken_over += written;
    return damaged ? set_aside_once_saved(news, pending, dir) : LEFT_NONE;
}

bool covered_by_pending(const PendingRounds* pending, const RoundRecord* partial) {
    for (int32_t i = 0; i < pending->count; i++) {
        if (row_covers(&pending->items[i], partial)) return true;
    }
    return false;
}

Taking take_over_checkpoint(LeftoverNews* news, PendingRounds* pending, const char16_t* dir, int32_t slot) {
    const char16_t* name = ROUND_CHECKPOINT_FILE_NAMES[slot];
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, name);
    if (platform_file_absent(path)) return TAKEN;
    if (platform_path_is_folder(path)) return set_aside(news, dir, name);
    FileText text;
    if (!read_whole_file(path, &text)) return WAITS;
    RoundCheckpoint checkpoint;
    bool parsed = parse_round_checkpoint(&text, &checkpoint);
    free_file_text(&text);
    if (!parsed || checkpoint.seconds > checkpoint.taken - checkpoint.start + CLOCK_CHANGE_SECONDS)
        return set_aside(news, dir, name);
    // Taken at the very start of its Round, it holds no time.
    if (checkpoint.seconds < 1) return remove_round_checkpoint(dir, slot) ? TAKEN : WAITS;
    RoundRecord record{checkpoint.start, checkpoint.taken, checkpoint.seconds, checkpoint.project_id};
    if (covered_by_pending(pending, &record)) {
        // The final row wins; the checkpoint goes once that row is safe.
        if (pending_rounds_unsaved(pending)) return WAITS;
        return remove_round_checkpoint(dir, slot) ? TAKEN : WAITS;
    }
    // The Rounds pending go first; while rounds.csv can't take them, the
    // checkpoint stays where it is, safe.
    (void)retry_pending_rounds(pending, dir, nullptr);
    if (pending->count > 0) return WAITS;
    int32_t count = 1, checked = 1, written = 0;
    if (append_rounds_once(dir, &record, &count, &checked, MATCH_COVERING_ROW, &written) != FILE_ERROR_NONE)
        return WAITS;
    if (written == 1) news->recovered_seconds = checkpoint.seconds;
    // A removal that fails leaves a checkpoint that rounds.csv covers now.
    return remove_round_checkpoint(dir, slot) ? TAKEN : WAITS;
}

void take_over(Leftovers* left, PendingRounds* pending, const char16_t* dir, LeftoverNews* news, bool first) {
    if (first || left->pending_file == LEFT_UNREAD) {
        left->pending_file = take_over_pending(news, pending, dir);
    } else if (left->pending_file == LEFT_UNMOVED) {
        (void)retry_pending_rounds(pending, dir, nullptr);
        left->pending_file = set_aside_once_saved(news, pending, dir);
    }
    pending->file_held = left->pending_file != LEFT_NONE;
    if (left->pending_file == LEFT_UNREAD) note_held(left, news, 0, PENDING_ROUNDS_FILE_NAME);
    for (int32_t slot = 0; slot < CHECKPOINT_SLOTS; slot++) {
        if (!first && !left->checkpoint_waits[slot]) continue;
        if (left->pending_file == LEFT_UNREAD) {
            // Its final rows may cover the checkpoint: it waits with it.
            char16_t path[DATA_PATH_CAPACITY];
            data_file_path(path, dir, ROUND_CHECKPOINT_FILE_NAMES[slot]);
            left->checkpoint_waits[slot] = !platform_file_absent(path);
            continue;
        }
        left->checkpoint_waits[slot] = take_over_checkpoint(news, pending, dir, slot) == WAITS;
        if (left->checkpoint_waits[slot]) note_held(left, news, 1 + slot, ROUND_CHECKPOINT_FILE_NAMES[slot]);
    }
}

}  // namespace

bool read_left_pending_rounds(const char16_t* dir, RoundRecord** out_rows, int32_t* out_count) {
    *out_rows = nullptr;
    *out_count = 0;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, PENDING_ROUNDS_FILE_NAME);
    if (platform_file_absent(path) || platform_path_is_folder(path)) return true;
    FileText text;
    if (!read_whole_file(path, &text)) return false;
    bool damaged;
    bool whole = rows_of(&text, out_rows, out_count, &damaged);
    free_file_text(&text);
    if (!whole) {
        free(*out_rows);
        *out_rows = nullptr;
        *out_count = 0;
    }
    return whole;
}

void take_over_leftovers(Leftovers* left, PendingRounds* pending, const char16_t* dir, LeftoverNews* news) {
    if (dir[0] == 0) return;
    take_over(left, pending, dir, news, true);
}

void retry_leftovers(Leftovers* left, PendingRounds* pending, const char16_t* dir, LeftoverNews* news) {
    if (dir[0] == 0 || !leftovers_wait(left)) return;
    take_over(left, pending, dir, news, false);
}

bool leftovers_wait(const Leftovers* left) {
    if (left->pending_file != LEFT_NONE) return true;
    for (bool waits : left->checkpoint_waits) {
        if (waits) return true;
    }
    return false;
}

int32_t free_checkpoint_slot(const Leftovers* left) {
    for (int32_t slot = 0; slot < CHECKPOINT_SLOTS; slot++) {
        if (!left->checkpoint_waits[slot]) return slot;
    }
    return -1;
}

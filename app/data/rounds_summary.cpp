// Day totals of rounds.csv, kept and checked against the file. A total is
// found by a hash of its day and project id in an index at most half full;
// the totals grow with the days and projects of the log, never its Rounds.
#include "data/rounds_summary.h"

#include <cstdlib>
#include <cstring>

#include "data/line_reader.h"
#include "shared/program_names.h"

namespace {

const int32_t FIRST_CAPACITY = 256;

uint32_t slot_of(DayNumber day, int32_t project_id, int32_t slots) {
    uint64_t key = static_cast<uint64_t>(day) * 0x9E3779B97F4A7C15u ^ static_cast<uint32_t>(project_id);
    key *= 0xC2B2AE3D27D4EB4Fu;
    return static_cast<uint32_t>(key >> 32) & static_cast<uint32_t>(slots - 1);
}

// The index slot holding the total of (`day`, `project_id`), or the empty
// slot where it would go.
int32_t find_slot(const RoundsSummary* s, DayNumber day, int32_t project_id) {
    int32_t slots = 2 * s->capacity;
    uint32_t slot = slot_of(day, project_id, slots);
    for (;;) {
        int32_t at = s->index[slot];
        if (at == 0) return static_cast<int32_t>(slot);
        const DayTotal* total = &s->totals[at - 1];
        if (total->day == day && total->project_id == project_id) return static_cast<int32_t>(slot);
        slot = (slot + 1) & static_cast<uint32_t>(slots - 1);
    }
}

// Doubles the totals' room and indexes them again; false, changing nothing,
// when memory runs out.
bool grow(RoundsSummary* s) {
    int32_t capacity = s->capacity == 0 ? FIRST_CAPACITY : s->capacity * 2;
    DayTotal* totals = static_cast<DayTotal*>(realloc(s->totals, static_cast<size_t>(capacity) * sizeof(DayTotal)));
    if (totals == nullptr) return false;
    s->totals = totals;
    int32_t* index = static_cast<int32_t*>(calloc(static_cast<size_t>(capacity) * 2, sizeof(int32_t)));
    if (index == nullptr) return false;
    free(s->index);
    s->index = index;
    s->capacity = capacity;
    for (int32_t i = 0; i < s->count; i++) s->index[find_slot(s, s->totals[i].day, s->totals[i].project_id)] = i + 1;
    return true;
}

// The total of (`day`, `project_id`), made empty when there was none; none
// when memory runs out.
DayTotal* total_for(RoundsSummary* s, DayNumber day, int32_t project_id) {
    if (s->count == s->capacity && !grow(s)) return nullptr;
    int32_t slot = find_slot(s, day, project_id);
    if (s->index[slot] == 0) {
        s->totals[s->count] = DayTotal{day, 0, project_id, 0};
        s->index[slot] = ++s->count;
    }
    return &s->totals[s->index[slot] - 1];
}

bool add_round(void* context, const RoundRecord* round, int32_t) {
    RoundsSummary* s = static_cast<RoundsSummary*>(context);
    DayTotal* total = total_for(s, day_number_of(round->start), round->project_id);
    if (total == nullptr) {
        s->failed = true;
        return true;
    }
    total->seconds += round->seconds;
    total->rounds += 1;
    return true;
}

void clear_totals(RoundsSummary* s) {
    s->count = 0;
    if (s->index != nullptr) memset(s->index, 0, static_cast<size_t>(s->capacity) * 2 * sizeof(int32_t));
    s->unreadable_lines = 0;
    s->current = false;
    s->tail_length = 0;
}

// Keeps the file's last bytes before `stamp.size`; false when they cannot be read.
bool keep_tail(RoundsSummary* s, PlatformFile* file) {
    int64_t length = s->stamp.size < SUMMARY_TAIL_BYTES ? s->stamp.size : SUMMARY_TAIL_BYTES;
    s->tail_length = static_cast<int32_t>(length);
    return platform_file_read_at(file, s->stamp.size - length, s->tail, length) == length;
}

bool tail_unchanged(const RoundsSummary* s, PlatformFile* file) {
    char now[SUMMARY_TAIL_BYTES];
    int64_t length = s->tail_length;
    return platform_file_read_at(file, s->stamp.size - length, now, length) == length &&
           memcmp(now, s->tail, static_cast<size_t>(length)) == 0;
}

// The known bytes end a line, so the lines after them are read as lines.
bool ends_line(const RoundsSummary* s) { return s->tail_length == 0 || s->tail[s->tail_length - 1] == '\n'; }

// Adds the lines of `file` from `first` to the end `now` stamps, which
// becomes the version the totals are of.
void read_lines(RoundsSummary* s, PlatformFile* file, int64_t first, const FileStamp* now) {
    s->current = false;
    s->failed = false;
    LineReader reader;
    if (!open_line_reader_from(file, first, now->size, LINE_READER_CHUNK_BYTES, &reader)) return;
    int32_t unreadable = 0;
    bool whole = visit_rounds_of(&reader, add_round, s, &unreadable);
    close_line_reader(&reader);
    s->unreadable_lines = unreadable > INT32_MAX - s->unreadable_lines ? INT32_MAX : s->unreadable_lines + unreadable;
    s->stamp = *now;
    s->current = whole && !s->failed && keep_tail(s, file);
}

enum SyncStep {
    SYNC_KEEP,
    SYNC_READ_ADDED,
    SYNC_READ_ALL
};

SyncStep step_for(const RoundsSummary* s, PlatformFile* file, const FileStamp* now, bool own_append) {
    bool same_file = now->volume == s->stamp.volume && now->file_id == s->stamp.file_id;
    if (!s->current || !same_file || now->size < s->stamp.size || !tail_unchanged(s, file)) return SYNC_READ_ALL;
    if (now->size == s->stamp.size && now->write_time == s->stamp.write_time) return SYNC_KEEP;
    return own_append && ends_line(s) ? SYNC_READ_ADDED : SYNC_READ_ALL;
}

PlatformFile* open_rounds_file(const char16_t* dir) {
    if (dir[0] == 0) return nullptr;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, ROUNDS_FILE_NAME);
    return platform_file_open(path, FILE_OPEN_READ);
}

}  // namespace

void sync_rounds_summary(RoundsSummary* s, const char16_t* dir) {
    bool own_append = s->own_append;
    s->own_append = false;
    PlatformFile* file = open_rounds_file(dir);
    FileStamp now;
    if (file == nullptr || !platform_file_stamp(file, &now)) {
        clear_totals(s);
    } else {
        SyncStep step = step_for(s, file, &now, own_append);
        if (step == SYNC_READ_ADDED) read_lines(s, file, s->stamp.size, &now);
        if (step == SYNC_READ_ALL) {
            clear_totals(s);
            read_lines(s, file, 0, &now);
        }
    }
    if (file != nullptr) platform_file_close(file);
}

void note_own_append(RoundsSummary* s) { s->own_append = true; }

void note_round_moved(RoundsSummary* s, const char16_t* dir, const RoundRecord* row, int32_t project_id) {
    // Appended lines not read yet would be taken for read by the new stamp.
    if (!s->current || s->own_append) {
        s->current = false;
        return;
    }
    s->current = false;
    DayNumber day = day_number_of(row->start);
    DayTotal* to = total_for(s, day, project_id);  // first: it may move the totals
    if (to == nullptr) return;
    int32_t from_slot = find_slot(s, day, row->project_id);
    if (s->index[from_slot] == 0) return;
    DayTotal* from = &s->totals[s->index[from_slot] - 1];
    if (from->rounds == 0) return;
    from->seconds -= row->seconds;
    from->rounds -= 1;
    to->seconds += row->seconds;
    to->rounds += 1;
    PlatformFile* file = open_rounds_file(dir);
    if (file == nullptr) return;
    s->current = platform_file_stamp(file, &s->stamp) && keep_tail(s, file);
    platform_file_close(file);
}

void visit_day_totals(const RoundsSummary* s, DayTotalVisitor visit, void* context) {
    for (int32_t i = 0; i < s->count; i++)
        if (s->totals[i].rounds > 0) visit(context, &s->totals[i]);
}

void free_rounds_summary(RoundsSummary* s) {
    free(s->totals);
    free(s->index);
    *s = RoundsSummary{};
}

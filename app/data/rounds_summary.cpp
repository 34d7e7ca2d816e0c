// Day totals of rounds.csv, kept and checked against the file. A log holds
// its Rounds in time order, so the totals come day after day: while they do,
// a day's totals are the last ones and are found among them. The first row
// that comes back to an earlier day (an edited or merged log) makes a hash
// index of day and project id, at most half full, that finds any total from
// then on. The totals grow with the days and projects of the log, never its
// Rounds.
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

// Indexes every total in 2 * capacity slots, and from then on the totals
// may come in any order; false, with no index, when memory runs out.
bool build_index(RoundsSummary* s) {
    free(s->index);
    s->indexed = true;
    s->index = static_cast<int32_t*>(calloc(static_cast<size_t>(s->capacity) * 2, sizeof(int32_t)));
    if (s->index == nullptr) return false;
    for (int32_t i = 0; i < s->count; i++) s->index[find_slot(s, s->totals[i].day, s->totals[i].project_id)] = i + 1;
    return true;
}

// Doubles the totals' room, indexing them again when they were; false,
// changing nothing, when memory runs out.
bool grow(RoundsSummary* s) {
    int32_t capacity = s->capacity == 0 ? FIRST_CAPACITY : s->capacity * 2;
    DayTotal* totals = static_cast<DayTotal*>(realloc(s->totals, static_cast<size_t>(capacity) * sizeof(DayTotal)));
    if (totals == nullptr) return false;
    s->totals = totals;
    s->capacity = capacity;
    return !s->indexed || build_index(s);
}

DayTotal* append_total(RoundsSummary* s, DayNumber day, int32_t project_id) {
    if (!s->indexed && project_id < 64) s->last_day_ids |= uint64_t{1} << project_id;
    s->totals[s->count] = DayTotal{day, 0, project_id, 0};
    return &s->totals[s->count++];
}

// The total of `project_id` on the last day, `day`, or none.
DayTotal* last_day_total(RoundsSummary* s, DayNumber day, int32_t project_id) {
    if (project_id < 64 && (s->last_day_ids >> project_id & 1) == 0) return nullptr;
    for (int32_t i = s->last_day_first; i < s->count; i++)
        if (s->totals[i].project_id == project_id && s->totals[i].day == day) return &s->totals[i];
    return nullptr;
}

// The total of (`day`, `project_id`), made empty when there was none; none
// when memory runs out.
DayTotal* total_for(RoundsSummary* s, DayNumber day, int32_t project_id) {
    if (s->count == s->capacity && !grow(s)) return nullptr;
    if (!s->indexed) {
        DayNumber last_day = s->count > 0 ? s->totals[s->count - 1].day : day - 1;
        if (day > last_day) {
            s->last_day_first = s->count;
            s->last_day_ids = 0;
            return append_total(s, day, project_id);
        }
        if (day == last_day) {
            DayTotal* total = last_day_total(s, day, project_id);
            return total != nullptr ? total : append_total(s, day, project_id);
        }
        if (!build_index(s)) return nullptr;
    }
    if (s->index == nullptr && !build_index(s)) return nullptr;
    int32_t slot = find_slot(s, day, project_id);
    if (s->index[slot] == 0) {
        append_total(s, day, project_id);
        s->index[slot] = s->count;
    }
    return &s->totals[s->index[slot] - 1];
}

// A pass over rows, which a log holds in time order: most rows fall on the
// day of the row before, and the latest total of their project id is that
// day's, found without a search.
constexpr uint32_t RECENT_IDS = 32;

struct Adding {
    RoundsSummary* summary;
    DayNumber day;               // of the row before
    LocalSeconds day_start;      // its first second
    int32_t recent[RECENT_IDS];  // per project id: the position + 1 of its latest total, 0 for none yet
};

// Any row: finds its day and its total, which it makes the recent one.
// NOTE: out of line (an attribute of both compilers the build uses), so that
// add_round's path for a row on the day before saves no registers.
[[gnu::noinline]] bool add_round_found(Adding* adding, const RoundRecord* round) {
    RoundsSummary* s = adding->summary;
    if (static_cast<uint64_t>(round->start - adding->day_start) >= 86400) {
        adding->day = day_number_of(round->start);
        adding->day_start = adding->day * 86400;
    }
    DayTotal* total = total_for(s, adding->day, round->project_id);
    if (total == nullptr) {
        s->failed = true;
        return true;
    }
    uint32_t id = static_cast<uint32_t>(round->project_id);
    if (id < RECENT_IDS) adding->recent[id] = static_cast<int32_t>(total - s->totals) + 1;
    total->seconds += round->seconds;
    total->rounds += 1;
    return true;
}

bool add_round(void* context, const RoundRecord* round, int32_t) {
    Adding* adding = static_cast<Adding*>(context);
    uint32_t id = static_cast<uint32_t>(round->project_id);
    if (static_cast<uint64_t>(round->start - adding->day_start) < 86400 && id < RECENT_IDS && adding->recent[id] != 0) {
        DayTotal* total = &adding->summary->totals[adding->recent[id] - 1];
        if (total->day == adding->day) {
            total->seconds += round->seconds;
            total->rounds += 1;
            return true;
        }
    }
    return add_round_found(adding, round);
}

void clear_totals(RoundsSummary* s) {
    s->count = 0;
    s->indexed = false;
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
    Adding adding{s, 0, 0, {}};
    bool whole = visit_rounds_of(&reader, add_round, &adding, &unreadable);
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
    if (to == nullptr || ((!s->indexed || s->index == nullptr) && !build_index(s))) return;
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

void visit_day_totals(const RoundsSummary* s, DayNumber from, DayNumber to, DayTotalVisitor visit, void* context) {
    int32_t first = 0;
    if (!s->indexed) {
        // In day order: the first total from `from` on, by halves.
        int32_t beyond = s->count;
        while (first < beyond) {
            int32_t middle = first + (beyond - first) / 2;
            if (s->totals[middle].day < from) {
                first = middle + 1;
            } else {
                beyond = middle;
            }
        }
    }
    for (int32_t i = first; i < s->count; i++) {
        const DayTotal* total = &s->totals[i];
        if (total->day > to && !s->indexed) return;
        if (total->day >= from && total->day <= to && total->rounds > 0) visit(context, total);
    }
}

void free_rounds_summary(RoundsSummary* s) {
    free(s->totals);
    free(s->index);
    *s = RoundsSummary{};
}

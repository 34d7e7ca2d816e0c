// The one way a row gets into rounds.csv. The file is searched through the
// same handle that appends, so nothing can come between the check and the
// write; the search streams the file a chunk at a time, and looks each row up
// among the records to check sorted by start, so it is linear in the file
// with memory that does not grow with it.
#include "data/rounds_append.h"

#include <cstdlib>

#include "data/line_reader.h"
#include "shared/program_names.h"

bool same_round(const RoundRecord* a, const RoundRecord* b) {
    return a->start == b->start && a->end == b->end && a->seconds == b->seconds;
}

bool row_covers(const RoundRecord* row, const RoundRecord* partial) {
    return row->start == partial->start && row->seconds >= partial->seconds && row->end >= partial->end;
}

namespace {

struct LoggedSearch {
    const RoundRecord* records;
    const int32_t* by_start;  // indexes of the records to check, by start
    int32_t checked;
    RoundMatch match;
    bool* found;  // per record to check
};

// Sorts the indexes 0..count-1 of `records` by start (a heap sort: no
// recursion, no memory of its own, n log n for any order).
void sort_by_start(const RoundRecord* records, int32_t* order, int32_t count) {
    auto sift = [&](int32_t root, int32_t end) {
        for (;;) {
            int32_t child = 2 * root + 1;
            if (child >= end) return;
            if (child + 1 < end && records[order[child + 1]].start > records[order[child]].start) child++;
            if (records[order[root]].start >= records[order[child]].start) return;
            int32_t held = order[root];
            order[root] = order[child];
            order[child] = held;
            root = child;
        }
    };
    for (int32_t i = 0; i < count; i++) order[i] = i;
    for (int32_t root = count / 2 - 1; root >= 0; root--) sift(root, count);
    for (int32_t end = count - 1; end > 0; end--) {
        int32_t held = order[0];
        order[0] = order[end];
        order[end] = held;
        sift(0, end);
    }
}

bool note_logged(void* context, const RoundRecord* row, int32_t) {
    LoggedSearch* search = static_cast<LoggedSearch*>(context);
    int32_t low = 0, high = search->checked;
    while (low < high) {
        int32_t middle = low + (high - low) / 2;
        if (search->records[search->by_start[middle]].start < row->start) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    for (int32_t i = low; i < search->checked && search->records[search->by_start[i]].start == row->start; i++) {
        int32_t index = search->by_start[i];
        const RoundRecord* record = &search->records[index];
        bool held = search->match == MATCH_SAME_ROUND ? same_round(row, record) : row_covers(row, record);
        if (held) search->found[index] = true;
    }
    return true;
}

// A Round that the records to check name twice is one Round: all but the
// first of it are left out too.
void leave_out_repeats(const RoundRecord* records, const int32_t* by_start, int32_t n, bool* found) {
    for (int32_t i = 0; i < n; i++) {
        for (int32_t j = i + 1; j < n && records[by_start[j]].start == records[by_start[i]].start; j++) {
            int32_t first = by_start[i] < by_start[j] ? by_start[i] : by_start[j];
            int32_t later = by_start[i] < by_start[j] ? by_start[j] : by_start[i];
            if (same_round(&records[first], &records[later])) found[later] = true;
        }
    }
}

// Removes from `records` the first `*checked` ones that rounds.csv, open in
// `reader` (which stays the caller's to close), holds already. False,
// changing nothing, when the file could not be read whole or memory runs out.
bool leave_out_logged_of(LineReader* reader, RoundRecord* records, int32_t* count, int32_t* checked, RoundMatch match) {
    int32_t n = *checked;
    // One slot at least: no allocation of 0 bytes, which may give none.
    size_t slots = static_cast<size_t>(n > 0 ? n : 1);
    int32_t* by_start = static_cast<int32_t*>(malloc(slots * sizeof(int32_t)));
    bool* found = static_cast<bool*>(calloc(slots, sizeof(bool)));
    bool read = by_start != nullptr && found != nullptr;
    if (read) {
        sort_by_start(records, by_start, n);
        LoggedSearch search{records, by_start, n, match, found};
        read = visit_rounds_of(reader, note_logged, &search, nullptr);
        leave_out_repeats(records, by_start, n, found);
    }
    if (read) {
        int32_t kept = 0;
        for (int32_t i = 0; i < *count; i++) {
            if (i < n && found[i]) continue;
            records[kept++] = records[i];
        }
        *count = kept;
        *checked = 0;
    }
    free(by_start);
    free(found);
    return read;
}

// The same through the appending handle of `file`, over the bytes that were
// there before this append.
bool leave_out_logged(OutputFile* file, RoundRecord* records, int32_t* count, int32_t* checked, RoundMatch match) {
    LineReader reader;
    if (!open_line_reader_over(append_target(file), append_start_length(file), LINE_READER_CHUNK_BYTES, &reader))
        return false;
    bool read = leave_out_logged_of(&reader, records, count, checked, match);
    close_line_reader(&reader);
    return read;
}

}  // namespace

FileError append_rounds_once(const char16_t* dir, RoundRecord* records, int32_t* count, int32_t* checked,
                             RoundMatch match, int32_t* out_written) {
    if (out_written != nullptr) *out_written = 0;
    if (dir[0] == 0) return FILE_ERROR_DENIED;
    if (*checked > *count) *checked = *count;
    if (*count <= 0) return FILE_ERROR_NONE;
    OutputFile* file = open_append(dir, ROUNDS_FILE_NAME);
    if (file == nullptr) {
        // A failure that left no error behind (no memory for the file's
        // buffer) is a failure all the same.
        FileError error = platform_last_file_error();
        return error == FILE_ERROR_NONE ? FILE_ERROR_OTHER : error;
    }
    if (*checked > 0 && !leave_out_logged(file, records, count, checked, match)) {
        // Without the search a Round could be written twice: change nothing.
        discard_append(file);
        return FILE_ERROR_OTHER;
    }
    for (int32_t i = 0; i < *count; i++) write_round_row(file, &records[i]);
    bool may_stay = false;
    // Rows found already may have failed to reach the disk before: the
    // flush of close_append covers them as well.
    FileError error = close_append(file, &may_stay);
    if (error == FILE_ERROR_NONE) {
        if (out_written != nullptr) *out_written = *count;
    } else if (may_stay) {
        *checked = *count;
    }
    return error;
}

FileError append_new_round(const char16_t* dir, const RoundRecord* record, bool* out_may_stay) {
    RoundRecord row = *record;
    int32_t count = 1, checked = 0;
    FileError error = append_rounds_once(dir, &row, &count, &checked, MATCH_SAME_ROUND, nullptr);
    if (out_may_stay != nullptr) *out_may_stay = checked > 0;
    return error;
}

bool leave_out_logged_rounds(const char16_t* dir, RoundRecord* records, int32_t* count) {
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, ROUNDS_FILE_NAME);
    if (platform_file_absent(path)) return true;
    LineReader reader;
    if (!open_line_reader(path, LINE_READER_CHUNK_BYTES, &reader)) return false;
    int32_t checked = *count;
    bool read = leave_out_logged_of(&reader, records, count, &checked, MATCH_SAME_ROUND);
    return close_line_reader(&reader) && read;
}

// The one way a row gets into rounds.csv: the tail of the file is read
// through the same handle that appends, so nothing can come between the
// check and the write.
#include "data/rounds_append.h"

#include <cstdlib>
#include <cstring>

#include "shared/program_names.h"

static const int32_t ROW_BYTES_MAX = 128;  // longer lines never parse as rows

// The starts of the rows in `tail` (the file's last bytes; when they do not
// begin at its start, their first line is only a part of one and left out).
static int32_t tail_starts(char* tail, int32_t length, bool from_start, LocalSeconds* starts) {
    char* at = tail;
    char* end = tail + length;
    if (!from_start) {
        char* lf = static_cast<char*>(memchr(at, '\n', length));
        at = lf == nullptr ? end : lf + 1;
    }
    int32_t count = 0;
    while (at < end) {
        char* lf = static_cast<char*>(memchr(at, '\n', end - at));
        char* line_end = lf == nullptr ? end : lf;
        int32_t line_length = static_cast<int32_t>(line_end - at);
        if (line_length > 0 && at[line_length - 1] == '\r') line_length--;
        RoundRecord record;
        if (parse_round_row(at, line_length, &record)) starts[count++] = record.start;
        at = lf == nullptr ? end : lf + 1;
    }
    return count;
}

static bool start_among(LocalSeconds start, const LocalSeconds* starts, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
        if (starts[i] == start) return true;
    }
    return false;
}

FileError append_rounds_once(const char16_t* dir, const RoundRecord* records, int32_t count, int32_t* out_written) {
    if (out_written != nullptr) *out_written = 0;
    if (dir[0] == 0) return FILE_ERROR_DENIED;
    if (count <= 0) return FILE_ERROR_NONE;
    OutputFile* file = open_append(dir, ROUNDS_FILE_NAME);
    if (file == nullptr) {
        // A failure that left no error behind (no memory for the file's
        // buffer) is a failure all the same.
        FileError error = platform_last_file_error();
        return error == FILE_ERROR_NONE ? FILE_ERROR_OTHER : error;
    }
    int32_t tail_rows = count + APPEND_TAIL_EXTRA_ROWS;
    int32_t capacity = tail_rows * ROW_BYTES_MAX;
    char* tail = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
    // Every line of the tail may be a row (at most one start per two bytes),
    // and every record one more.
    size_t start_capacity = static_cast<size_t>(capacity / 2 + 1 + count);
    LocalSeconds* starts = static_cast<LocalSeconds*>(malloc(start_capacity * sizeof(LocalSeconds)));
    bool from_start = false;
    int32_t length = tail != nullptr && starts != nullptr ? read_append_tail(file, tail, capacity, &from_start) : -1;
    int32_t written = 0;
    if (length >= 0) {
        int32_t known = tail_starts(tail, length, from_start, starts);
        for (int32_t i = 0; i < count; i++) {
            if (start_among(records[i].start, starts, known)) continue;
            write_round_row(file, &records[i]);
            // A damaged pending file may name one Round twice: once is all.
            starts[known++] = records[i].start;
            written++;
        }
    }
    free(tail);
    free(starts);
    if (length < 0) {
        // Without the tail a retry could write a Round twice: change nothing.
        discard_append(file);
        return FILE_ERROR_OTHER;
    }
    // Rows found already may have failed to reach the disk before: the
    // flush of close_append covers them as well.
    FileError error = close_append(file);
    if (error == FILE_ERROR_NONE && out_written != nullptr) *out_written = written;
    return error;
}

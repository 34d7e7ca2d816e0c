// rounds.csv: rows are appended one at a time and read whole; only a
// project change rewrites the file. A row's row_index is its ordinal among
// the rows that parse, so lines that do not parse (the header, blank or
// damaged lines) are never counted and a rewrite keeps them byte for byte.
#include "data/rounds_log.h"

#include <cstdlib>
#include <cstring>

#include "data/csv.h"

const char ROUNDS_HEADER[] = "start,end,seconds,project_id\n";

static const char16_t ROUNDS_FILE_NAME[] = u"rounds.csv";
static const int32_t ROW_BUFFER_BYTES = 128;
static const int32_t ROUND_LIST_FIRST_CAPACITY = 64;

// Rows in the form write_round_row gives them (two timestamps of digits and
// the fixed separators, then two plain digit runs) are read here without
// copying or splitting; anything else, including every line to reject, takes
// the general path of split_csv_fields, parse_timestamp and parse_int. For a
// row of that form both paths yield the same record.
static int is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }  // int: the shape checks combine with a branch-free &

static int32_t digit_pair(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// The last date read: the Rounds of a log come in time order, so most rows
// repeat the date of the row before, and an end the date of its start.
struct DateMemo {
    char text[10];
    DayNumber day;
    bool valid;
};

// "YYYY-MM-DD" of a year from 1970 on.
static bool read_canonical_date(const char* p, DateMemo* memo, DayNumber* out) {
    if (memo->valid && memcmp(p, memo->text, 10) == 0) {
        *out = memo->day;
        return true;
    }
    bool shaped = is_digit(p[0]) & is_digit(p[1]) & is_digit(p[2]) & is_digit(p[3]) & (p[4] == '-') &
                  is_digit(p[5]) & is_digit(p[6]) & (p[7] == '-') & is_digit(p[8]) & is_digit(p[9]);
    if (!shaped) return false;
    int32_t year = digit_pair(p) * 100 + digit_pair(p + 2);
    int32_t month = digit_pair(p + 5), day = digit_pair(p + 8);
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
        return false;
    *out = days_from_civil(year, month, day);
    memcpy(memo->text, p, 10);
    memo->day = *out;
    memo->valid = true;
    return true;
}

// "Thh:mm:ss" as seconds of the day.
static bool read_canonical_time(const char* p, int32_t* out) {
    bool shaped = (p[0] == 'T') & is_digit(p[1]) & is_digit(p[2]) & (p[3] == ':') & is_digit(p[4]) &
                  is_digit(p[5]) & (p[6] == ':') & is_digit(p[7]) & is_digit(p[8]);
    if (!shaped) return false;
    int32_t hour = digit_pair(p + 1), minute = digit_pair(p + 4), second = digit_pair(p + 7);
    if (hour > 23 || minute > 59 || second > 59) return false;
    *out = hour * 3600 + minute * 60 + second;
    return true;
}

static bool read_canonical_timestamp(const char* p, DateMemo* memo, LocalSeconds* out) {
    DayNumber day;
    int32_t time;
    if (!read_canonical_date(p, memo, &day) || !read_canonical_time(p + 10, &time)) return false;
    *out = day * 86400 + time;
    return true;
}

// One to ten digits from `p` on, at most 1000000000; returns the position
// after them, or none.
static const char* read_canonical_count(const char* p, const char* end, int32_t* out) {
    int64_t value = 0;
    const char* start = p;
    for (; p < end && is_digit(*p) && p - start < 10; p++) value = value * 10 + (*p - '0');
    if (p == start || value > 1000000000) return nullptr;
    *out = static_cast<int32_t>(value);
    return p;
}

static bool parse_canonical_row(const char* line, int32_t length, DateMemo* memo, RoundRecord* out) {
    const int32_t counts_at = 2 * (TIMESTAMP_LENGTH + 1);
    if (length < counts_at + 3 || line[TIMESTAMP_LENGTH] != ',' || line[counts_at - 1] != ',')
        return false;
    const char* end = line + length;
    // Fields go straight into `out`: a record built aside and copied whole
    // costs a stalled load on every row.
    if (!read_canonical_timestamp(line, memo, &out->start) ||
        !read_canonical_timestamp(line + TIMESTAMP_LENGTH + 1, memo, &out->end))
        return false;
    const char* p = read_canonical_count(line + counts_at, end, &out->seconds);
    if (p == nullptr || p == end || *p != ',' || out->seconds < 1) return false;
    p = read_canonical_count(p + 1, end, &out->project_id);
    return p == end;
}

static bool parse_row(const char* line, int32_t length, DateMemo* memo, RoundRecord* out) {
    if (length < 0 || length >= ROW_BUFFER_BYTES) return false;
    if (parse_canonical_row(line, length, memo, out)) return true;
    // A NUL would end the fields early and let a damaged line pass as a row.
    if (memchr(line, 0, length) != nullptr) return false;
    char row[ROW_BUFFER_BYTES];
    memcpy(row, line, length);
    row[length] = 0;
    char* fields[6];
    if (split_csv_fields(row, fields, 6) != 4) return false;
    if (!parse_timestamp(fields[0], &out->start)) return false;
    if (!parse_timestamp(fields[1], &out->end)) return false;
    if (!parse_int(fields[2], &out->seconds) || out->seconds < 1) return false;
    if (!parse_int(fields[3], &out->project_id) || out->project_id < 0) return false;
    return true;
}

bool parse_round_row(const char* line, int32_t length, RoundRecord* out) {
    DateMemo memo{};
    return parse_row(line, length, &memo, out);
}

void write_round_row(OutputFile* file, const RoundRecord* record) {
    char start[TIMESTAMP_BUFFER_BYTES];
    char end[TIMESTAMP_BUFFER_BYTES];
    format_timestamp(start, record->start);
    format_timestamp(end, record->end);
    output_printf(file, "%s,%s,%d,%d\n", start, end, static_cast<int>(record->seconds),
                  static_cast<int>(record->project_id));
}

void append_round(const char16_t* dir, const RoundRecord* record) {
    if (dir[0] == 0) return;
    OutputFile* file = open_append(dir, ROUNDS_FILE_NAME);
    if (file == nullptr) return;
    write_round_row(file, record);
    close_append(file);  // a lost Round is not reported; the engine carries on
}

bool visit_rounds(const char16_t* dir, RoundVisitor visit, void* context) {
    if (dir[0] == 0) return false;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, ROUNDS_FILE_NAME);
    FileText text;
    if (!read_whole_file(path, &text)) return false;
    LineCursor cursor = line_cursor_of(&text);
    TextLine line;
    RoundRecord record;
    DateMemo memo{};
    int32_t row_index = 0;
    while (next_line(&cursor, &line)) {
        if (!parse_row(line.text, line.length, &memo, &record)) continue;
        if (!visit(context, &record, row_index++)) break;
    }
    free_file_text(&text);
    return true;
}

static bool append_to_list(void* context, const RoundRecord* record, int32_t) {
    RoundList* list = static_cast<RoundList*>(context);
    if (list->count == list->capacity) {
        int32_t capacity = list->capacity == 0 ? ROUND_LIST_FIRST_CAPACITY : list->capacity * 2;
        RoundRecord* grown = static_cast<RoundRecord*>(
            realloc(list->items, static_cast<size_t>(capacity) * sizeof(RoundRecord)));
        if (grown == nullptr) return false;  // keep what was read
        list->items = grown;
        list->capacity = capacity;
    }
    list->items[list->count++] = *record;
    return true;
}

RoundList read_rounds(const char16_t* dir) {
    RoundList list{nullptr, 0, 0};
    visit_rounds(dir, append_to_list, &list);
    return list;
}

void free_round_list(RoundList* list) {
    free(list->items);
    *list = RoundList{nullptr, 0, 0};
}

bool reassign_round(const char16_t* dir, int32_t row_index, int32_t project_id) {
    // A negative id would write a row that no longer parses and so drop the
    // Round from the log.
    if (dir[0] == 0 || row_index < 0 || project_id < 0) return false;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, ROUNDS_FILE_NAME);
    FileText text;
    if (!read_whole_file(path, &text)) return false;
    char16_t tmp_path[TEMP_PATH_CAPACITY];
    char16_t final_path[DATA_PATH_CAPACITY];
    OutputFile* file = open_replacement(dir, ROUNDS_FILE_NAME, tmp_path, final_path);
    if (file == nullptr) {
        free_file_text(&text);
        return false;
    }
    LineCursor cursor = line_cursor_of(&text);
    TextLine line;
    DateMemo memo{};
    int32_t ordinal = 0;
    bool changed = false;
    while (next_line(&cursor, &line)) {
        RoundRecord record;
        if (!changed && parse_row(line.text, line.length, &memo, &record)) {
            if (ordinal == row_index) {
                record.project_id = project_id;
                write_round_row(file, &record);
                changed = true;
                continue;
            }
            ordinal++;
        }
        output_line(file, &line);
    }
    free_file_text(&text);
    if (!changed) {
        discard_replacement(file, tmp_path);
        return false;
    }
    return commit_replacement(file, tmp_path, final_path);
}

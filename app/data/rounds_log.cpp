// rounds.csv: rows are appended one at a time and read a chunk at a time;
// only a project change rewrites the file, streaming it. A row's row_index is its ordinal among
// the rows that parse, so lines that do not parse (the header, blank or
// damaged lines) are never counted and a rewrite keeps them byte for byte.
#include "data/rounds_log.h"
#include "shared/program_names.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/csv.h"
#include "data/line_reader.h"

const char ROUNDS_HEADER[] = "start,end,seconds,project_id\n";

static const int32_t ROW_BUFFER_BYTES = 128;
static const int32_t ROUND_LIST_FIRST_CAPACITY = 64;

// Rows in the form write_round_row gives them are read here with a few
// word-wide checks, without copying or splitting: two timestamps, each
// followed by a comma, then a count and an id of one to four digits each
// around one more comma, the two together at most eight bytes. Anything else
// (other valid forms, such as longer counts, quoted fields or a blank for
// the T, and every line to reject) takes the general path of
// split_csv_fields, parse_timestamp and parse_int. A row the fast path
// accepts gives the same record on both paths.
//
// A word is eight bytes of the line in one uint64_t, the byte at the lowest
// address in the lowest bits: both targets are little-endian, and memcpy keeps
// the unaligned load defined. The byte-wise steps on words never carry from
// one byte into the next where the result is used.
static const int32_t COUNTS_AT = 2 * (TIMESTAMP_LENGTH + 1);  // after both timestamps and commas
static const int32_t COUNTS_MAX_BYTES = 8;
static const uint64_t EACH_BYTE = 0x0101010101010101u;
static const uint64_t HIGH_BITS = 0x8080808080808080u;

static uint64_t load_word(const char* p) {
    uint64_t word;
    memcpy(&word, p, sizeof word);
    return word;
}

// Eight bytes of fixed characters and bounded digits, written as a pattern in
// which a digit stands for any digit up to it. A byte is a digit up to d
// when its high half is 3 and stays 3 once 15 - d is added to it.
struct WordShape {
    uint64_t mask;  // 0xF0 in each digit byte, 0xFF in each fixed byte
    uint64_t bits;  // 0x30 in each digit byte, the fixed characters in theirs
    uint64_t bias;  // 15 - d in each digit byte
};

static constexpr WordShape shape_of(const char (&pattern)[9]) {
    WordShape shape{0, 0, 0};
    for (int i = 0; i < 8; i++) {
        unsigned char c = static_cast<unsigned char>(pattern[i]);
        bool digit = c >= '0' && c <= '9';
        shape.mask |= uint64_t{digit ? 0xF0u : 0xFFu} << (8 * i);
        shape.bits |= uint64_t{digit ? 0x30u : c} << (8 * i);
        shape.bias |= uint64_t{digit ? 15u - (c - '0') : 0u} << (8 * i);
    }
    return shape;
}

// The second test counts only where the first passed: there each digit byte
// is 0x30..0x3F, and adding the bias cannot carry out of it.
static bool has_shape(uint64_t word, const WordShape& shape) {
    return ((word & shape.mask) == shape.bits) & (((word + shape.bias) & shape.mask) == shape.bits);
}

// "YYYY-MM-DDT" as its words at bytes 0 and 3, and "hh:mm:ss" at byte 11.
static constexpr WordShape DATE_START = shape_of("9999-99-");
static constexpr WordShape DATE_END = shape_of("9-99-99T");
static constexpr WordShape TIME_OF_DAY = shape_of("29:59:59");

static int32_t digit_pair(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// "YYYY-MM-DDT" of a year from 1970 on.
static bool read_canonical_date(const char* p, DayNumber* out) {
    if (!has_shape(load_word(p), DATE_START) || !has_shape(load_word(p + 3), DATE_END)) return false;
    int32_t year = digit_pair(p) * 100 + digit_pair(p + 2);
    int32_t month = digit_pair(p + 5), day = digit_pair(p + 8);
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
    *out = days_from_civil(year, month, day);
    return true;
}

// The Rounds of a log come in time order, so most rows repeat the date of
// the row before, and an end the date of its start: the memo keeps the words
// of the last date that passed read_canonical_date, and its day.
struct DateMemo {
    uint64_t words[2];
    DayNumber day;
    bool valid;
};

static inline bool read_canonical_timestamp(const char* p, DateMemo* memo, LocalSeconds* out) {
    uint64_t date_start = load_word(p), date_end = load_word(p + 3);
    if (!(memo->valid & (date_start == memo->words[0]) & (date_end == memo->words[1]))) {
        DayNumber day;
        if (!read_canonical_date(p, &day)) return false;
        *memo = DateMemo{{date_start, date_end}, day, true};
    }
    int32_t hour = digit_pair(p + 11), minute = digit_pair(p + 14), second = digit_pair(p + 17);
    if (!has_shape(load_word(p + 11), TIME_OF_DAY) | (hour > 23)) return false;
    *out = memo->day * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

// 0x80 in each byte of `word` that is not a digit. Once '0' is XORed out a
// digit is 0..9; adding 0x80 - 10 to the low seven bits (at most 0xF5, no
// carry) sets the high bit from 10 on, and a byte with the high bit set
// already is no digit either.
static uint64_t non_digit_bytes(uint64_t word) {
    uint64_t x = word ^ (EACH_BYTE * '0');
    uint64_t ten_or_more = (x & ~HIGH_BITS) + EACH_BYTE * (0x80 - 10);
    return (ten_or_more | x) & HIGH_BITS;
}

// The count and the id from COUNTS_AT to the end of a line of 3 to
// COUNTS_MAX_BYTES more bytes, read as the one word that ends with the line
// (its bytes below the counts belong to the end timestamp). The count is
// moved to end in byte 3, the id ends in byte 7 already, and both are padded
// with zero digits in front, so that one conversion yields both: it forms
// pairs of digits, then numbers of four digits in bytes 0..1 and 4..5.
static bool read_canonical_counts(const char* line, int32_t length, RoundRecord* out) {
    const char* at = line + length - 8;
    uint64_t word = load_word(at);
    int32_t first = COUNTS_AT + 8 - length;  // the byte where the count starts
    uint64_t others = non_digit_bytes(word) >> (8 * first) << (8 * first);
    // One byte that is not a digit: the comma, with one to four digits on each side.
    if (others == 0 || (others & (others - 1)) != 0) return false;
    int32_t comma = __builtin_ctzll(others) / 8;  // a builtin of both compilers the build uses
    int32_t count_digits = comma - first, id_digits = 7 - comma;
    if (at[comma] != ',' || count_digits < 1 || count_digits > 4 || id_digits < 1 || id_digits > 4) return false;
    uint64_t values = word & (EACH_BYTE * 0x0F) & (~uint64_t{0} << (8 * first));
    uint64_t count = values << (64 - 8 * comma) >> 32;
    uint64_t id = values & (~uint64_t{0} << (8 * (comma + 1)));
    uint64_t numbers = count | id;
    numbers = (numbers * 10 + (numbers >> 8)) & 0x00FF00FF00FF00FFu;
    numbers = (numbers * 100 + (numbers >> 16)) & 0x0000FFFF0000FFFFu;
    out->seconds = static_cast<int32_t>(numbers & 0xFFFF);
    out->project_id = static_cast<int32_t>(numbers >> 32);
    return out->seconds >= 1;
}

static bool parse_canonical_row(const char* line, int32_t length, DateMemo* memo, RoundRecord* out) {
    if (length < COUNTS_AT + 3 || length > COUNTS_AT + COUNTS_MAX_BYTES || line[TIMESTAMP_LENGTH] != ',' ||
        line[COUNTS_AT - 1] != ',')
        return false;
    // Fields go straight into `out`: a record built aside and copied whole
    // costs a stalled load on every row.
    return read_canonical_timestamp(line, memo, &out->start) &&
           read_canonical_timestamp(line + TIMESTAMP_LENGTH + 1, memo, &out->end) &&
           read_canonical_counts(line, length, out);
}

static bool parse_general_row(const char* line, int32_t length, RoundRecord* out) {
    char row[ROW_BUFFER_BYTES];
    char* fields[6];
    if (split_csv_line(line, length, row, ROW_BUFFER_BYTES, fields, 6) != 4) return false;
    if (!parse_timestamp(fields[0], &out->start)) return false;
    if (!parse_timestamp(fields[1], &out->end)) return false;
    if (!parse_int(fields[2], &out->seconds) || out->seconds < 1) return false;
    if (!parse_int(fields[3], &out->project_id) || out->project_id < 0) return false;
    return true;
}

static bool parse_row(const char* line, int32_t length, DateMemo* memo, RoundRecord* out) {
    return parse_canonical_row(line, length, memo, out) || parse_general_row(line, length, out);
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

// The header's four names, quoted or not, as a spreadsheet may save it again.
static bool is_header(const TextLine* line) {
    char row[ROW_BUFFER_BYTES];
    char* fields[6];
    if (split_csv_line(line->text, line->length, row, ROW_BUFFER_BYTES, fields, 6) != 4) return false;
    // Field by field against ROUNDS_HEADER, each name ending at its ',' or the final LF.
    const char* expected = ROUNDS_HEADER;
    for (int32_t i = 0; i < 4; i++) {
        size_t length = strlen(fields[i]);
        if (strncmp(expected, fields[i], length) != 0 || expected[length] != (i < 3 ? ',' : '\n')) return false;
        expected += length + 1;
    }
    return true;
}

// A line that is not a row but holds nothing lost: empty, only the CRs of a
// doubled line end, or the header.
static bool holds_nothing_lost(const TextLine* line) {
    int32_t crs = 0;
    while (crs < line->length && line->text[crs] == '\r') crs++;
    return crs == line->length || is_header(line);
}

// Counts a line that is not a row, at its last piece, unless it holds nothing lost.
// NOTE: out of line (an attribute of both compilers the build uses): inlined,
// it makes the walk's loop too large for parse_row to be inlined there, and
// every row pays a call.
[[gnu::noinline]] static void count_unreadable(const LinePiece* piece, int32_t* count) {
    if (!piece->ends_line || *count == INT32_MAX) return;
    if (piece->whole && holds_nothing_lost(&piece->line)) return;
    (*count)++;
}

bool visit_rounds_of(LineReader* reader, RoundVisitor visit, void* context, int32_t* out_unreadable) {
    LinePiece piece;
    RoundRecord record;
    DateMemo memo{};
    int32_t row_index = 0;
    int32_t unreadable = 0;
    // A line longer than a chunk is far too long to be a row; it counts at
    // its last piece. Past the largest row_index the walk ends rather than
    // count on in a wrong way.
    bool ended_by_visit = false;
    while (row_index < INT32_MAX && next_line_piece(reader, &piece)) {
        if (!piece.whole || !parse_row(piece.line.text, piece.line.length, &memo, &record)) {
            count_unreadable(&piece, &unreadable);
            continue;
        }
        if (!visit(context, &record, row_index++)) {
            ended_by_visit = true;
            break;
        }
    }
    if (out_unreadable != nullptr) *out_unreadable = unreadable;
    return ended_by_visit || (row_index < INT32_MAX && !reader->failed);
}

bool visit_rounds(const char16_t* dir, RoundVisitor visit, void* context, int32_t* out_unreadable) {
    if (out_unreadable != nullptr) *out_unreadable = 0;
    if (dir[0] == 0) return false;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, ROUNDS_FILE_NAME);
    LineReader reader;
    if (!open_line_reader(path, LINE_READER_CHUNK_BYTES, &reader)) return false;
    (void)visit_rounds_of(&reader, visit, context, out_unreadable);
    close_line_reader(&reader);
    return true;
}

static bool append_to_list(void* context, const RoundRecord* record, int32_t) {
    RoundList* list = static_cast<RoundList*>(context);
    if (list->count == list->capacity) {
        int32_t capacity = list->capacity == 0 ? ROUND_LIST_FIRST_CAPACITY : list->capacity * 2;
        RoundRecord* grown =
            static_cast<RoundRecord*>(realloc(list->items, static_cast<size_t>(capacity) * sizeof(RoundRecord)));
        if (grown == nullptr) return false;  // keep what was read
        list->items = grown;
        list->capacity = capacity;
    }
    list->items[list->count++] = *record;
    return true;
}

RoundList read_rounds(const char16_t* dir) {
    RoundList list{nullptr, 0, 0};
    visit_rounds(dir, append_to_list, &list, nullptr);
    return list;
}

void free_round_list(RoundList* list) {
    free(list->items);
    *list = RoundList{nullptr, 0, 0};
}

// Copies the rows of `reader` into `file`, the one with `row_index` given
// `project_id` and read into `out_row`; every other line reads back as
// itself. Returns whether that row was found.
static bool copy_reassigning(LineReader* reader, OutputFile* file, int32_t row_index, int32_t project_id,
                             RoundRecord* out_row) {
    LinePiece piece;
    DateMemo memo{};
    int32_t ordinal = 0;
    bool changed = false;
    while (next_line_piece(reader, &piece)) {
        RoundRecord record;
        if (!piece.whole) {
            // A long line goes through piece by piece; its end is written as
            // output_line writes the end of any line.
            if (piece.ends_line) {
                output_line(file, &piece.line);
            } else {
                output_write(file, piece.line.text, piece.line.length);
            }
            continue;
        }
        if (!changed && parse_row(piece.line.text, piece.line.length, &memo, &record)) {
            if (ordinal == row_index) {
                *out_row = record;
                record.project_id = project_id;
                write_round_row(file, &record);
                changed = true;
                continue;
            }
            ordinal++;
        }
        output_line(file, &piece.line);
    }
    return changed;
}

bool reassign_round(const char16_t* dir, int32_t row_index, int32_t project_id, RoundRecord* out_moved) {
    // A negative id would write a row that no longer parses and so drop the
    // Round from the log.
    if (dir[0] == 0 || row_index < 0 || project_id < 0) return false;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, ROUNDS_FILE_NAME);
    LineReader reader;
    if (!open_line_reader(path, LINE_READER_CHUNK_BYTES, &reader)) return false;
    char16_t tmp_path[TEMP_PATH_CAPACITY];
    char16_t final_path[DATA_PATH_CAPACITY];
    OutputFile* file = open_replacement(dir, ROUNDS_FILE_NAME, tmp_path, final_path);
    if (file == nullptr) {
        close_line_reader(&reader);
        return false;
    }
    RoundRecord moved{};
    bool changed = copy_reassigning(&reader, file, row_index, project_id, &moved);
    // Closed before the move: an open reader would keep the old file in place.
    bool read_whole = close_line_reader(&reader);
    if (!changed || !read_whole) {
        // A failed read would cut the log short: the old file stays.
        discard_replacement(file, tmp_path);
        return false;
    }
    if (!commit_replacement(file, tmp_path, final_path)) return false;
    if (out_moved != nullptr) *out_moved = moved;
    return true;
}

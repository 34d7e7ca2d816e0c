// Comma-separated fields and strict integers, as the data files use them.
#pragma once
#include <cstdint>

#include "data/text_file.h"

// Splits the NUL-terminated `line` in place into at most `capacity` fields:
// unquoted fields end at ',' (overwritten with NUL); a field starting with a
// double quote runs to a lone closing quote, "" inside stands for one, and
// the quotes are removed. Fields are not trimmed; an empty line is one empty
// field; a trailing ',' gives a last, empty field. Returns the field count,
// or -1 when capacity is 0 or less, a quote is never closed, a closing quote
// is followed by anything but ',' or the end, or there are more fields than
// `capacity`.
int32_t split_csv_fields(char* line, char** fields, int32_t capacity);

// Copies the `length` bytes at `line` (one line of a file, without its end)
// into `row` as a NUL-terminated text and splits it there as
// split_csv_fields does. -1, with `row` untouched, when `length` is negative
// or not below `row_capacity`, or the bytes hold a NUL (which would end the
// fields early and let a damaged line pass as a row).
int32_t split_csv_line(const char* line, int32_t length, char* row, int32_t row_capacity, char** fields,
                       int32_t capacity);

// Reads a whole base-10 integer as strtol does (leading white space and a
// sign allowed) in -1000000000..1000000000. Returns false, leaving `out`
// untouched, for an empty text, trailing characters or a value out of range.
[[nodiscard]] bool parse_int(const char* text, int32_t* out);

// Reads the decimal number at the start of `text` as strtod does in the C
// locale (leading white space, a sign, digits with an optional point and
// fraction, an optional exponent) and sets `*end` just after it, or to
// `text` when no number starts there (then the result is 0). Hexadecimal
// numbers, infinities and NaN are not read. The result is the nearest double
// when the digits, the point left out, form a number below 2^53 and the
// power of ten they are scaled by is at most 22 either way (every number
// the app writes); otherwise it may be a unit in the last place off.
double parse_decimal(const char* text, const char** end);

// Writes `text` as a CSV field: unchanged, or inside double quotes with
// inner quotes doubled when it holds a comma, a double quote, CR or LF.
void output_csv_field(OutputFile* file, const char* text);

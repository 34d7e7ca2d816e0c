// CSV fields split in place, strict integers, and quoting on write.
#include "data/csv.h"

#include <cstring>

// Splits a line of comma-separated text into fields, reads numbers out of such fields, and writes
// text back with the quoting that the splitter undoes. The fields are pointers into the caller's
// buffer, so they last only as long as it does, and the buffer may be partly rewritten even when
// -1 comes back. split_csv_line checks and copies a line first, then runs split_csv_fields on the
// copy, which leaves the source as it was. No state is kept between calls.
int32_t split_csv_fields(char* line, char** fields, int32_t capacity) {
    if (capacity <= 0) return -1;
    int32_t count = 0;
    char* p = line;
    for (;;) {
        char* start = p;
        if (*p == '"') {
            // `write` trails `p` and starts on the opening quote, so the text slides left as
            // quotes drop out: "a""b" in the buffer becomes a"b.
            char* write = p;
            p++;
            for (;;) {
                if (*p == 0) return -1;  // never closed
                if (*p == '"') {
                    if (p[1] != '"') break;
                    p++;  // a doubled quote stands for one
                }
                *write++ = *p++;
            }
            p++;  // past the closing quote
            if (*p != ',' && *p != 0) return -1;
            char separator = *p;
            *write = 0;
            if (separator == 0) {
                fields[count++] = start;
                return count;
            }
        } else {
            while (*p != ',' && *p != 0) p++;
            if (*p == 0) {
                fields[count++] = start;
                return count;
            }
            *p = 0;
        }
        fields[count++] = start;
        p++;                               // past the ','
        // Testing here keeps `count` below `capacity` at each store above and below.
        if (count == capacity) return -1;  // another field follows, empty or not
        if (*p == 0) {
            fields[count++] = p;
            return count;
        }
    }
}

int32_t split_csv_line(const char* line, int32_t length, char* row, int32_t row_capacity, char** fields,
                       int32_t capacity) {
    // The sign is tested before the cast to size_t, and a length equal to `row_capacity` fails
    // because the terminator needs a place.
    if (length < 0 || length >= row_capacity || memchr(line, 0, static_cast<size_t>(length)) != nullptr) return -1;
    memcpy(row, line, static_cast<size_t>(length));
    row[length] = 0;
    return split_csv_fields(row, fields, capacity);
}

bool parse_int(const char* text, int32_t* out) {
    if (*text == 0) return false;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        p++;
    }
    if (*p < '0' || *p > '9') return false;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        value = value * 10 + (*p - '0');
        // Checked after each digit, so `value` stays near 10^10 at most and no run of digits can
        // overflow it.
        if (value > 1000000000) return false;
    }
    if (*p != 0) return false;
    *out = static_cast<int32_t>(negative ? -value : value);
    return true;
}

double parse_decimal(const char* text, const char** end) {
    *end = text;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') p++;
    // Up to 19 significant digits go into the mantissa; later ones only move
    // the point.
    uint64_t mantissa = 0;
    int32_t digits = 0, scale = 0;
    bool any = false;
    for (bool fraction = false;; p++) {
        if (*p == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (*p < '0' || *p > '9') break;
        any = true;
        // Leading zeros use up none of the 19 digits, and 19 nines still fit in 64 bits. For 0.05
        // the zero after the point only lowers `scale` to -1, then the 5 gives mantissa 5 and
        // scale -2.
        if (digits < 19 && (mantissa > 0 || *p != '0')) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            digits++;
            if (fraction) scale--;
        } else if (mantissa > 0 && !fraction) {
            scale++;
        } else if (mantissa == 0 && fraction) {
            scale--;
        }
    }
    if (!any) return 0;
    if (*p == 'e' || *p == 'E') {
        // `q` looks ahead, so in "5em" the number ends before the 'e'.
        const char* q = p + 1;
        bool below = *q == '-';
        if (*q == '+' || *q == '-') q++;
        if (*q >= '0' && *q <= '9') {
            int32_t exponent = 0;
            for (; *q >= '0' && *q <= '9'; q++) {
                // Stops growing at six digits, which keeps the int32_t from overflowing.
                if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
            }
            scale += below ? -exponent : exponent;
            p = q;
        }
    }
    *end = p;
    // One rounding: the mantissa and the power of ten are both exact doubles
    // in the range the contract names.
    double value = static_cast<double>(mantissa);
    double power = 1;
    // Skipped for zero: 0e400 would otherwise multiply 0 by infinity and give NaN.
    for (int32_t i = 0; i < (scale < 0 ? -scale : scale) && value != 0; i++) power *= 10;
    value = scale < 0 ? value / power : value * power;
    return negative ? -value : value;
}

void output_csv_field(OutputFile* file, const char* text) {
    int32_t length = static_cast<int32_t>(strlen(text));
    if (strpbrk(text, ",\"\r\n") == nullptr) {
        output_write(file, text, length);
        return;
    }
    output_write(file, "\"", 1);
    for (const char* p = text; *p != 0; p++) {
        // An inner quote is written twice, here and by the next line.
        if (*p == '"') output_write(file, "\"", 1);
        output_write(file, p, 1);
    }
    output_write(file, "\"", 1);
}

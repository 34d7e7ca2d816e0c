// Timestamps against the C library: a text is accepted exactly when glibc's
// sscanf with "%4d-%2d-%2dT%2d:%2d:%2d%n" (or, when the 11th character is a
// blank, with a blank for the T) converts all six numbers in 19 characters,
// the terminator follows, the separators sit at their fixed places and the
// numbers form a real date and time from 1970 on. An accepted text of plain
// digits formats back to itself, but for the T; a rejected one leaves the
// out-value alone.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>

#include "data/local_time.h"
#include "fuzz_support.h"

static bool reference_parse(const std::string& text, LocalSeconds* out) {
    char date_time = text.size() > 10 && text[10] == ' ' ? ' ' : 'T';
    const char* format = date_time == ' ' ? "%4d-%2d-%2d %2d:%2d:%2d%n" : "%4d-%2d-%2dT%2d:%2d:%2d%n";
    int year, month, day, hour, minute, second, consumed = -1;
    if (sscanf(text.c_str(), format, &year, &month, &day, &hour, &minute, &second, &consumed) != 6) return false;
    if (consumed != 19 || text[19] != 0 || text[4] != '-' || text[7] != '-' || text[10] != date_time ||
        text[13] != ':' || text[16] != ':')
        return false;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    *out = local_seconds_from_calendar(year, month, day, hour, minute, second);
    return true;
}

// Digits everywhere but the five separators: no blank or sign inside a field.
static bool is_plain(const std::string& text) {
    for (size_t i = 0; i < text.size(); i++) {
        bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (!separator && (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64) return 0;  // nothing longer than 19 characters can pass
    std::string text(reinterpret_cast<const char*>(data), size);
    const LocalSeconds untouched = -123456789;
    LocalSeconds expected = untouched, actual = untouched;
    bool expected_ok = reference_parse(text, &expected);
    bool ok = parse_timestamp(text.c_str(), &actual);
    FUZZ_CHECK(ok == expected_ok);
    FUZZ_CHECK(actual == expected);
    if (ok && is_plain(text)) {
        char formatted[TIMESTAMP_BUFFER_BYTES];
        format_timestamp(formatted, actual);
        formatted[10] = text[10];
        FUZZ_CHECK(text == formatted);
    }
    return 0;
}

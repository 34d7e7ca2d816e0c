// Calendar arithmetic over 400-year eras and the fixed text forms of time.
// Divisions truncate toward zero as in C unless floor is written out.
#include "data/local_time.h"

#include "text/text_format.h"

// Converts between calendar fields, day numbers and seconds with integer arithmetic, and reads and
// writes their text forms. The two civil conversions count years from March, so the leap day comes
// last in the year and needs no special case. Formatting splits seconds into a floored day and the
// time within it; parsing goes the other way and checks the fields' ranges before combining them.
static const int32_t month_lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

DayNumber days_from_civil(int32_t year, int32_t month, int32_t day) {
    int64_t y = month <= 2 ? int64_t{year} - 1 : year;
    // Floors the era for negative years: y = -1 gives -400 / 400 = -1, so yoe is 399 and not
    // negative.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t mp = month > 2 ? month - 3 : month + 9;
    // With March as month 0, the quotient is the number of days before the month: 0, 31, 61, 92
    // for mp 0 to 3.
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 puts day 0 at 1970-01-01: that date has era 4 and doe 135080, and 4 * 146097 + 135080
    // = 719468.
    return era * 146097 + doe - 719468;
}

void civil_from_days(DayNumber day, int32_t* year, int32_t* month, int32_t* day_of_month) {
    int64_t z = day + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
    // doe 146096 gives 145999 / 365 = 399, where 146000 would give 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    *day_of_month = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int32_t>(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}

LocalSeconds local_seconds_from_calendar(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                         int32_t second) {
    return days_from_civil(year, month, day) * 86400 + int64_t{hour} * 3600 + minute * 60 + second;
}

// -1 and -86400 both give day -1, while -86401 gives -(172800 / 86400) = -2.
DayNumber day_number_of(LocalSeconds t) { return t >= 0 ? t / 86400 : -((86399 - t) / 86400); }

int32_t days_in_month(int32_t year, int32_t month) {
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : month_lengths[month - 1];
}

int32_t weekday_of(DayNumber day) { return static_cast<int32_t>(((day + 3) % 7 + 7) % 7); }  // day 0 was a Thursday

DayNumber month_start_of(DayNumber day, int32_t months) {
    int32_t year, month, day_of_month;
    civil_from_days(day, &year, &month, &day_of_month);
    int64_t e = int64_t{year} * 12 + (month - 1) + months;  // months since January of year 0
    int64_t y = e >= 0 ? e / 12 : -((11 - e) / 12);
    return days_from_civil(static_cast<int32_t>(y), static_cast<int32_t>(e - y * 12 + 1), 1);
}

void time_of_day(LocalSeconds t, int32_t* hour, int32_t* minute, int32_t* second) {
    // The floored day keeps s in 0..86399 before 1970 too: t = -1 leaves 86399, which is 23:59:59.
    int32_t s = static_cast<int32_t>(t - day_number_of(t) * 86400);
    *hour = s / 3600;
    *minute = s / 60 - (s / 3600) * 60;
    *second = s % 60;
}

void format_timestamp(char* out, LocalSeconds t) {
    int32_t year, month, day, hour, minute, second;
    civil_from_days(day_number_of(t), &year, &month, &day);
    time_of_day(t, &hour, &minute, &second);
    // Years past 9999 would not fit the callers' buffer; they are cut, never overrun.
    if (format_bytes(out, TIMESTAMP_BUFFER_BYTES, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                     second) < 0)
        out[0] = 0;
}

static bool is_scanf_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One scanf %d conversion of at most `width` characters at text[*pos]: white
// space first (not counted in the width), then an optional sign and at least
// one digit within the width. Mirrors the C library so that the same texts
// are accepted, e.g. "T 9:" or "T-0:" for an hour.
static bool scan_width_int(const char* text, int32_t* pos, int32_t width, int32_t* out) {
    int32_t i = *pos;
    while (is_scanf_space(text[i])) i++;
    int32_t limit = i + width;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        i++;
    }
    int32_t digits_start = i;
    int32_t value = 0;
    while (i < limit && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
    if (i == digits_start) return false;
    *out = negative ? -value : value;
    *pos = i;
    return true;
}

bool parse_timestamp(const char* text, LocalSeconds* out) {
    static const int32_t widths[6] = {4, 2, 2, 2, 2, 2};
    static const char separators[6] = {'-', '-', 'T', ':', ':', 0};
    int32_t fields[6];
    int32_t pos = 0;
    // Other tools save the date and the time with a blank between them. A
    // blank in a scanf format matches any run of white space, which the next
    // field skips anyway; the 11th character must then be the blank.
    char date_time = 'T';
    for (int32_t f = 0; f < 6; f++) {
        if (!scan_width_int(text, &pos, widths[f], &fields[f])) return false;
        if (separators[f] == 0) continue;
        if (f == 2 && is_scanf_space(text[pos])) {
            date_time = ' ';
        } else if (text[pos] != separators[f]) {
            return false;
        }
        pos++;
    }
    if (pos != TIMESTAMP_LENGTH || text[19] != 0 || text[4] != '-' || text[7] != '-' || text[10] != date_time ||
        text[13] != ':' || text[16] != ':')
        return false;
    int32_t year = fields[0], month = fields[1], day = fields[2];
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
    if (fields[3] < 0 || fields[3] > 23 || fields[4] < 0 || fields[4] > 59 || fields[5] < 0 || fields[5] > 59)
        return false;
    *out = local_seconds_from_calendar(year, month, day, fields[3], fields[4], fields[5]);
    return true;
}

void format_date(char16_t* out, DayNumber day) {
    int32_t year, month, day_of_month;
    civil_from_days(day, &year, &month, &day_of_month);
    format_text(out, DATE_TEXT_CAPACITY, u"%04d-%02d-%02d", year, month, day_of_month);
}

void format_duration(char16_t* out, int64_t seconds) {
    // For 3725 seconds this is 62 - 60 = 2, shown as 1:02:05.
    int32_t minutes = static_cast<int32_t>(seconds / 60 - (seconds / 3600) * 60);
    int32_t rest = static_cast<int32_t>(seconds % 60);
    format_text(out, DURATION_TEXT_CAPACITY, u"%lld:%02d:%02d", static_cast<long long>(seconds / 3600), minutes, rest);
}

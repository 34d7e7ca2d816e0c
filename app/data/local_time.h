// Local wall-clock time as plain arithmetic: seconds since 1970-01-01 00:00
// of the user's clock with no time zone ever applied, whole days, the
// proleptic Gregorian calendar, and the text forms of timestamps, dates and
// durations. Pure functions; nothing here asks the system about time zones.
#pragma once
#include <cstdint>

typedef int64_t LocalSeconds;  // 0 is 1970-01-01 00:00:00 local wall time
typedef int64_t DayNumber;     // floor(LocalSeconds / 86400); day 0 is a Thursday

constexpr int32_t TIMESTAMP_LENGTH = 19;        // 2024-05-01T09:00:00
constexpr int32_t TIMESTAMP_BUFFER_BYTES = 24;  // what callers give format_timestamp
constexpr int32_t DATE_TEXT_CAPACITY = 12;      // 2024-05-01 and a terminator
constexpr int32_t DURATION_TEXT_CAPACITY = 16;  // 100:00:00 and a terminator

// Any Gregorian date; callers validate it first.
DayNumber days_from_civil(int32_t year, int32_t month, int32_t day);
// Inverse of days_from_civil.
void civil_from_days(DayNumber day, int32_t* year, int32_t* month, int32_t* day_of_month);
LocalSeconds local_seconds_from_calendar(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                         int32_t second);
// floor(t / 86400) for every t, negative ones included.
DayNumber day_number_of(LocalSeconds t);
// 28..31 by the Gregorian leap rule; month is 1..12.
int32_t days_in_month(int32_t year, int32_t month);
// 0 for Monday .. 6 for Sunday, for every day, negative ones included.
int32_t weekday_of(DayNumber day);
// The first day of the month `months` after (or before, when negative) the
// month of `day`.
DayNumber month_start_of(DayNumber day, int32_t months);
// Hour, minute and second of the day of `t`, each in its usual range.
void time_of_day(LocalSeconds t, int32_t* hour, int32_t* minute, int32_t* second);

// Writes "%04d-%02d-%02dT%02d:%02d:%02d" and a terminator into `out`
// (TIMESTAMP_BUFFER_BYTES; 19 characters for years 0..9999).
void format_timestamp(char* out, LocalSeconds t);
// Strictly reads a 19-character timestamp of a year from 1970 on, accepting
// exactly the texts that the scanf conversions "%4d-%2d-%2dT%2d:%2d:%2d%n"
// accept (a blank or sign inside a field's width included) followed by the
// terminator, and those with a blank as their 11th character that
// "%4d-%2d-%2d %2d:%2d:%2d%n" accepts (as other tools save timestamps).
// Returns false and leaves `out` untouched otherwise.
[[nodiscard]] bool parse_timestamp(const char* text, LocalSeconds* out);
// "%04d-%02d-%02d" of the day into `out` (DATE_TEXT_CAPACITY units).
void format_date(char16_t* out, DayNumber day);
// "%lld:%02d:%02d" of hours, minutes and seconds into `out`
// (DURATION_TEXT_CAPACITY units); hours do not wrap into days.
void format_duration(char16_t* out, int64_t seconds);

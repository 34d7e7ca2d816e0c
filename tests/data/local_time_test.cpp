// Calendar arithmetic and the timestamp, date and duration texts.
#include <gtest/gtest.h>

#include <string>

#include "data/local_time.h"

// Day 0 is 1970-01-01 and earlier days are negative. Years count through 0, so the last day of
// year -1 is directly followed by 0000-01-01, day -719528.
TEST(LocalTime, DaysFromCivilAndBackAgree) {
    struct Case {
        int32_t y, m, d;
        DayNumber day;
    } cases[] = {
        {1970, 1, 1, 0},        {2024, 2, 29, 19782},  {1969, 12, 31, -1},      {2000, 3, 1, 11017},
        {1600, 2, 29, -135081}, {-1, 12, 31, -719529}, {9999, 12, 31, 2932896},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(days_from_civil(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
        int32_t y, m, d;
        civil_from_days(c.day, &y, &m, &d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
    // Every day of four centuries maps back to itself, through each month end.
    for (DayNumber z = days_from_civil(1899, 1, 1); z < days_from_civil(2301, 1, 1); z++) {
        int32_t y, m, d;
        civil_from_days(z, &y, &m, &d);
        // The range is checked apart from the round trip, which could also succeed for a day past
        // the month's end, such as February 30 standing in for March 1. Fatal checks stop at the
        // first wrong day out of nearly 147,000.
        ASSERT_GE(d, 1);
        ASSERT_LE(d, days_in_month(y, m));
        ASSERT_EQ(days_from_civil(y, m, d), z);
    }
}

// Plain integer division rounds toward zero and would put second -1 into day 0, together with the
// first day of 1970. It belongs to day -1, and so does -86400, the first second of that day.
TEST(LocalTime, DayNumberIsTheFloor) {
    struct Case {
        LocalSeconds t;
        DayNumber day;
    } cases[] = {{0, 0}, {86399, 0}, {86400, 1}, {-1, -1}, {-86400, -1}, {-86401, -2}};
    for (const Case& c : cases) EXPECT_EQ(day_number_of(c.t), c.day) << c.t;
    int32_t h, m, s;
    time_of_day(-1, &h, &m, &s);
    // Packs the three parts into one number: 23 * 10000 + 59 * 100 + 59 = 235959, the last second
    // of the day before.
    EXPECT_EQ(h * 10000 + m * 100 + s, 235959);
}

TEST(LocalTime, DaysInMonthFollowsTheLeapRule) {
    EXPECT_EQ(days_in_month(2024, 2), 29);
    EXPECT_EQ(days_in_month(2023, 2), 28);
    // 2000 is divisible by 400 and keeps its leap day; 2100 is divisible by 100 but not by 400 and
    // has none.
    EXPECT_EQ(days_in_month(2000, 2), 29);
    EXPECT_EQ(days_in_month(2100, 2), 28);
    EXPECT_EQ(days_in_month(2023, 4), 30);
    EXPECT_EQ(days_in_month(2023, 12), 31);
}

TEST(LocalTime, FormatsTimestamps) {
    char out[TIMESTAMP_BUFFER_BYTES];
    format_timestamp(out, 0);
    EXPECT_STREQ(out, "1970-01-01T00:00:00");
    // 1700000000 is 19675 whole days and 80000 s, and 80000 s is 22:13:20.
    format_timestamp(out, 1700000000);
    EXPECT_STREQ(out, "2023-11-14T22:13:20");
    format_timestamp(out, -1);
    EXPECT_STREQ(out, "1969-12-31T23:59:59");
}

// A two-character field may hold a blank or a sign before its digit, but its value must still be
// in range. Extra blanks after a one-digit day pass only where a blank replaces the T:
// "2024-05-1\t 09:05:00" is taken, "2024-05-1 T09:05:00" is not. Times before 1970 are refused,
// although format_timestamp can write them.
TEST(LocalTime, ParsesExactlyTheTimestampsScanfWouldTake) {
    struct Case {
        const char* text;
        bool ok;
        LocalSeconds value;
    } cases[] = {
        {"2024-02-29T12:00:00", true, local_seconds_from_calendar(2024, 2, 29, 12, 0, 0)},
        {"2000-02-29T00:00:00", true, local_seconds_from_calendar(2000, 2, 29, 0, 0, 0)},
        {"1970-01-01T00:00:00", true, 0},
        {"2024-05-01T 9:05:00", true, local_seconds_from_calendar(2024, 5, 1, 9, 5, 0)},
        {"2024-05-01T+9:05:00", true, local_seconds_from_calendar(2024, 5, 1, 9, 5, 0)},
        {"2024-05-01T-0:05:00", true, local_seconds_from_calendar(2024, 5, 1, 0, 5, 0)},
        {"2024-05- 1T09:05:00", true, local_seconds_from_calendar(2024, 5, 1, 9, 5, 0)},
        {"2024-05-01T09:05:\t9", true, local_seconds_from_calendar(2024, 5, 1, 9, 5, 9)},
        // A blank in place of the T, as other tools save timestamps.
        {"2026-12-01 09:00:00", true, local_seconds_from_calendar(2026, 12, 1, 9, 0, 0)},
        {"2024-02-29 23:59:59", true, local_seconds_from_calendar(2024, 2, 29, 23, 59, 59)},
        {"2024-05-01  9:05:00", true, local_seconds_from_calendar(2024, 5, 1, 9, 5, 0)},
        {"2024-05- 1 09:05:00", true, local_seconds_from_calendar(2024, 5, 1, 9, 5, 0)},
        {"2024-05-1\t 09:05:00", true, local_seconds_from_calendar(2024, 5, 1, 9, 5, 0)},
        {"2024-05-1 T09:05:00", false, 0},
        {"2024-05-1T 09:05:00", false, 0},
        {"2024-05-01\t09:05:00", false, 0},
        {"2024-05-01_09:05:00", false, 0},
        {"2024-05-01 09:05", false, 0},
        {"2024-05-01 24:00:00", false, 0},
        {"2023-02-29 12:00:00", false, 0},
        {"2024-05-01 09:05:00 ", false, 0},
        {"2023-02-29T12:00:00", false, 0},
        {"2100-02-29T00:00:00", false, 0},
        {"1969-12-31T23:59:59", false, 0},
        {"2024-01-01T24:00:00", false, 0},
        {"2024-01-01T00:60:00", false, 0},
        {"2024-01-01T00:00:60", false, 0},
        {"2024-13-01T00:00:00", false, 0},
        {"2024-00-01T00:00:00", false, 0},
        {"2024-01-00T00:00:00", false, 0},
        {"2024-1-01T00:00:00", false, 0},
        {"2024-01-01T00:00:00Z", false, 0},
        {"2024-01-01T00:00:0", false, 0},
        {" 2024-01-01T00:00:00", false, 0},
        {"2024-01-01T00:-1:00", false, 0},
        {"2024-01-01T00::0:00", false, 0},
        {"2024/01/01T00:00:00", false, 0},
        {"", false, 0},
        {"+202-01-01T00:00:00", false, 0},
    };
    for (const Case& c : cases) {
        // A marker value: a refused text must leave the caller's variable as it was.
        LocalSeconds out = 12345;
        EXPECT_EQ(parse_timestamp(c.text, &out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 12345) << c.text;
    }
}

TEST(LocalTime, TimestampsRoundTrip) {
    // Each step is 37 days and 3671 s, so the time of day shifts along with the date. The LL is
    // needed because the limit, about 12.6 billion seconds, does not fit in 32 bits. It starts at
    // 0 since earlier times are not parsed.
    for (LocalSeconds t = 0; t < 400LL * 366 * 86400; t += 86400 * 37 + 3671) {
        char out[TIMESTAMP_BUFFER_BYTES];
        format_timestamp(out, t);
        // Differs from every t of the loop, so a parse that reports success without storing a
        // value is caught.
        LocalSeconds back = -1;
        ASSERT_TRUE(parse_timestamp(out, &back)) << out;
        ASSERT_EQ(back, t);
    }
}

TEST(LocalTime, FormatsDatesAndDurations) {
    char16_t date[DATE_TEXT_CAPACITY];
    format_date(date, 19782);
    EXPECT_EQ(std::u16string(date), u"2024-02-29");
    struct Case {
        int64_t seconds;
        const char16_t* text;
    } cases[] = {{3725, u"1:02:05"}, {0, u"0:00:00"}, {360000, u"100:00:00"}, {86400, u"24:00:00"}, {59, u"0:00:59"}};
    // Hours are not wrapped into days: 86400 s is 24:00:00 and 360000 s is 100:00:00. Minutes and
    // seconds keep two digits: 3725 = 3600 + 2 * 60 + 5 gives 1:02:05.
    for (const Case& c : cases) {
        char16_t out[DURATION_TEXT_CAPACITY];
        format_duration(out, c.seconds);
        EXPECT_EQ(std::u16string(out), c.text);
    }
}

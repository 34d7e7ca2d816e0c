// Dates and timestamps written as text in the tests' tables, read into the
// core's day numbers and local seconds.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>

#include "data/local_time.h"

// The day of "YYYY-MM-DD".
inline DayNumber day_of(const char* date) {
    int32_t y = 0, m = 0, d = 0;
    sscanf(date, "%d-%d-%d", &y, &m, &d);
    return days_from_civil(y, m, d);
}

// The moment of "YYYY-MM-DDTHH:MM:SS"; a failure to read it fails the test.
inline LocalSeconds at(const char* timestamp) {
    LocalSeconds t = 0;
    EXPECT_TRUE(parse_timestamp(timestamp, &t)) << timestamp;
    return t;
}

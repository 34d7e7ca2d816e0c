// parse_decimal against the C library's strtod, which it stands in for: the
// same double, bit for bit, and the same end for numbers in every form
// strtod reads but hexadecimal, infinity and NaN, which it leaves unread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "data/csv.h"

TEST(ParseDecimal, ReadsAsStrtodReads) {
    const char* cases[] = {"1.5",     " 1.25x",
                           "+2",      "-1.5e1",
                           "1e",      "1.",
                           ".5",      ".",
                           "",        "abc",
                           "-",       "0.000123",
                           "1.0625",  "2.000",
                           "9.99e-3", "12e+2",
                           "1e400",   "1e-400",
                           "0010.50", "123456789012345678",
                           "0.1",     "1.999999999999999"};
    for (const char* text : cases) {
        char* strtod_end;
        const char* end;
        double expected = strtod(text, &strtod_end);
        double value = parse_decimal(text, &end);
        EXPECT_EQ(memcmp(&value, &expected, sizeof value), 0) << text << ": " << value << " for " << expected;
        EXPECT_EQ(end - text, strtod_end - text) << text;
    }
    const char* end;
    EXPECT_EQ(parse_decimal("0x1p3", &end), 0.0);
    EXPECT_STREQ(end, "x1p3") << "hexadecimal is left unread after its 0";
    EXPECT_EQ(parse_decimal("inf", &end), 0.0);
    EXPECT_STREQ(end, "inf");
}

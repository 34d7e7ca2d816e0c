// Splitting CSV lines in place and strict integers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/csv.h"

// Tables of inputs and expected results pin down the CSV splitter, its length-checked variant and
// the integer parser. This helper serves the first table: the splitter writes into the line it is
// given and returns pointers into it, so the helper passes a NUL-terminated copy and turns the
// fields into strings before that copy goes away. A count of -1 means the line was refused, and
// then no field is read.
static std::vector<std::string> split(std::string line, int32_t capacity, int32_t* count) {
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back(0);
    // At least one slot, so that even capacity 0 passes a real array; the splitter still has to
    // refuse by the capacity it is told.
    std::vector<char*> fields(capacity > 0 ? capacity : 1);
    *count = split_csv_fields(buffer.data(), fields.data(), capacity);
    std::vector<std::string> result;
    for (int32_t i = 0; i < *count; i++) result.push_back(fields[i]);
    return result;
}

TEST(Csv, SplitsFieldsAsTheFilesUseThem) {
    struct Case {
        const char* line;
        int32_t capacity;
        int32_t count;
        std::vector<std::string> fields;
    } cases[] = {
        {"3,\"Write, \"\"edit\"\"\",0", 4, 3, {"3", "Write, \"edit\"", "0"}},
        {"a,,b", 4, 3, {"a", "", "b"}},
        {"a,b,", 4, 3, {"a", "b", ""}},
        {"", 4, 1, {""}},
        {"1,2,3,4", 4, 4, {"1", "2", "3", "4"}},
        {"1,2,3,4,5", 4, -1, {}},
        {"1,2,3,", 3, -1, {}},  // the trailing empty field does not fit
        {"\"\"", 2, 1, {""}},
        {"\"a\",\"b\"", 3, 2, {"a", "b"}},
        {" a , b ", 3, 2, {" a ", " b "}},
        {"ab\"c,d", 3, 2, {"ab\"c", "d"}},  // a quote inside an unquoted field is ordinary
        {"\"abc\"x,1", 3, -1, {}},
        {"\"abc", 3, -1, {}},
        {"\"ab\"\"", 3, -1, {}},
        {"x", 0, -1, {}},
    };
    for (const Case& c : cases) {
        int32_t count;
        std::vector<std::string> fields = split(c.line, c.capacity, &count);
        EXPECT_EQ(count, c.count) << c.line;
        // After a refusal only the count matters; the fields have no defined content to compare.
        if (count >= 0) {
            EXPECT_EQ(fields, c.fields) << c.line;
        }
    }
}

TEST(Csv, SplitsALineOnlyWhenItFitsItsRowWhole) {
    // A row of 8 takes 7 bytes and the closing NUL, so 7 is accepted and 8 refused. `length` rules
    // over the text itself: "a,b,c,d" with length 3 is read as "a,b" and gives 2 fields.
    struct Case {
        std::string bytes;
        int32_t length;
        int32_t count;
        const char* first;
    } cases[] = {
        {"a,b", 3, 2, "a"},
        {"a,b,c,d", 3, 2, "a"},                  // only `length` bytes count
        {std::string(7, 'x'), 7, 1, "xxxxxxx"},  // the longest line a row of 8 holds
        {std::string(8, 'x'), 8, -1, nullptr},
        {std::string("1,\0,3", 5), 5, -1, nullptr},  // a NUL would end the fields early
        {"", 0, 1, ""},
        {"a", -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        char row[8];
        // The filler appears in none of the inputs, so any write to the row shows. On refusal the
        // first byte must still be '#', meaning the line was judged before it was copied.
        memset(row, '#', sizeof row);
        char* fields[4];
        int32_t count = split_csv_line(c.bytes.data(), c.length, row, 8, fields, 4);
        EXPECT_EQ(count, c.count) << c.bytes;
        if (count > 0) {
            EXPECT_STREQ(fields[0], c.first) << c.bytes;
        } else {
            EXPECT_EQ(row[0], '#') << c.bytes;  // the row is not written
        }
    }
}

TEST(Csv, ParsesStrictIntegers) {
    // Values run from -1000000000 to 1000000000, and one step beyond either end is refused. The
    // twenty-digit case would overflow even 64 bits, so it must fail rather than wrap into range.
    // Blanks may lead but not trail.
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"-5", true, -5},
        {"0", true, 0},
        {"1000000000", true, 1000000000},
        {"-1000000000", true, -1000000000},
        {" 25", true, 25},
        {"+7", true, 7},
        {"\t\n-3", true, -3},
        {"007", true, 7},
        {"1000000001", false, 0},
        {"-1000000001", false, 0},
        {"99999999999999999999", false, 0},
        {"12x", false, 0},
        {"", false, 0},
        {"1.5", false, 0},
        {"25 ", false, 0},
        {" ", false, 0},
        {"+", false, 0},
        {"0x10", false, 0},
        {"\r4", true, 4},
        {"\v4", true, 4},
        {"\f4", true, 4},  // every C blank leads
    };
    for (const Case& c : cases) {
        // No case parses to 77, so finding it afterwards proves that a failed parse leaves the
        // caller's value alone.
        int32_t out = 77;
        EXPECT_EQ(parse_int(c.text, &out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 77) << c.text;
    }
}

// format_bytes against the C library's snprintf, the behaviour it stands in
// for: the same text and the same returned length for every pattern the app
// writes, whole, cut short by a small buffer, and with no room at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "text/text_format.h"

namespace {

using Formatter = std::function<int(char*, size_t)>;

void expect_like_snprintf(const char* name, const Formatter& ours, const Formatter& reference) {
    for (size_t capacity : {size_t{64}, size_t{6}, size_t{1}, size_t{0}}) {
        char got[64] = "untouched", expected[64] = "untouched";
        EXPECT_EQ(ours(got, capacity), reference(expected, capacity)) << name << " in " << capacity;
        EXPECT_EQ(std::string(got), std::string(expected)) << name << " in " << capacity;
    }
}

}  // namespace

#define EXPECT_LIKE_SNPRINTF(...)                                                                           \
    expect_like_snprintf(                                                                                   \
        #__VA_ARGS__, [&](char* out, size_t capacity) { return format_bytes(out, capacity, __VA_ARGS__); }, \
        [&](char* out, size_t capacity) { return snprintf(out, capacity, __VA_ARGS__); })

TEST(FormatBytes, WritesAsSnprintfWrites) {
    EXPECT_LIKE_SNPRINTF("%04d-%02d-%02dT%02d:%02d:%02d", 2024, 5, 1, 9, 0, 59);
    EXPECT_LIKE_SNPRINTF("%s,%s,%d,%d\n", "2024-05-01T09:00:00", "2024-05-01T09:25:00", 1500, -3);
    EXPECT_LIKE_SNPRINTF("%lld|%lld", -9223372036854775807LL - 1, 9223372036854775807LL);
    EXPECT_LIKE_SNPRINTF("%*s%s%*s|", 3, "", "Total", 0, "");
    EXPECT_LIKE_SNPRINTF("[%3d|%03d|%d%%]", 7, -7, 0);
    EXPECT_LIKE_SNPRINTF("scale=%lld.%03d\n", 1LL, 62);
    EXPECT_LIKE_SNPRINTF("There is no project named \"%s\".", "Écrire");
}

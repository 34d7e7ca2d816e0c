// The lines next_line gives over a text held whole, as plain strings: the
// reference that the tests of every line reader compare with.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/text_file.h"

struct Line {
    std::string text;
    bool had_lone_cr;
    bool operator==(const Line& o) const { return text == o.text && had_lone_cr == o.had_lone_cr; }
};

inline std::vector<Line> lines_of(std::string bytes) {
    std::vector<char> buffer(bytes.begin(), bytes.end());
    buffer.push_back(0);
    FileText text = {buffer.data(), static_cast<int32_t>(bytes.size())};
    LineCursor cursor = line_cursor_of(&text);
    std::vector<Line> lines;
    TextLine line;
    while (next_line(&cursor, &line)) {
        EXPECT_EQ(line.text[line.length], 0);
        lines.push_back(Line{std::string(line.text, line.length), line.had_lone_cr});
    }
    return lines;
}

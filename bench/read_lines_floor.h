// The floor of every pass over a data file, which its benchmarks are set
// against: reading the file and walking its lines, parsing nothing.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "data/text_file.h"

// Reads `path` whole and walks its lines; returns the bytes of all lines.
// Aborts when the file cannot be read, as a benchmark has no other answer.
inline int64_t read_and_walk_lines(const char16_t* path) {
    FileText text;
    if (!read_whole_file(path, &text)) abort();
    LineCursor cursor = line_cursor_of(&text);
    TextLine line;
    int64_t bytes = 0;
    while (next_line(&cursor, &line)) bytes += line.length;
    free_file_text(&text);
    return bytes;
}

// Reading an arbitrary file in small chunks. Input: the chunk size (4..67)
// from the first byte, the file from the rest. Joined, the pieces must be
// the reference lines, with the same lone-CR marks; the last piece of each
// line must decide its written-back end as the whole line would, which is
// what a streamed rewrite relies on.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "data/line_reader.h"
#include "fuzz_support.h"
#include "reference_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int32_t chunk = 4 + data[0] % 64;
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    write_fuzz_file("lines.csv", file.data(), file.size());
    std::string narrow = fuzz_file_path("lines.csv");
    std::u16string path(narrow.begin(), narrow.end());  // the folder path is ASCII

    LineReader reader;
    FUZZ_CHECK(open_line_reader(path.c_str(), chunk, &reader));
    std::vector<ReferenceLine> lines;
    std::string written, pending;
    LinePiece piece;
    while (next_line_piece(&reader, &piece)) {
        FUZZ_CHECK(piece.line.length <= chunk);
        pending.append(piece.line.text, static_cast<size_t>(piece.line.length));
        if (!piece.ends_line) {
            written.append(piece.line.text, static_cast<size_t>(piece.line.length));
            continue;
        }
        // The end written from the last piece alone, as output_line chooses it.
        ReferenceLine last{std::string(piece.line.text, static_cast<size_t>(piece.line.length)),
                           piece.line.had_lone_cr};
        written += written_back(last);
        lines.push_back(ReferenceLine{pending, piece.line.had_lone_cr});
        pending.clear();
    }
    FUZZ_CHECK(pending.empty());
    FUZZ_CHECK(close_line_reader(&reader));

    std::vector<ReferenceLine> expected = reference_lines(file);
    FUZZ_CHECK(lines.size() == expected.size());
    std::string expected_written;
    for (size_t i = 0; i < expected.size(); i++) {
        FUZZ_CHECK(lines[i].text == expected[i].text && lines[i].lone_cr == expected[i].lone_cr);
        expected_written += written_back(expected[i]);
    }
    FUZZ_CHECK(written == expected_written);
    return 0;
}

// The chunked reader gives the lines next_line gives over the whole file,
// whatever the chunk size and wherever a chunk boundary falls (inside a
// CR LF end, a byte order mark or a long line), and never a line that a
// failed read cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/line_reader.h"
#include "platform/file_faults.h"
#include "support/test_files.h"
#include "support/text_lines.h"

namespace {

// The pieces joined into lines; checks what a piece promises on the way.
std::vector<Line> chunked_lines(const std::u16string& path, int32_t chunk, int32_t* long_lines) {
    LineReader reader;
    EXPECT_TRUE(open_line_reader(path.c_str(), chunk, &reader));
    std::vector<Line> lines;
    std::string pending;
    bool in_line = false;
    LinePiece piece;
    *long_lines = 0;
    while (next_line_piece(&reader, &piece)) {
        EXPECT_LE(piece.line.length, chunk);
        if (piece.whole) {
            EXPECT_FALSE(in_line);
            EXPECT_TRUE(piece.ends_line);
            EXPECT_EQ(piece.line.text[piece.line.length], 0);
        } else if (!piece.ends_line) {
            EXPECT_FALSE(piece.line.had_lone_cr);
        } else {
            EXPECT_GT(piece.line.length, 0);  // the line's last byte, which decides how it is written back
        }
        pending.append(piece.line.text, piece.line.length);
        in_line = !piece.ends_line;
        if (piece.ends_line) {
            if (!piece.whole) ++*long_lines;
            lines.push_back(Line{pending, piece.line.had_lone_cr});
            pending.clear();
        }
    }
    EXPECT_FALSE(in_line);
    EXPECT_TRUE(close_line_reader(&reader));
    return lines;
}

TEST(LineReader, GivesTheLinesOfTheWholeFileAtEveryChunkSize) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string texts[] = {
        "",
        "a\nb\n",
        "a\r\nb\r\n",
        bom + "a\nb",
        bom,
        "\xEF\xBB",
        "a\n\nb",
        "a\rb\rc",
        "a\rb\r",
        "a\r\r\n",
        std::string("a\0b\nc\0", 6),
        "\r",
        "0123456789abcdef\r\nxy\r\r\n" + std::string(40, 'z') + "\r",
        "long" + std::string(30, '\r') + "\n\r\n\n" + std::string(29, 'q') + "\r\r",
        bom + std::string(25, 'w') + "\r\n" + bom,
    };
    TempFolder folder;
    for (const std::string& text : texts) {
        ASSERT_TRUE(write_file_bytes(folder.file("lines.csv"), text));
        std::vector<Line> expected = lines_of(text);
        for (int32_t chunk : {4, 5, 6, 7, 8, 9, 13, 17, LINE_READER_CHUNK_BYTES}) {
            int32_t long_lines = 0;
            EXPECT_EQ(chunked_lines(folder.file16("lines.csv"), chunk, &long_lines), expected)
                << "chunk " << chunk << " text " << testing::PrintToString(text);
        }
    }
}

TEST(LineReader, LinesLongerThanAChunkComeInPieces) {
    TempFolder folder;
    std::string text = std::string(70000, 'x') + "\r\nrow\n" + std::string(LINE_READER_CHUNK_BYTES, 'y');
    ASSERT_TRUE(write_file_bytes(folder.file("lines.csv"), text));
    int32_t long_lines = 0;
    EXPECT_EQ(chunked_lines(folder.file16("lines.csv"), LINE_READER_CHUNK_BYTES, &long_lines), lines_of(text));
    EXPECT_EQ(long_lines, 2);
}

TEST(LineReader, AFailedReadEndsTheLinesAndIsReported) {
    TempFolder folder;
    ASSERT_TRUE(write_file_bytes(folder.file("lines.csv"), "first\nsecond is cut\n"));
    LineReader reader;
    ASSERT_TRUE(open_line_reader(folder.file16("lines.csv").c_str(), 8, &reader));
    arm_file_fault(FAULT_READ, 1);
    LinePiece piece;
    ASSERT_TRUE(next_line_piece(&reader, &piece));
    EXPECT_EQ(std::string(piece.line.text, piece.line.length), "first");
    EXPECT_FALSE(next_line_piece(&reader, &piece));  // not "se", the part read before the failure
    EXPECT_TRUE(reader.failed);
    clear_file_faults();
    EXPECT_FALSE(close_line_reader(&reader));
}

TEST(LineReader, OpeningFailsForAMissingFileOrATooSmallChunk) {
    TempFolder folder;
    LineReader reader;
    EXPECT_FALSE(open_line_reader(folder.file16("missing.csv").c_str(), 64, &reader));
    ASSERT_TRUE(write_file_bytes(folder.file("lines.csv"), "a\n"));
    EXPECT_FALSE(open_line_reader(folder.file16("lines.csv").c_str(), 3, &reader));
}

}  // namespace

// A data file read line by line in chunks of a fixed size, so that the
// memory a pass over rounds.csv needs does not grow with the file and a file
// of any size can be read. Lines come back under the rules of next_line (a
// leading byte order mark skipped, LF or CR LF ends, a final lone CR dropped
// and remembered). A line longer than a chunk comes in pieces; joined, the
// pieces are the line.
#pragma once
#include <cstdint>

#include "data/text_file.h"

constexpr int32_t LINE_READER_CHUNK_BYTES = 65536;

struct LineReader {
    PlatformFile* file;
    char* buffer;  // chunk_bytes and one more for a terminating NUL
    int32_t chunk_bytes;
    int32_t start;      // first byte of the buffer not given out yet
    int32_t filled;     // bytes in the buffer
    int64_t offset;     // where in the file the next read starts
    bool at_end;        // the file has no more bytes, or a read failed
    bool failed;        // a read failed: the lines given out are not all there is
    bool in_long_line;  // the last piece given out did not end its line
    bool owns_file;     // close_line_reader closes `file`
    int64_t limit;      // no byte at or past this offset is read
};

// A line, or a piece of a line longer than the chunk. `line.text` is
// followed by a NUL when `whole`; a piece of a longer line is not, and its
// `had_lone_cr` is set only on the last piece. The last piece of a line is
// never empty and holds the line's last byte, so output_line on it ends the
// line as it would end the whole line.
struct LinePiece {
    TextLine line;
    bool whole;      // the line fits a chunk and this is all of it
    bool ends_line;  // always when whole
};

// Opens `path` for reading with chunks of `chunk_bytes` (at least 4, room for a byte order mark;
// LINE_READER_CHUNK_BYTES outside tests). Returns false, with nothing to
// close, when the file cannot be opened or memory runs out.
[[nodiscard]] bool open_line_reader(const char16_t* path, int32_t chunk_bytes, LineReader* out);
// Reads the first `length` bytes of `file`, which stays open and the
// caller's: the lines that were there when an append opened it, through the
// appending handle. Returns false when memory runs out or `length` is
// negative.
[[nodiscard]] bool open_line_reader_over(PlatformFile* file, int64_t length, int32_t chunk_bytes, LineReader* out);
// The same over the bytes of `file` from `first` (a line's start; no byte
// order mark is looked for past 0) up to `length`: the lines appended since
// an earlier pass. False also when `first` lies outside 0..length.
[[nodiscard]] bool open_line_reader_from(PlatformFile* file, int64_t first, int64_t length, int32_t chunk_bytes,
                                         LineReader* out);
// The next line or piece, or false at the end of the file. After a failed
// read it returns false at once and `failed` is set: a line cut by the
// failure is never given out.
bool next_line_piece(LineReader* reader, LinePiece* out);
// Closes the file when it owns it and frees the buffer. Returns whether every read succeeded.
bool close_line_reader(LineReader* reader);

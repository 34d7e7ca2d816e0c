// Chunked line reading. The buffer holds the unread rest of the last chunk
// moved to its front and as much of the file as fits after it, so a line
// that fits the chunk is always found whole; only a line that fills the
// buffer without an LF is given out in pieces.
#include "data/line_reader.h"

#include <cstdlib>
#include <cstring>

static const int32_t LONG_LINE_HELD_BYTES = 2;

static bool open_reader(PlatformFile* file, bool owns_file, int64_t first, int64_t limit, int32_t chunk_bytes,
                        LineReader* out) {
    *out = LineReader{};
    if (chunk_bytes < 4 || first < 0 || limit < first) return false;
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(chunk_bytes) + 1));
    if (buffer == nullptr) return false;
    *out = LineReader{file, buffer, chunk_bytes, 0, 0, first, false, false, false, owns_file, limit};
    return true;
}

bool open_line_reader(const char16_t* path, int32_t chunk_bytes, LineReader* out) {
    *out = LineReader{};
    if (chunk_bytes < 4) return false;
    PlatformFile* file = platform_file_open(path, FILE_OPEN_READ);
    if (file == nullptr) return false;
    if (open_reader(file, true, 0, INT64_MAX, chunk_bytes, out)) return true;
    platform_file_close(file);
    return false;
}

bool open_line_reader_over(PlatformFile* file, int64_t length, int32_t chunk_bytes, LineReader* out) {
    return open_reader(file, false, 0, length, chunk_bytes, out);
}

bool open_line_reader_from(PlatformFile* file, int64_t first, int64_t length, int32_t chunk_bytes, LineReader* out) {
    return open_reader(file, false, first, length, chunk_bytes, out);
}

// Moves the unread bytes to the front and reads until the buffer is full or
// the file ends.
static void refill(LineReader* r) {
    if (r->start > 0) {
        memmove(r->buffer, r->buffer + r->start, static_cast<size_t>(r->filled - r->start));
        r->filled -= r->start;
        r->start = 0;
    }
    bool first_read = r->offset == 0;
    while (!r->at_end && r->filled < r->chunk_bytes) {
        int64_t wanted = r->chunk_bytes - r->filled;
        if (wanted > r->limit - r->offset) wanted = r->limit - r->offset;
        int64_t got = wanted > 0 ? platform_file_read_at(r->file, r->offset, r->buffer + r->filled, wanted) : 0;
        if (got <= 0) {
            r->failed = got < 0;
            r->at_end = true;
        } else {
            r->filled += static_cast<int32_t>(got);
            r->offset += got;
        }
    }
    const unsigned char* u = reinterpret_cast<const unsigned char*>(r->buffer);
    if (first_read && r->filled >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) r->start = 3;
}

static void give(LineReader* r, LinePiece* out, char* text, int32_t length, bool lone_cr, bool ends_line) {
    *out = LinePiece{TextLine{text, length, lone_cr}, !r->in_long_line && ends_line, ends_line};
    r->in_long_line = !ends_line;
}

bool next_line_piece(LineReader* r, LinePiece* out) {
    for (;;) {
        if (r->failed) return false;
        char* begin = r->buffer + r->start;
        int32_t available = r->filled - r->start;
        char* lf = static_cast<char*>(memchr(begin, '\n', static_cast<size_t>(available)));
        if (lf != nullptr) {
            int32_t length = static_cast<int32_t>(lf - begin);
            *lf = 0;
            r->start += length + 1;
            if (length > 0 && begin[length - 1] == '\r') begin[--length] = 0;
            give(r, out, begin, length, false, true);
            return true;
        }
        if (!r->at_end && (r->start > 0 || r->filled < r->chunk_bytes)) {
            refill(r);
            continue;
        }
        if (r->at_end) {
            if (r->failed || available == 0) return false;
            // The last line, without LF.
            bool lone_cr = available > 0 && begin[available - 1] == '\r';
            int32_t length = lone_cr ? available - 1 : available;
            begin[length] = 0;
            r->start = r->filled;
            give(r, out, begin, length, lone_cr, true);
            return true;
        }
        // A full buffer without LF. Its last two bytes stay for the next
        // piece: a CR there may be the CR of a CR LF end, and the line's last
        // piece then still holds the line's last byte.
        int32_t length = available - LONG_LINE_HELD_BYTES;
        r->start += length;
        give(r, out, begin, length, false, false);
        return true;
    }
}

bool close_line_reader(LineReader* r) {
    bool ok = !r->failed;
    if (r->file != nullptr && r->owns_file) platform_file_close(r->file);
    free(r->buffer);
    *r = LineReader{};
    return ok;
}

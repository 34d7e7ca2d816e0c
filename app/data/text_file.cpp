// Whole-file reads, byte-exact line iteration and the two ways a data file
// changes: an appended line, or a complete new file moved over the old one.
// Every write path forces its data to the disk before it reports success, so
// a power cut leaves either the old or the new bytes.
#include "data/text_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shared/program_names.h"
#include "text/text_format.h"

struct OutputFile {
    PlatformFile* file;
    bool failed;           // sticky: any failed write spoils the whole file
    int64_t start_length;  // an append's length before it, to cut back to; -1 for none
    int32_t used;
    char buffer[16384];
};

void data_file_path(char16_t* out, const char16_t* dir, const char16_t* name) {
    format_text(out, DATA_PATH_CAPACITY, u"%ls\\%ls", dir, name);
}

bool read_whole_file(const char16_t* path, FileText* out) {
    *out = FileText{nullptr, 0};
    PlatformFile* file = platform_file_open(path, FILE_OPEN_READ);
    if (file == nullptr) return false;
    bool ok = false;
    int64_t size = platform_file_size(file);
    // Lengths are 32-bit throughout; a file of 2 GiB or more reads as absent.
    char* bytes = size >= 0 && size < (int64_t{1} << 31) ? static_cast<char*>(malloc(size + 1)) : nullptr;
    if (bytes != nullptr) {
        int64_t done = 0;
        bool read_failed = false;
        while (done < size) {
            int64_t got = platform_file_read_at(file, done, bytes + done, size - done);
            // A failed read is not the end: the bytes after it are not known,
            // and a caller that rewrites the file would drop them.
            if (got < 0) read_failed = true;
            if (got <= 0) break;
            done += got;
        }
        if (read_failed) {
            free(bytes);
        } else {
            bytes[done] = 0;  // a file that shrank meanwhile ends where its bytes end
            *out = FileText{bytes, static_cast<int32_t>(done)};
            ok = true;
        }
    }
    platform_file_close(file);
    return ok;
}

void free_file_text(FileText* text) {
    free(text->bytes);
    *text = FileText{nullptr, 0};
}

char* skip_utf8_bom(char* text) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(text);
    return u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF ? text + 3 : text;
}

LineCursor line_cursor_of(FileText* text) {
    char* end = text->bytes + text->length;
    char* start = skip_utf8_bom(text->bytes);  // safe on short texts: the terminator never matches
    return LineCursor{start, end};
}

bool next_line(LineCursor* cursor, TextLine* line) {
    if (cursor->next >= cursor->end) return false;
    char* start = cursor->next;
    char* lf = static_cast<char*>(memchr(start, '\n', cursor->end - start));
    int32_t length;
    if (lf != nullptr) {
        *lf = 0;
        length = static_cast<int32_t>(lf - start);
        cursor->next = lf + 1;
    } else {
        length = static_cast<int32_t>(cursor->end - start);
        cursor->next = cursor->end;
    }
    bool dropped_cr = length > 0 && start[length - 1] == '\r';
    if (dropped_cr) start[--length] = 0;
    *line = TextLine{start, length, dropped_cr && lf == nullptr};
    return true;
}

static OutputFile* output_of(PlatformFile* file) {
    if (file == nullptr) return nullptr;
    OutputFile* out = static_cast<OutputFile*>(malloc(sizeof(OutputFile)));
    if (out == nullptr) {
        platform_file_close(file);
        return nullptr;
    }
    out->file = file;
    out->failed = false;
    out->start_length = -1;
    out->used = 0;
    return out;
}

static void flush_buffer(OutputFile* out) {
    if (out->used > 0 && !out->failed && !platform_file_write(out->file, out->buffer, out->used)) out->failed = true;
    out->used = 0;
}

// Empties the buffer, forces the data to the disk, closes and frees `out`.
// Returns whether all of it succeeded.
static bool finish_output(OutputFile* out) {
    flush_buffer(out);
    bool ok = !out->failed && platform_file_flush(out->file);
    ok = platform_file_close(out->file) && ok;
    free(out);
    return ok;
}

void output_write(OutputFile* out, const char* bytes, int32_t count) {
    if (count > static_cast<int32_t>(sizeof out->buffer) - out->used) {
        flush_buffer(out);
        if (count > static_cast<int32_t>(sizeof out->buffer)) {
            if (!out->failed && !platform_file_write(out->file, bytes, count)) out->failed = true;
            return;
        }
    }
    memcpy(out->buffer + out->used, bytes, count);
    out->used += count;
}

void output_printf(OutputFile* out, const char* pattern, ...) {
    char text[256];
    va_list args;
    va_start(args, pattern);
    int n = format_bytes_list(text, sizeof text, pattern, args);
    va_end(args);
    if (n < 0) {
        out->failed = true;
    } else if (n < static_cast<int>(sizeof text)) {
        output_write(out, text, n);
    } else {
        char* big = static_cast<char*>(malloc(n + 1));
        if (big == nullptr) {
            out->failed = true;
            return;
        }
        va_start(args, pattern);
        format_bytes_list(big, static_cast<size_t>(n) + 1, pattern, args);
        va_end(args);
        output_write(out, big, n);
        free(big);
    }
}

void output_line(OutputFile* out, const TextLine* line) {
    // A text that ends in CR (read from "...\r\r\n") needs a CR LF end, or the
    // next read would take its own CR for the line end.
    bool cr_end = line->had_lone_cr || (line->length > 0 && line->text[line->length - 1] == '\r');
    output_write(out, line->text, line->length);
    output_write(out, cr_end ? "\r\n" : "\n", cr_end ? 2 : 1);
}

void ensure_file_with_header(const char16_t* dir, const char16_t* name, const char* header) {
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, name);
    PlatformFile* file = platform_file_open(path, FILE_OPEN_APPEND);
    if (file == nullptr) return;
    if (platform_file_size(file) == 0) {
        OutputFile* out = output_of(file);
        if (out != nullptr) {
            output_write(out, header, static_cast<int32_t>(strlen(header)));
            finish_output(out);
        }
        return;
    }
    platform_file_close(file);
}

OutputFile* open_append(const char16_t* dir, const char16_t* name) {
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, name);
    OutputFile* out = output_of(platform_file_open(path, FILE_OPEN_APPEND));
    if (out == nullptr) return nullptr;
    int64_t size = platform_file_size(out->file);
    out->start_length = size;
    char last = 0;
    // A file cut short (a crash mid-append, an edit) may not end in LF; the
    // new line must not be glued to it. When unsure, an empty line is harmless.
    if (size != 0 && !(size > 0 && platform_file_read_at(out->file, size - 1, &last, 1) == 1 && last == '\n'))
        output_write(out, "\n", 1);
    return out;
}

PlatformFile* append_target(OutputFile* out) { return out->file; }

int64_t append_start_length(const OutputFile* out) { return out->start_length; }

void discard_append(OutputFile* out) {
    platform_file_close(out->file);
    free(out);
}

FileError close_append(OutputFile* out, bool* out_may_stay) {
    flush_buffer(out);
    bool ok = !out->failed && platform_file_flush(out->file);
    FileError error = ok ? FILE_ERROR_NONE : platform_last_file_error();
    bool may_stay = false;
    if (!ok) {
        may_stay = !(out->start_length >= 0 && platform_file_truncate(out->file, out->start_length));
        // Cut back, the file keeps no part of a row; a failed flush of the
        // cut changes nothing that matters, the old bytes were durable.
        if (!may_stay) (void)platform_file_flush(out->file);
    }
    bool closed = platform_file_close(out->file);
    if (!closed && ok) {
        error = platform_last_file_error();
        may_stay = true;
    }
    free(out);
    if (error == FILE_ERROR_NONE && !(ok && closed)) error = FILE_ERROR_OTHER;
    if (out_may_stay != nullptr) *out_may_stay = may_stay;
    return error;
}

OutputFile* open_replacement(const char16_t* dir, const char16_t* name, char16_t* tmp_path, char16_t* final_path) {
    data_file_path(final_path, dir, name);
    format_text(tmp_path, TEMP_PATH_CAPACITY, REWRITE_PATH_FORMAT, final_path);
    return output_of(platform_file_open(tmp_path, FILE_OPEN_WRITE));
}

// A virus scanner or the search indexer holds a file for moments only: the
// move is tried again over about half a second before it counts as failed.
static const int32_t MOVE_TRIES = 6;
static const int32_t MOVE_RETRY_MS = 100;

static bool move_with_retries(const char16_t* tmp_path, const char16_t* final_path) {
    for (int32_t attempt = 1;; attempt++) {
        if (platform_file_move_replace(tmp_path, final_path)) return true;
        if (attempt == MOVE_TRIES || platform_last_file_error() != FILE_ERROR_IN_USE) return false;
        platform_sleep_ms(MOVE_RETRY_MS);
    }
}

bool commit_replacement(OutputFile* out, const char16_t* tmp_path, const char16_t* final_path) {
    if (finish_output(out) && move_with_retries(tmp_path, final_path)) return true;
    // Never leave a partial or unmoved copy beside the data file.
    platform_file_delete(tmp_path);
    return false;
}

void discard_replacement(OutputFile* out, const char16_t* tmp_path) {
    platform_file_close(out->file);
    free(out);
    platform_file_delete(tmp_path);
}

// The file machinery shared by the data files: paths in the data
// folder, whole-file reads, line iteration that keeps every byte, creation
// with a header, appends that always start on a new line, and the safe
// rewrite through "<name>.tmp" that replaces the old file in one move.
// Files are UTF-8 written in binary with LF line ends and no byte order mark.
#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/platform.h"
#include "text/text_format.h"

constexpr int32_t DATA_DIR_CAPACITY = 260;   // the data folder path, at most 259 units
constexpr int32_t DATA_PATH_CAPACITY = 276;  // "%ls\%ls" of the folder and a file name
constexpr int32_t TEMP_PATH_CAPACITY = 284;  // "%ls.tmp" of a data-file path

// Forms "<dir>\<name>" into `out` (DATA_PATH_CAPACITY units).
void data_file_path(char16_t* out, const char16_t* dir, const char16_t* name);

// A whole file in one heap block followed by a NUL byte. The bytes may hold
// NULs themselves; `length` is the true length. The caller frees `bytes`
// with free_file_text.
struct FileText {
    char* bytes;
    int32_t length;
};
// Returns false (and an empty FileText) when the file cannot be opened, a
// read fails, it is 2 GiB or larger, or memory runs out. An empty file is
// success, and so is a file that shrank while it was read.
[[nodiscard]] bool read_whole_file(const char16_t* path, FileText* out);
void free_file_text(FileText* text);

// The position just after a leading EF BB BF, else the start of the text.
char* skip_utf8_bom(char* text);

// A cursor over a FileText. `end` points at the terminating NUL.
struct LineCursor {
    char* next;
    char* end;
};
LineCursor line_cursor_of(FileText* text);  // starts after a byte order mark
// One line inside the buffer: its LF (and the CR of a CR LF end) replaced by
// a NUL. `length` counts the bytes before that NUL; the line itself may hold
// NUL bytes. `had_lone_cr` is set when the line was the last one, had no LF
// and ended in a CR that was dropped: a rewrite writes that CR back.
struct TextLine {
    char* text;
    int32_t length;
    bool had_lone_cr;
};
// The next line, or false at the end. Empty lines come back empty; a last
// line without LF is returned; a final LF gives no extra empty line; a CR
// that is not the last byte of its line stays in it.
bool next_line(LineCursor* cursor, TextLine* line);

// Creates `<dir>\<name>` with `header` when it is missing or empty; a file
// with content is left as it is. Failures do nothing.
void ensure_file_with_header(const char16_t* dir, const char16_t* name, const char* header);

// An open output file with a write buffer and a sticky error flag, so a
// writer writes all its lines and checks once at the end.
struct OutputFile;
void output_write(OutputFile* file, const char* bytes, int32_t count);
// Formats into the file with format_bytes (text/text_format.h).
void output_printf(OutputFile* file, const char* pattern, ...) TEXT_FORMAT_CHECK(2, 3);
// Writes `line` back so that it reads again as the same line: its bytes and
// an LF, or CR LF when the text ends in CR or a lone final CR was dropped.
void output_line(OutputFile* file, const TextLine* line);

// Opens `<dir>\<name>` for appending (creating it) and, when the file does
// not end in LF, first writes one, so that an appended line never joins a
// damaged last line. Returns none when the file cannot be opened.
OutputFile* open_append(const char16_t* dir, const char16_t* name);
// The open file of an append and the length it had when open_append opened
// it: what was there before this append's bytes.
PlatformFile* append_target(OutputFile* file);
int64_t append_start_length(const OutputFile* file);
// Writes what is buffered, forces it to the disk and closes. Returns
// FILE_ERROR_NONE when every write, the flush and the close succeeded. When
// a write or the flush failed, the file is first cut back to the length it
// had when opened, so no part of the new bytes stays. `*out_may_stay` (may
// be none) is set on a failure that may have left new bytes in the file: the
// cut back failed, or the close failed after the bytes were on the disk.
[[nodiscard]] FileError close_append(OutputFile* file, bool* out_may_stay);
// Closes without writing what is buffered: the file keeps its bytes.
void discard_append(OutputFile* file);

// Forms `final_path` ("<dir>\<name>", DATA_PATH_CAPACITY) and `tmp_path`
// (final_path + ".tmp", TEMP_PATH_CAPACITY) and opens tmp_path, created or
// truncated. Returns none when it cannot be opened.
OutputFile* open_replacement(const char16_t* dir, const char16_t* name, char16_t* tmp_path, char16_t* final_path);
// Writes what is buffered, forces it to the disk, closes and moves tmp_path
// onto final_path; a move that meets a sharing violation is tried again for
// about half a second. On any failure (a write, the flush, the close or the
// move) the temporary file is deleted and the data file keeps its old bytes.
// Returns whether the data file now holds the new contents; when not,
// platform_last_file_error() tells why.
[[nodiscard]] bool commit_replacement(OutputFile* file, const char16_t* tmp_path, const char16_t* final_path);
// Closes the file and deletes tmp_path: the writer decided to change nothing.
void discard_replacement(OutputFile* file, const char16_t* tmp_path);

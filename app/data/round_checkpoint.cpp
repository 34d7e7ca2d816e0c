// The checkpoint file: a header and one row,
// "start,taken,seconds,project_id,length_seconds", timestamps as in rounds.csv.
#include "data/round_checkpoint.h"

#include "data/csv.h"
#include "data/text_file.h"
#include "shared/program_names.h"

// Turns a checkpoint into a header and one row per slot file, and back again. Saving goes through
// a temporary file that then replaces the old one. Loading never compares the header: it fails to
// parse as a row, like any damaged line, and the scan moves on.
static const char CHECKPOINT_HEADER[] = "start,taken,seconds,project_id,length_seconds\n";
static const int32_t CHECKPOINT_ROW_BYTES = 128;

bool save_round_checkpoint(const char16_t* dir, int32_t slot, const RoundCheckpoint* checkpoint) {
    if (dir[0] == 0) return true;
    char16_t tmp_path[TEMP_PATH_CAPACITY];
    char16_t final_path[DATA_PATH_CAPACITY];
    // `slot` indexes the name table directly, so it must lie in 0 .. CHECKPOINT_SLOTS-1.
    OutputFile* file = open_replacement(dir, ROUND_CHECKPOINT_FILE_NAMES[slot], tmp_path, final_path);
    if (file == nullptr) return false;
    char start[TIMESTAMP_BUFFER_BYTES];
    char taken[TIMESTAMP_BUFFER_BYTES];
    format_timestamp(start, checkpoint->start);
    format_timestamp(taken, checkpoint->taken);
    output_write(file, CHECKPOINT_HEADER, static_cast<int32_t>(sizeof CHECKPOINT_HEADER - 1));
    output_printf(file, "%s,%s,%d,%d,%d\n", start, taken, static_cast<int>(checkpoint->seconds),
                  static_cast<int>(checkpoint->project_id), static_cast<int>(checkpoint->length_seconds));
    return commit_replacement(file, tmp_path, final_path);
}

static bool parse_checkpoint_row(const char* line, int32_t length, RoundCheckpoint* out) {
    char row[CHECKPOINT_ROW_BYTES];
    char* fields[6];
    // Room for six fields lets a row with one too many be told from a row of five.
    if (split_csv_line(line, length, row, CHECKPOINT_ROW_BYTES, fields, 6) != 5) return false;
    // Fields go straight into `out`, so a row refused late, say for a length of 0, has already
    // overwritten the earlier members; use `out` only after true.
    return parse_timestamp(fields[0], &out->start) && parse_timestamp(fields[1], &out->taken) &&
           parse_int(fields[2], &out->seconds) && out->seconds >= 0 && parse_int(fields[3], &out->project_id) &&
           out->project_id >= 0 && parse_int(fields[4], &out->length_seconds) && out->length_seconds >= 1;
}

bool parse_round_checkpoint(FileText* text, RoundCheckpoint* out) {
    LineCursor cursor = line_cursor_of(text);
    TextLine line;
    bool found = false;
    while (!found && next_line(&cursor, &line)) found = parse_checkpoint_row(line.text, line.length, out);
    return found;
}

bool load_round_checkpoint(const char16_t* dir, int32_t slot, RoundCheckpoint* out) {
    if (dir[0] == 0) return false;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, ROUND_CHECKPOINT_FILE_NAMES[slot]);
    FileText text;
    if (!read_whole_file(path, &text)) return false;
    bool found = parse_round_checkpoint(&text, out);
    // `out` holds only numbers, nothing that points into the text, so it outlives this.
    free_file_text(&text);
    return found;
}

bool remove_round_checkpoint(const char16_t* dir, int32_t slot) {
    if (dir[0] == 0) return true;
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, ROUND_CHECKPOINT_FILE_NAMES[slot]);
    // A delete that fails still counts as success when the file is not there, so removing twice is
    // harmless.
    return platform_file_delete(path) || platform_file_absent(path);
}

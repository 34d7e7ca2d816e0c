// The record of the jump list written last, kept as the current user's
// registry value of shared/program_names.h (never in the data folder: it is
// no Round and no setting). The app compares it before it writes the list,
// so an unchanged list is not written again; the setup's uninstall reads
// which program wrote it. Its first line is that program's path.
#pragma once
#include <cstdint>

#include "shared/program_names.h"

// The longest record, terminator included.
constexpr int32_t JUMP_LIST_RECORD_CAPACITY = 4096;

// Reads the record into `out` (`capacity` units); false, with `out` empty,
// when there is none or it does not fit.
bool read_jump_list_record(char16_t* out, int32_t capacity);

// Replaces the record with `record`; false when it could not be written, in
// which case the list is written again at the next start.
bool write_jump_list_record(const char16_t* record);

// Removes the record; true when it is gone, also when there was none.
bool remove_jump_list_record();

// Whether `record`'s first line names the program at `exe_path`, compared
// as the file system compares names. False for an empty record.
bool jump_list_record_names(const char16_t* record, const char16_t* exe_path);

// Injected failures of file operations, so tests can prove that a failed
// read, write, flush, close, create or move never damages a data file. Both
// platform implementations consult these before the real call; nothing but
// tests ever arms one, so in the app every check is a load of a zero.
#pragma once
#include <cstdint>

#include "platform/platform.h"

enum FileFault {
    FAULT_OPEN_WRITE = 0,     // opening with FILE_OPEN_WRITE fails
    FAULT_WRITE = 1,          // platform_file_write fails
    FAULT_FLUSH = 2,          // platform_file_flush fails
    FAULT_CLOSE = 3,          // platform_file_close reports an error (the file is still closed)
    FAULT_MOVE = 4,           // a move (platform_file_move_replace, _move_new) fails, leaving both files
    FAULT_OPEN_APPEND = 5,    // opening with FILE_OPEN_APPEND fails
    FAULT_PARTIAL_WRITE = 6,  // platform_file_write writes the first half of its bytes, then fails
    FAULT_TRUNCATE = 7,       // platform_file_truncate fails, leaving the length
    FAULT_DELETE = 8,         // platform_file_delete fails, leaving the file
    FAULT_READ = 9,           // platform_file_read_at fails
    FAULT_KIND_COUNT = 10,
};

// Arms `fault` so that the call after `calls_to_pass` successful calls of
// that kind fails once, as FILE_ERROR_OTHER.
void arm_file_fault(FileFault fault, int32_t calls_to_pass);
// The same, but `failures` calls in a row fail (-1: every call until
// cleared), each reporting `error`.
void arm_file_fault_as(FileFault fault, int32_t calls_to_pass, int32_t failures, FileError error);
void clear_file_faults();
// For the platform implementations: the error this call must fail with, or
// FILE_ERROR_NONE when it goes ahead.
FileError take_file_fault(FileFault fault);

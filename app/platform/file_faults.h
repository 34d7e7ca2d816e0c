// Injected failures of file operations, so tests can prove that a failed
// write, flush, close, create or move never damages a data file. Both
// platform implementations consult these before the real call; nothing but
// tests ever arms one, so in the app every check is a load of a zero.
#pragma once
#include <cstdint>

enum FileFault {
    FAULT_OPEN_WRITE = 0,  // opening with FILE_OPEN_WRITE fails
    FAULT_WRITE = 1,       // platform_file_write fails
    FAULT_FLUSH = 2,       // platform_file_flush fails
    FAULT_CLOSE = 3,       // platform_file_close reports an error (the file is still closed)
    FAULT_MOVE = 4,        // platform_file_move_replace fails, leaving both files
    FAULT_KIND_COUNT = 5,
};

// Arms `fault` so that the call after `calls_to_pass` successful calls of
// that kind fails once.
void arm_file_fault(FileFault fault, int32_t calls_to_pass);
void clear_file_faults();
// For the platform implementations: true when this call must fail.
bool take_file_fault(FileFault fault);

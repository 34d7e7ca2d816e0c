// Injected failures of file operations. One slot per kind; an armed slot
// lets its first `calls_to_pass` calls through and fails the next
// `failures` ones, then disarms itself.
#include "platform/file_faults.h"

struct FaultSlot {
    int32_t calls_to_pass;
    int32_t failures;  // 0 when disarmed, -1 for no end
    FileError error;
};

static FaultSlot g_fault_slots[FAULT_KIND_COUNT];

static bool is_fault_kind(FileFault fault) { return fault >= 0 && fault < FAULT_KIND_COUNT; }

void arm_file_fault(FileFault fault, int32_t calls_to_pass) {
    arm_file_fault_as(fault, calls_to_pass, 1, FILE_ERROR_OTHER);
}

void arm_file_fault_as(FileFault fault, int32_t calls_to_pass, int32_t failures, FileError error) {
    if (!is_fault_kind(fault)) return;
    g_fault_slots[fault].calls_to_pass = calls_to_pass < 0 ? 0 : calls_to_pass;
    g_fault_slots[fault].failures = failures < -1 ? -1 : failures;
    g_fault_slots[fault].error = error == FILE_ERROR_NONE ? FILE_ERROR_OTHER : error;
}

void clear_file_faults() {
    for (FaultSlot& slot : g_fault_slots) slot = FaultSlot{0, 0, FILE_ERROR_NONE};
}

FileError take_file_fault(FileFault fault) {
    if (!is_fault_kind(fault)) return FILE_ERROR_NONE;
    FaultSlot& slot = g_fault_slots[fault];
    if (slot.failures == 0) return FILE_ERROR_NONE;
    if (slot.calls_to_pass > 0) {
        slot.calls_to_pass -= 1;
        return FILE_ERROR_NONE;
    }
    if (slot.failures > 0) slot.failures -= 1;
    return slot.error;
}

// Injected failures of file operations. One slot per kind; an armed slot
// lets its first `calls_to_pass` calls through and fails the next one, then
// disarms itself.
#include "platform/file_faults.h"

struct FaultSlot {
    bool armed;
    int32_t calls_to_pass;
};

static FaultSlot g_fault_slots[FAULT_KIND_COUNT];

static bool is_fault_kind(FileFault fault) {
    return fault >= 0 && fault < FAULT_KIND_COUNT;
}

void arm_file_fault(FileFault fault, int32_t calls_to_pass) {
    if (!is_fault_kind(fault)) return;
    g_fault_slots[fault].armed = true;
    g_fault_slots[fault].calls_to_pass = calls_to_pass < 0 ? 0 : calls_to_pass;
}

void clear_file_faults() {
    for (FaultSlot& slot : g_fault_slots) slot = FaultSlot{false, 0};
}

bool take_file_fault(FileFault fault) {
    if (!is_fault_kind(fault)) return false;
    FaultSlot& slot = g_fault_slots[fault];
    if (!slot.armed) return false;
    if (slot.calls_to_pass > 0) {
        slot.calls_to_pass -= 1;
        return false;
    }
    slot.armed = false;
    return true;
}

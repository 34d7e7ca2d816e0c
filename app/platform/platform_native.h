// Controls of the native platform implementation, for tests: they set what
// the clocks, the key state and the registry report. Files are the real
// files of the Linux machine, with backslashes in paths taken as folder
// separators as on Windows (see file_faults.h for injected failures).
#pragma once
#include <cstdint>

#include "platform/platform.h"

void native_set_tick_ms(uint64_t tick_ms);
void native_set_local_time(LocalTimeFields fields);
// `available` false makes platform_last_input_tick fail.
void native_set_last_input_tick(uint32_t tick, bool available);
void native_set_modifier_keys(ModifierKeys keys);

// The fake registry: values set here are what the platform_registry_* calls
// find. A value has one type; setting it again replaces it.
void native_registry_clear();
void native_registry_set_string(const char16_t* subkey, const char16_t* name, const char16_t* value);
void native_registry_set_binary(const char16_t* subkey, const char16_t* name, const uint8_t* bytes, int32_t count);
void native_registry_set_dword(const char16_t* subkey, const char16_t* name, uint32_t value);

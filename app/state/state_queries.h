// Questions about the state record that both the handlers and painting
// ask: how much of the Round is counted, whether one is in progress, and
// whether an option may change now. Pure reads of the record.
#pragma once
#include <cstdint>

#include "state/app_state.h"

// Time counted in the Round at `sample`: the running stretch plus the
// completed ones, the length once finished, 0 when idle; always within
// 0..round_length_ms.
int64_t counted_now_ms(const AppState* app, ClockSample sample);

// A Round is running or paused.
bool round_in_progress(const AppState* app);

// Whether `row` may change now: "Round length" only while no Round is
// running or paused, "Idle after" only while "Pause when idle" is on, the
// others always. False for a row outside 0..5.
bool is_option_enabled(const AppState* app, int32_t row);

// Why a data file could not be written (a FileError), in plain words: "it's
// open in another program", "the disk is full", "the data folder can't be
// written".
const char16_t* file_error_text(int32_t reason);
// The same for rounds.csv: "rounds.csv is open in another program", ...
const char16_t* pending_reason_text(int32_t reason);

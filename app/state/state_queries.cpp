/*
 * Answers are computed from the record and the caller's clock sample alone, without reading a
 * clock, so equal inputs give equal results. The option check builds on the Round check, and the
 * rounds.csv wording falls back on the general file error wording.
 */
#include "state/state_queries.h"

#include "data/option_table.h"

int64_t counted_now_ms(const AppState* app, ClockSample sample) {
    int64_t counted;
    switch (app->round_state) {
    case ROUND_RUNNING: counted = sample.tick_ms - app->stretch_tick_ms + app->counted_ms; break;
    case ROUND_FINISHED: counted = app->round_length_ms; break;
    case ROUND_PAUSED: counted = app->counted_ms; break;
    default: counted = 0; break;
    }
    // A running Round can be sampled past its length: with 1000 ms of length, 900 counted and a
    // stretch of 300, the 1200 becomes 1000.
    if (counted > app->round_length_ms) counted = app->round_length_ms;
    if (counted < 0) counted = 0;
    return counted;
}

bool round_in_progress(const AppState* app) {
    return app->round_state == ROUND_RUNNING || app->round_state == ROUND_PAUSED;
}

bool is_option_enabled(const AppState* app, int32_t row) {
    // Must come first, since row indexes option_table below.
    if (row < 0 || row >= OPTION_COUNT) return false;
    if (option_table[row].locked_while_running && round_in_progress(app)) return false;
    if (row == OPT_IDLE_MINUTES && !app->settings.option_values[OPT_IDLE]) return false;
    return true;
}

const char16_t* file_error_text(int32_t reason) {
    switch (reason) {
    case FILE_ERROR_IN_USE: return u"it's open in another program";
    case FILE_ERROR_DISK_FULL: return u"the disk is full";
    default: return u"the data folder can't be written";
    }
}

const char16_t* pending_reason_text(int32_t reason) {
    return reason == FILE_ERROR_IN_USE ? u"rounds.csv is open in another program" : file_error_text(reason);
}

// settings.ini: the preferences and the little remembered state, one
// "key=value" line each. The "Start with Windows" state lives in the
// registry (startup_entry.h) and is never stored in the file.
#pragma once
#include <cstdint>

#include "data/option_table.h"

struct Settings {
    int32_t option_values[OPTION_COUNT];
    int32_t project;       // selected project as saved; 0 is No project
    int32_t has_position;  // 0/1: x and y below are known
    int32_t x;             // left of the window's normal position, screen pixels
    int32_t y;
    int32_t countup;          // 0/1: the dial shows elapsed time
    float scale;              // UI scale 1.0..2.0
    int32_t history_view;     // HistoryView
    int32_t history_project;  // HISTORY_ALL_PROJECTS or the project the History tab shows
};

// Resets `settings` to the defaults, then applies every valid line of
// settings.ini in `dir` (none when `dir` is empty or the file is unreadable).
void load_settings(Settings* settings, const char16_t* dir);
// Stores `current_project_id` in `settings->project` and rewrites
// settings.ini in `dir` by the safe rewrite. True when written or when
// `dir` is empty; false when the file could not be replaced, the old one
// then staying whole.
[[nodiscard]] bool save_settings(Settings* settings, const char16_t* dir, int32_t current_project_id);

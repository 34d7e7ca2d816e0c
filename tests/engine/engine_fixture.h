// A fresh AppState as start-up leaves it, and a synthetic clock: tick and
// wall time advance together from 2024-05-01 10:00:00, so a test names a
// moment as milliseconds after that.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/projects_table.h"
#include "data/settings_file.h"
#include "data/stats_model.h"
#include "state/app_state.h"
#include "support/test_files.h"
#include "text/wide_text.h"

constexpr int64_t BASE_TICK_MS = 7340000;       // arbitrary: the engine must not rely on tick 0
constexpr LocalSeconds BASE_WALL = 1714557600;  // 2024-05-01T10:00:00

// The moment `ms` after the base, with `idle_ms` since the last input.
inline ClockSample at_ms(int64_t ms, int64_t idle_ms = 0) {
    int64_t seconds = ms >= 0 ? ms / 1000 : -((999 - ms) / 1000);
    return {BASE_TICK_MS + ms, BASE_WALL + seconds, idle_ms};
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = (AppState*)calloc(1, sizeof(AppState));
        ASSERT_NE(app, nullptr);
        load_settings(&app->settings, u"");  // the defaults
        app->round_length_ms = 1800000;
        app->window_visible = 1;
        app->list_hover = -1;
        app->stats.pending = &app->pending;
        app->history.pending = &app->pending;
        app->stats.summary = &app->rounds_summary;
        app->history.summary = &app->rounds_summary;
        app->history.project_id = HISTORY_ALL_PROJECTS;
        app->history_hover = -1;
        text_copy(app->title, TITLE_CAPACITY, u"Quorimo");
    }
    void TearDown() override {
        free_stats(&app->stats);
        free_projects(&app->projects);
        free_pending_rounds(&app->pending);
        free_rounds_summary(&app->rounds_summary);
        free(app);
    }
    // Rounds and settings go to a fresh folder of this test.
    void use_data_folder() {
        ASSERT_FALSE(folder.path.empty());
        text_copy(app->projects.dir, DATA_DIR_CAPACITY, folder.path16().c_str());
    }
    void add_project(int32_t id, const char16_t* name, int32_t deleted = 0) {
        Project* project = append_project(&app->projects);
        ASSERT_NE(project, nullptr);
        project->id = id;
        project->deleted = deleted;
        text_copy(project->name, PROJECT_NAME_CAPACITY, name);
    }
    std::string rounds_csv() const {
        FileBytes file = read_file_bytes(folder.file("rounds.csv"));
        return file.found ? file.bytes : std::string();
    }
    void set_option(int32_t row, int32_t value) { app->settings.option_values[row] = value; }
    // The Stats table of a Custom range of the last four days, with the
    // Rounds of project `expanded` listed.
    void compute_custom_range_stats(int32_t expanded) {
        app->stats.period = PERIOD_CUSTOM;
        app->stats.range_from = day_number_of(BASE_WALL) - 3;
        app->stats.range_to = day_number_of(BASE_WALL);
        reset_stats(&app->stats, &app->projects, day_number_of(BASE_WALL));
        set_expanded(&app->stats, expanded, true);
        compute_stats(&app->stats, &app->projects, day_number_of(BASE_WALL));
    }

    AppState* app = nullptr;
    TempFolder folder;
};

inline std::u16string text16(const char16_t* text) { return std::u16string(text); }

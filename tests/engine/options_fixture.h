// The engine fixture with a data folder and a layout, for the tests of
// option changes, drags and shortcut capture, which must prove when
// settings.ini is written and what it then holds.
#pragma once
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/engine_fixture.h"
#include "layout/layout.h"

class OptionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        use_data_folder();
        compute_layout(&app->layout, 96, 1.0f);
        app->tab = TAB_OPTIONS;
    }
    // The file's bytes, or "(none)" when it was not written.
    std::string settings_ini() const {
        FileBytes file = read_file_bytes(folder.file("settings.ini"));
        return file.found ? file.bytes : std::string("(none)");
    }
    bool settings_written() const { return read_file_bytes(folder.file("settings.ini")).found; }
    void forget_settings_file() {
        std::error_code error;
        std::filesystem::remove(folder.file("settings.ini"), error);
    }
    // The value of `row` as a fresh load of the written file finds it.
    int32_t saved_option(int32_t row) const {
        Settings saved;
        load_settings(&saved, app->projects.dir);
        return saved.option_values[row];
    }
};

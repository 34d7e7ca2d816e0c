// settings.ini from arbitrary bytes. Whatever the file holds, every loaded
// value lies in its allowed range: the option rows within their min..max,
// the "Start with Windows" row at its default (it never comes from the
// file), a shortcut of 0 or a valid one, a scale in 1..2, flags of 0 or 1.
// Saving what was loaded and loading it again gives the same values (the
// scale rounded to the three decimals it is written with) and leaves only
// settings.ini in the folder.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "data/option_table.h"
#include "data/settings_file.h"
#include "fuzz_support.h"

static void check_ranges(const Settings& s) {
    for (int32_t row = 0; row < OPTION_COUNT; row++) {
        const OptionDef& option = option_table[row];
        if (option.key == nullptr) {
            FUZZ_CHECK(s.option_values[row] == option.default_value);
        } else {
            FUZZ_CHECK(s.option_values[row] >= option.min && s.option_values[row] <= option.max);
        }
    }
    int32_t shortcut = s.option_values[OPT_REMIND_KEY];
    FUZZ_CHECK(shortcut == 0 || is_valid_shortcut(shortcut));
    FUZZ_CHECK(s.scale >= 1.0f && s.scale <= 2.0f);  // false for a NaN too
    FUZZ_CHECK(s.project >= 0);
    FUZZ_CHECK(s.countup == 0 || s.countup == 1);
    FUZZ_CHECK(s.has_position == 0 || s.has_position == 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char16_t* dir = fuzz_folder()->path16;
    write_fuzz_file("settings.ini", data, size);
    Settings loaded;
    memset(&loaded, 0x5A, sizeof loaded);
    load_settings(&loaded, dir);
    check_ranges(loaded);

    FUZZ_CHECK(save_settings(&loaded, dir, loaded.project));
    Settings again;
    memset(&again, 0xA5, sizeof again);
    load_settings(&again, dir);
    for (int32_t row = 0; row < OPTION_COUNT; row++) FUZZ_CHECK(again.option_values[row] == loaded.option_values[row]);
    FUZZ_CHECK(again.project == loaded.project);
    FUZZ_CHECK(again.countup == loaded.countup);
    FUZZ_CHECK(again.has_position == loaded.has_position);
    if (loaded.has_position == 1) FUZZ_CHECK(again.x == loaded.x && again.y == loaded.y);
    char scale_text[16];
    snprintf(scale_text, sizeof scale_text, "%.3f", static_cast<double>(loaded.scale));
    FUZZ_CHECK(again.scale == static_cast<float>(strtod(scale_text, nullptr)));
    FUZZ_CHECK(fuzz_folder_names() == std::vector<std::string>{"settings.ini"});
    return 0;
}

// settings.ini: "key=value" lines, read leniently (each bad line is ignored
// alone, a later line for a key wins) and rewritten whole on every change.
// Keys compare exactly; values are not trimmed beyond what the integer and
// floating-point conversions themselves skip. "Start with Windows" is read
// from the registry, never from this file.
#include "data/settings_file.h"

#include <cmath>
#include <cstring>

#include "data/csv.h"
#include "data/history_model.h"
#include "data/text_file.h"
#include "platform/platform.h"
#include "shared/program_names.h"

static void set_defaults(Settings* settings) {
    for (int32_t row = 0; row < OPTION_COUNT; row++) settings->option_values[row] = option_table[row].default_value;
    settings->project = 0;
    settings->has_position = 0;
    settings->x = 0;
    settings->y = 0;
    settings->countup = 0;
    settings->scale = 1.0f;
    settings->history_view = HISTORY_WEEK;
    settings->history_project = HISTORY_ALL_PROJECTS;
}

// Which of "x" and "y" the file has set so far: the position counts only with both.
struct PositionSeen {
    bool x, y;
};

static void apply_line(Settings* settings, const char* key, const char* value, PositionSeen* seen) {
    if (strcmp(key, "scale") == 0) {
        const char* end;
        double scale = parse_decimal(value, &end);  // text after the number is ignored
        if (end != value && scale >= 1.0 && scale <= 2.0) settings->scale = static_cast<float>(scale);
        return;
    }
    int32_t number;
    if (!parse_int(value, &number)) return;
    for (int32_t row = 0; row < OPTION_COUNT; row++) {
        const OptionDef* option = &option_table[row];
        if (option->key != nullptr && strcmp(key, option->key) == 0 && number >= option->min && number <= option->max)
            settings->option_values[row] = number;
    }
    if (strcmp(key, "project") == 0) {
        if (number >= 0) settings->project = number;
    } else if (strcmp(key, "countup") == 0) {
        if (number == 0 || number == 1) settings->countup = number;
    } else if (strcmp(key, "history_view") == 0) {
        if (number >= 0 && number < HISTORY_VIEW_COUNT) settings->history_view = number;
    } else if (strcmp(key, "history_project") == 0) {
        if (number >= HISTORY_ALL_PROJECTS) settings->history_project = number;
    } else if (strcmp(key, "x") == 0) {
        settings->x = number;
        seen->x = true;
    } else if (strcmp(key, "y") == 0) {
        settings->y = number;
        seen->y = true;
    }
}

static void apply_file(Settings* settings, const char16_t* dir) {
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, dir, SETTINGS_FILE_NAME);
    FileText text;
    if (!read_whole_file(path, &text)) return;
    LineCursor cursor = line_cursor_of(&text);
    TextLine line;
    PositionSeen seen{false, false};
    while (next_line(&cursor, &line)) {
        // A NUL would end the key or the value early and make a damaged line count.
        if (memchr(line.text, 0, static_cast<size_t>(line.length)) != nullptr) continue;
        char* equals = strchr(line.text, '=');
        if (equals == nullptr) continue;
        *equals = 0;
        apply_line(settings, line.text, equals + 1, &seen);
    }
    free_file_text(&text);
    settings->has_position = seen.x && seen.y ? 1 : 0;
}

void load_settings(Settings* settings, const char16_t* dir) {
    set_defaults(settings);
    if (dir[0] != 0) apply_file(settings, dir);
    int32_t* shortcut = &settings->option_values[OPT_REMIND_KEY];
    if (*shortcut != 0 && !is_valid_shortcut(*shortcut)) *shortcut = SHORTCUT_DEFAULT;
}

bool save_settings(Settings* settings, const char16_t* dir, int32_t current_project_id) {
    settings->project = current_project_id;
    if (dir[0] == 0) return true;
    char16_t tmp_path[TEMP_PATH_CAPACITY];
    char16_t final_path[DATA_PATH_CAPACITY];
    OutputFile* file = open_replacement(dir, SETTINGS_FILE_NAME, tmp_path, final_path);
    if (file == nullptr) return false;
    for (int32_t row = 0; row < OPTION_COUNT; row++) {
        if (option_table[row].key != nullptr)
            output_printf(file, "%s=%d\n", option_table[row].key, static_cast<int>(settings->option_values[row]));
    }
    // Three decimals, rounded as printf's %.3f rounds: a float times 1000 is
    // exact in a double, so rounding that to the nearest integer, ties to
    // even, gives the same digits for the scale, which is never negative.
    long long thousandths = std::llrint(static_cast<double>(settings->scale) * 1000.0);
    output_printf(file, "project=%d\nscale=%lld.%03d\ncountup=%d\n", static_cast<int>(settings->project),
                  thousandths / 1000, static_cast<int>(thousandths % 1000), static_cast<int>(settings->countup));
    output_printf(file, "history_view=%d\nhistory_project=%d\n", static_cast<int>(settings->history_view),
                  static_cast<int>(settings->history_project));
    if (settings->has_position == 1)
        output_printf(file, "x=%d\ny=%d\n", static_cast<int>(settings->x), static_cast<int>(settings->y));
    return commit_replacement(file, tmp_path, final_path);
}

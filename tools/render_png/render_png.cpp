// Renders the software layer of the main window (render_frame_software: the
// shapes of a tab and of the overlays, no text) in a named state to PNG
// files, for people to look at and for a smoke test of every paint path.
//   render_png [--dpi N] [--scale S] OUT_DIR [STATE...]
// writes OUT_DIR/STATE.png for each STATE, or for every state when none is
// named, and then also OUT_DIR/tray-STATE-SIZE.png, the notification-area
// icon of each Round state at each small-icon size, and
// OUT_DIR/thumb-STATE-N-SIZE.png, thumbnail button N, over a light and a
// dark taskbar side by side; `render_png --list` prints the state names. Native builds only
// (libpng). Exit code 0 on success, 1 on a bad argument or a failed write.
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/projects_table.h"
#include "data/rounds_log.h"
#include "data/rounds_append.h"
#include "data/history_model.h"
#include "data/settings_file.h"
#include "data/stats_model.h"
#include "layout/layout.h"
#include "state/app_state.h"
#include "text/utf_convert.h"
#include "text/wide_text.h"
#include "ui/paint.h"
#include "ui/thumb_buttons.h"
#include "ui/tray_picture.h"
#include "ui/tray_view.h"

namespace {

// Every state is shown at this moment: 2024-05-01 10:00:00, tick 10 000 s.
constexpr int64_t SAMPLE_TICK_MS = 10000000;
constexpr int64_t ROUND_LENGTH_MS = 1800000;  // 30 minutes

struct RenderOptions {
    int32_t dpi;
    float scale;
};

// Static storage starts out all zero, which is what the first reset_app hands to free_stats and
// free_projects before any scene has filled them.
AppState app;                          // large; static like the app's own record
// Set by make_data_folder and read by log_round_on and reset_app, so the folder must be made
// before either is called.
char16_t data_dir[DATA_DIR_CAPACITY];  // rounds.csv for the Stats states

ClockSample sample_now() { return {SAMPLE_TICK_MS, local_seconds_from_calendar(2024, 5, 1, 10, 0, 0), 0}; }

void add_project(int32_t id, const char16_t* name) {
    Project* project = append_project(&app.projects);
    if (!project) return;
    project->id = id;
    project->deleted = 0;
    text_copy(project->name, PROJECT_NAME_CAPACITY, name);
}

// A Round of `minutes` that started on 2024-`month`-`day` at `hour`:`minute`.
void log_round_on(int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t minutes, int32_t project_id) {
    RoundRecord record;
    record.start = local_seconds_from_calendar(2024, month, day, hour, minute, 0);
    record.end = record.start + minutes * 60;
    record.seconds = minutes * 60;
    record.project_id = project_id;
    (void)append_new_round(data_dir, &record, nullptr);
}

// A Round of `minutes` that started on 2024-05-01 at `hour`:`minute`.
void log_round(int32_t hour, int32_t minute, int32_t minutes, int32_t project_id) {
    log_round_on(5, 1, hour, minute, minutes, project_id);
}

// The state every scene starts from: defaults, four projects (the first
// chosen), 30-minute Rounds, Timer tab, nothing open.
void reset_app(const RenderOptions* options) {
    // Both are freed before the memset, which would wipe the only record of what the scene before
    // had allocated.
    free_stats(&app.stats);
    free_projects(&app.projects);
    std::memset(&app, 0, sizeof app);
    load_settings(&app.settings, u"");
    compute_layout(&app.layout, options->dpi, options->scale);
    text_copy(app.projects.dir, DATA_DIR_CAPACITY, data_dir);
    app.round_length_ms = ROUND_LENGTH_MS;
    app.window_visible = 1;
    app.list_hover = -1;
    add_project(1, u"Writing");
    add_project(2, u"Deep work");
    add_project(3, u"Reading");
    add_project(4, u"Admin");
    app.current_project_id = 1;
    app.stats.period = PERIOD_ALL_TIME;
}

// Puts the Round at exactly counted_ms at the sample moment: the current stretch begins at that
// same moment and so adds nothing. With 1,080,000 ms counted, the Round began 1,080 s earlier, at
// 09:42:00.
void start_round(int64_t counted_ms, int32_t state) {
    ClockSample now = sample_now();
    app.round_state = state;
    app.counted_ms = counted_ms;
    app.stretch_tick_ms = now.tick_ms;
    app.stretch_wall = now.wall;
    app.round_start_wall = now.wall - counted_ms / 1000;
    app.paused_tick_ms = now.tick_ms;
}

void show_stats(bool expand) {
    app.tab = TAB_STATS;
    if (expand) set_expanded(&app.stats, 2, true);
    // Comes last, because it works from the period and range in app.stats; a scene that wants
    // others sets them before calling show_stats.
    compute_stats(&app.stats, &app.projects, day_number_of(sample_now().wall));
}

void scene_timer_idle() {}
// Six tenths of 1,800,000 ms is 1,080,000 ms: 18 minutes counted, 12 left.
void scene_timer_running() { start_round(ROUND_LENGTH_MS * 6 / 10, ROUND_RUNNING); }
void scene_timer_paused() { start_round(ROUND_LENGTH_MS * 6 / 10, ROUND_PAUSED); }
void scene_timer_finished() { start_round(ROUND_LENGTH_MS, ROUND_FINISHED); }
void scene_project_list() {
    app.list_open = 1;
    app.list_kind = LIST_PROJECT;
}
void scene_rename_rejected() {
    scene_project_list();
    app.edit_kind = EDIT_RENAME_PROJECT;
    app.rename_project_id = 2;
    app.edit_row = 2;
    app.edit_invalid = 1;
}
void scene_confirm_delete() {
    app.confirm_kind = CONFIRM_DELETE_PROJECT;
    app.delete_project_id = 2;
}
void scene_confirm_quit() {
    scene_timer_running();
    app.confirm_kind = CONFIRM_QUIT;
}
void scene_stats() { show_stats(false); }
void scene_stats_expanded() { show_stats(true); }
void scene_stats_unreadable_lines() {
    show_stats(false);
    // Set after show_stats, so that the count computed from rounds.csv cannot replace it.
    app.stats.unreadable_lines = 3;
}
void scene_stats_period_list() {
    show_stats(false);
    app.list_open = 1;
    app.list_kind = LIST_PERIOD;
}
void scene_stats_reassign_list() {
    show_stats(true);
    app.list_open = 1;
    // The kind is LIST_REASSIGN plus an offset, here 2, the same number as in reassign_row and
    // reassign_project_id below; project 2 is also the one show_stats expanded.
    app.list_kind = LIST_REASSIGN + 2;
    app.reassign_row = 2;
    app.reassign_project_id = 2;
}
void scene_stats_custom_edit() {
    app.stats.period = PERIOD_CUSTOM;
    // Seven days when both ends count: 2024-04-25 to 2024-05-01.
    app.stats.range_from = day_number_of(sample_now().wall) - 6;
    app.stats.range_to = day_number_of(sample_now().wall);
    show_stats(false);
    app.edit_kind = EDIT_RANGE_FROM;
}
// The History tab in `view` on the span holding 2024-`month`-`day`.
void show_history(int32_t view, int32_t month, int32_t day, int32_t project_id) {
    app.tab = TAB_HISTORY;
    app.history_hover = -1;
    app.history.view = view;
    app.history.project_id = project_id;
    // Follows the choice of view, since the day alone does not say whether its week, month or year
    // is meant.
    set_history_span(&app.history, days_from_civil(2024, month, day));
    app.tables_today = day_number_of(sample_now().wall);
    compute_history(&app.history, &app.projects, app.tables_today);
}
void focus_on(int32_t id) {
    app.focus_control = id;
    app.focus_ring = 1;
}
void scene_history_week() { show_history(HISTORY_WEEK, 5, 1, HISTORY_ALL_PROJECTS); }
void scene_history_busy_week() {
    show_history(HISTORY_WEEK, 4, 24, HISTORY_ALL_PROJECTS);
    app.history_hover = 2;
}
void scene_history_month() { show_history(HISTORY_MONTH, 4, 1, HISTORY_ALL_PROJECTS); }
void scene_history_month_focus() {
    show_history(HISTORY_MONTH, 4, 1, HISTORY_ALL_PROJECTS);
    focus_on(CTL_HISTORY_BAR + 16);
}
void scene_history_year() { show_history(HISTORY_YEAR, 5, 1, HISTORY_ALL_PROJECTS); }
void scene_history_filter() { show_history(HISTORY_WEEK, 4, 24, 2); }
// Project 4 is the one of the four with no Round in the sample data, so the chart has nothing to
// show.
void scene_history_empty() { show_history(HISTORY_MONTH, 5, 1, 4); }
void scene_history_filter_list() {
    show_history(HISTORY_WEEK, 5, 1, HISTORY_ALL_PROJECTS);
    app.list_open = 1;
    app.list_kind = LIST_HISTORY_FILTER;
}
void scene_options() { app.tab = TAB_OPTIONS; }
void scene_options_running() {
    scene_timer_running();
    app.tab = TAB_OPTIONS;
}

// One state to render. The name is both the command-line argument and part of the file name, so
// two scenes in a table cannot share one: find_scene would return the first, and the second would
// overwrite its file.
struct Scene {
    const char* name;
    void (*set_up)();
};

const Scene SCENES[] = {
    {"timer-idle", scene_timer_idle},
    {"timer-running", scene_timer_running},
    {"timer-paused", scene_timer_paused},
    {"timer-finished", scene_timer_finished},
    {"timer-project-list", scene_project_list},
    {"timer-rename-rejected", scene_rename_rejected},
    {"timer-confirm-delete", scene_confirm_delete},
    {"timer-confirm-quit", scene_confirm_quit},
    {"stats", scene_stats},
    {"stats-expanded", scene_stats_expanded},
    {"stats-unreadable-lines", scene_stats_unreadable_lines},
    {"stats-period-list", scene_stats_period_list},
    {"stats-reassign-list", scene_stats_reassign_list},
    {"stats-custom-edit", scene_stats_custom_edit},
    {"history-week", scene_history_week},
    {"history-busy-week", scene_history_busy_week},
    {"history-month", scene_history_month},
    {"history-month-focus", scene_history_month_focus},
    {"history-year", scene_history_year},
    {"history-filter", scene_history_filter},
    {"history-empty", scene_history_empty},
    {"history-filter-list", scene_history_filter_list},
    {"options", scene_options},
    {"options-running", scene_options_running},
};

// The notification-area icon's Round states, and the small-icon sizes of
// 100 to 200 %.
const Scene TRAY_SCENES[] = {
    {"idle", scene_timer_idle},
    {"running", scene_timer_running},
    {"paused", scene_timer_paused},
    {"finished", scene_timer_finished},
};
constexpr int32_t TRAY_SIZES[] = {16, 20, 24, 32};
// In this order from left to right in the picture; compose_over_taskbars counts on exactly two
// entries.
constexpr uint32_t TASKBAR_COLORS[] = {0xFFE8E8E8, 0xFF202020};

// Writes the canvas as an 8-bit RGB PNG (the alpha byte plays no part in
// what the window shows).
bool write_png(const std::string& path, const Canvas* canvas) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // With no error function given, libpng uses its default, which jumps to the setjmp below. A
    // failure here or in the next line leaves info null, so no image is written and the function
    // returns false.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row((size_t)canvas->width * 3);
    bool ok = false;
    // libpng reports errors by longjmp; nothing with a destructor is created
    // between here and the writes.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, (png_uint_32)canvas->width, (png_uint_32)canvas->height, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32_t y = 0; y < canvas->height; y++) {
            const uint32_t* pixels = canvas->pixels + (size_t)y * (size_t)canvas->width;
            for (int32_t x = 0; x < canvas->width; x++) {
                // A pixel is 0xAARRGGBB and the cast keeps the low byte: 0xFF102030 becomes 0x10,
                // 0x20, 0x30.
                row[(size_t)x * 3 + 0] = (png_byte)(pixels[x] >> 16);
                row[(size_t)x * 3 + 1] = (png_byte)(pixels[x] >> 8);
                row[(size_t)x * 3 + 2] = (png_byte)pixels[x];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        // Reached only when no libpng call above jumped out. After a jump, ok still has the false
        // from before the setjmp, as nothing changed it in between; a plain local changed in
        // between would have no definite value.
        ok = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose comes first so that the file is closed even when ok is false; its result counts
    // because buffered bytes may fail to be written only then.
    return std::fclose(file) == 0 && ok;
}

bool render_scene(const Scene* scene, const RenderOptions* options, const std::string& out_dir) {
    // The order matters: reset_app clears what the last scene left and computes the layout, set_up
    // adds the scene's own state, and only then does the snapshot read app. The canvas size comes
    // from that layout, and so from --dpi and --scale.
    reset_app(options);
    scene->set_up();
    PaintSnapshot snapshot;
    gather_paint_snapshot(&app, sample_now(), &snapshot);
    std::vector<uint32_t> pixels((size_t)app.layout.client_width * (size_t)app.layout.client_height);
    Canvas canvas = {pixels.data(), app.layout.client_width, app.layout.client_height};
    render_frame_software(&app, &snapshot, &canvas);
    std::string path = out_dir + "/" + scene->name + ".png";
    if (!write_png(path, &canvas)) {
        std::fprintf(stderr, "render_png: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The icon blended over each taskbar colour, the copies side by side.
void compose_over_taskbars(const std::vector<uint32_t>& icon, int32_t size, std::vector<uint32_t>* out) {
    int32_t width = size * 2;
    out->assign((size_t)(width * size), 0);
    for (int32_t k = 0; k < 2; k++) {
        for (int32_t y = 0; y < size; y++) {
            for (int32_t x = 0; x < size; x++) {
                // The top byte is the alpha and serves as the weight of the blend. The second copy
                // starts size columns to the right: at 16 px the picture is 32 wide and copy 1
                // fills columns 16 to 31.
                uint32_t pixel = icon[(size_t)(y * size + x)];
                (*out)[(size_t)(y * width + k * size + x)] =
                    blend_pixel(TASKBAR_COLORS[k], pixel, (int32_t)(pixel >> 24));
            }
        }
    }
}

bool write_small_icon(const std::vector<uint32_t>& icon, int32_t size, const std::string& path) {
    std::vector<uint32_t> shown;
    compose_over_taskbars(icon, size, &shown);
    Canvas canvas = {shown.data(), size * 2, size};
    if (write_png(path, &canvas)) return true;
    std::fprintf(stderr, "render_png: cannot write %s\n", path.c_str());
    return false;
}

bool render_tray_scene(const Scene* scene, const RenderOptions* options, const std::string& out_dir) {
    reset_app(options);
    scene->set_up();
    TrayView view;
    compose_tray_view(&app, sample_now(), &view);
    ThumbButtonView buttons[THUMB_BUTTONS];
    compose_thumb_buttons(&app, buttons);
    bool ok = true;
    for (int32_t size : TRAY_SIZES) {
        std::vector<uint32_t> icon((size_t)(size * size));
        std::string suffix = std::string(scene->name) + "-" + std::to_string(size) + ".png";
        draw_tray_picture(icon.data(), size, &view);
        // The write stands before && ok, so one failure does not keep the remaining pictures from
        // being written.
        ok = write_small_icon(icon, size, out_dir + "/tray-" + suffix) && ok;
        for (int32_t n = 0; n < THUMB_BUTTONS; n++) {
            // The buffer still holds the tray picture or the button before, so the result is right
            // only if the drawing replaces every pixel.
            draw_thumb_button(icon.data(), size, &buttons[n]);
            ok = write_small_icon(icon, size, out_dir + "/thumb-" + std::to_string(n + 1) + "-" + suffix) && ok;
        }
    }
    return ok;
}

const Scene* find_scene(const char* name) {
    for (const Scene& scene : SCENES) {
        if (std::strcmp(scene.name, name) == 0) return &scene;
    }
    return nullptr;
}

// A fresh folder with rounds.csv for the Stats scenes; removed at the end.
bool make_data_folder(char* path, size_t capacity) {
    const char* temp = std::getenv("TMPDIR");
    std::snprintf(path, capacity, "%s/quorimo-render-XXXXXX", temp && *temp ? temp : "/tmp");
    // mkdtemp writes the final name over the six X's, so path holds the real folder afterwards. A
    // name cut off by snprintf no longer ends in all six and is refused here.
    if (!mkdtemp(path)) return false;
    // Fills data_dir, which the log_round calls below write to, so it has to come before them.
    if (utf16_from_utf8(data_dir, DATA_DIR_CAPACITY, path, (int32_t)std::strlen(path)) < 0) return false;
    log_round(8, 0, 30, 1);
    log_round(8, 35, 25, 2);
    log_round(9, 5, 45, 2);
    log_round(9, 55, 30, 2);
    log_round(11, 0, 20, 3);
    log_round(11, 30, 15, 0);
    // A streak through the second half of April, a busy last week of it and
    // a few days earlier in the year, for the History tab.
    for (int32_t day = 15; day <= 30; day++) log_round_on(4, day, 9, 0, 20 + (day * 37) % 90, 1 + day % 3);
    // The remainder varies the lengths without chance: day 22 gives 1,166 % 200 = 166 and so 226
    // minutes, day 23 gives 19 and so 79. The morning Rounds last 109 minutes at most and end by
    // 10:49, so they do not overlap these.
    for (int32_t day = 22; day <= 28; day++) log_round_on(4, day, 14, 0, 60 + (day * 53) % 200, 2);
    log_round_on(1, 10, 9, 0, 300, 1);
    log_round_on(2, 12, 9, 0, 600, 2);
    log_round_on(3, 3, 9, 0, 90, 3);
    return true;
}

void remove_data_folder(const char* path) {
    std::string rounds = std::string(path) + "/rounds.csv";
    std::remove(rounds.c_str());
    // rmdir removes only an empty folder, so any other file a scene comes to create there has to
    // be deleted above as well.
    rmdir(path);
}

int usage() {
    std::fprintf(stderr,
                 "usage: render_png [--dpi N] [--scale S] OUT_DIR [STATE...]\n"
                 "       render_png --list\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    RenderOptions options = {144, 1.0f};
    int i = 1;
    // Options end at the first argument without a leading dash, which is OUT_DIR; anything after
    // that is taken as a state name, even with a dash.
    for (; i < argc && argv[i][0] == '-'; i++) {
        if (std::strcmp(argv[i], "--list") == 0) {
            for (const Scene& scene : SCENES) std::printf("%s\n", scene.name);
            return 0;
        } else if (std::strcmp(argv[i], "--dpi") == 0 && i + 1 < argc) {
            // The ++i steps over the value; as the last argument, --dpi has none and ends in
            // usage(). atoi turns a word into 0, which the range check below refuses.
            options.dpi = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            options.scale = (float)std::atof(argv[++i]);
        } else {
            return usage();
        }
    }
    if (i >= argc || options.dpi < 48 || options.dpi > 960) return usage();
    std::string out_dir = argv[i++];
    std::vector<const Scene*> scenes;
    for (; i < argc; i++) {
        // All names are looked up before the first file is written, so a misspelt one leaves no
        // half-done set behind.
        const Scene* scene = find_scene(argv[i]);
        if (!scene) {
            std::fprintf(stderr, "render_png: no state named %s (see --list)\n", argv[i]);
            return 1;
        }
        scenes.push_back(scene);
    }
    // Noted before the list is filled with every scene, after which it would no longer tell
    // whether states were named.
    bool tray = scenes.empty();
    if (scenes.empty()) {
        for (const Scene& scene : SCENES) scenes.push_back(&scene);
    }

    std::error_code error;
    // With an error_code this does not throw. A folder that could not be made shows up when
    // write_png fails to open its files.
    std::filesystem::create_directories(out_dir, error);
    char folder[512];
    if (!make_data_folder(folder, sizeof folder)) {
        std::fprintf(stderr, "render_png: cannot make a temporary data folder\n");
        return 1;
    }
    bool ok = true;
    for (const Scene* scene : scenes) ok = render_scene(scene, &options, out_dir) && ok;
    if (tray) {
        for (const Scene& scene : TRAY_SCENES) ok = render_tray_scene(&scene, &options, out_dir) && ok;
    }
    reset_app(&options);
    // The frees follow reset_app, because it fills the project list anew.
    free_stats(&app.stats);
    free_projects(&app.projects);
    remove_data_folder(folder);
    if (ok) std::printf("render_png: %zu PNG files in %s\n", scenes.size(), out_dir.c_str());
    return ok ? 0 : 1;
}

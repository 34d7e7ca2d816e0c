// The report command's Win32 side; see report_command_win32.h. The folder
// is read, never made: a report writes nothing.
#include "shell/report_command_win32.h"

#include "engine/report_command.h"
#include "platform/platform.h"
#include "shell/console_output_win32.h"
#include "shell/data_folder_win32.h"

namespace {

// Line by line, so that a console, which takes a bounded text per call,
// gets all of it.
void write_lines(ReportText* text, bool to_error) {
    char* line = text->bytes;
    char* end = text->bytes + text->length;
    while (line < end) {
        char* next = line;
        while (next < end && *next != '\n') next++;
        if (next < end) next++;
        char kept = *next;
        *next = 0;
        write_command_output(line, to_error);
        *next = kept;
        line = next;
    }
}

}  // namespace

int run_report_command(const RemoteRequest* request, const CommandLine* options) {
    char16_t dir[DATA_DIR_CAPACITY];
    compose_data_folder(dir, options->data_dir_arg);  // empty when none: the report says there is no folder
    LocalTimeFields now = platform_local_time();
    ReportText out = {}, error = {};
    int code = run_report(request, dir, days_from_civil(now.year, now.month, now.day), &out, &error);
    write_lines(&out, false);
    write_lines(&error, true);
    free_report_text(&out);
    free_report_text(&error);
    return code;
}

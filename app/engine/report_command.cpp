// The report command's outcome; see report_command.h.
#include "engine/report_command.h"

#include "text/text_format.h"
#include "text/utf_convert.h"

namespace {

// Runs a report from the data folder to its finished text, or to one line that explains the
// failure. run_report gathers the figures, maps each outcome to an exit code and formats only when
// the gathering succeeded. The small helpers build the message, append it to `error` and hand back
// the code, so message and code are chosen together.
constexpr int32_t MESSAGE_CAPACITY = 4 * DATA_DIR_CAPACITY + 3 * REMOTE_PROJECT_MAX + 120;

int fail(ReportText* error, const char* message, int code) {
    append_report_text(error, message);
    append_report_text(error, "\r\n");
    return code;
}

int folder_failure(ReportText* error, const char16_t* dir, const char* what) {
    // A UTF-16 unit takes at most three bytes in UTF-8 (a surrogate pair takes four for two
    // units), plus one for the terminator.
    char folder[3 * DATA_DIR_CAPACITY + 1];
    char message[MESSAGE_CAPACITY];
    // An unknown folder, or one that cannot be converted, still gets a message, only without its
    // path.
    if (dir[0] == 0 || utf8_from_utf16(folder, sizeof(folder), dir) < 0) {
        format_bytes(message, sizeof(message), "The data folder %s.", what);
    } else {
        format_bytes(message, sizeof(message), "The data folder \"%s\" %s.", folder, what);
    }
    return fail(error, message, EXIT_NO_DATA);
}

int no_project_failure(ReportText* error, const RemoteRequest* request) {
    char name[3 * REMOTE_PROJECT_MAX + 1];
    char message[MESSAGE_CAPACITY];
    if (!request->project_unusable && utf8_from_utf16(name, sizeof(name), request->project) >= 0) {
        format_bytes(message, sizeof(message), "There is no project named \"%s\".", name);
    } else {
        format_bytes(message, sizeof(message), "There is no project of that name.");
    }
    return fail(error, message, EXIT_NO_PROJECT);
}

}  // namespace

int run_report(const RemoteRequest* request, const char16_t* dir, DayNumber today, ReportText* out, ReportText* error) {
    // A value too long for any name is looked up as it was cut; it names
    // no project either way.
    const char16_t* project = request->has_project ? request->project : nullptr;
    Report report;
    ReportRead read = gather_report(&report, dir, &request->report, project, today);
    // A name cut to 255 units, or an empty one, must not count as found even if the lookup
    // succeeded with it.
    if (read == REPORT_READ && request->has_project && request->project_unusable) read = REPORT_NO_PROJECT;
    int code = EXIT_DONE;
    if (read == REPORT_NO_PROJECT) {
        code = no_project_failure(error, request);
    } else if (read == REPORT_NO_FOLDER) {
        code = folder_failure(error, dir, "does not exist");
    } else if (read == REPORT_UNREADABLE) {
        code = folder_failure(error, dir, "could not be read");
    } else if (read == REPORT_NO_MEMORY || !format_report(out, &report, request->report.format)) {
        // Formatting can fail halfway and leave the start of a report in `out`, so the exit code
        // decides whether that text counts.
        code = fail(error, "There was not enough memory for the report.", EXIT_NO_DATA);
    }
    // Every outcome passes here, so the report is released once whether or not it was gathered.
    free_report(&report);
    return code;
}

// The state as JSON; see status_report.h.
#include "engine/status_report.h"

#include "data/projects_table.h"
#include "state/state_queries.h"
#include "text/json_text.h"
#include "text/text_format.h"

const char STATUS_NOT_RUNNING[] = "{\"state\":\"not running\"}";

namespace {

const char* state_name_of(int32_t round_state) {
    switch (round_state) {
    case ROUND_RUNNING: return "running";
    case ROUND_PAUSED: return "paused";
    case ROUND_FINISHED: return "finished";
    default: return "idle";
    }
}

}  // namespace

int32_t format_status_report(char* out, AppState* app, ClockSample sample) {
    int32_t length =
        format_bytes(out, STATUS_REPORT_CAPACITY, "{\"state\":\"%s\",\"counted_s\":%lld,\"length_s\":%lld,\"project\":",
                     state_name_of(app->round_state), static_cast<long long>(counted_now_ms(app, sample) / 1000),
                     static_cast<long long>(app->round_length_ms / 1000));
    // Every unit of a name takes at most six bytes escaped, and the numbers
    // at most 20 digits each: the capacity always holds the whole report.
    static_assert(STATUS_REPORT_CAPACITY >= 6 * PROJECT_NAME_CAPACITY + 160, "the report always fits");
    length = append_json_string(out, STATUS_REPORT_CAPACITY, length,
                                project_name_of(&app->projects, app->current_project_id));
    length += format_bytes(out + length, static_cast<size_t>(STATUS_REPORT_CAPACITY - length), ",\"reminders\":%s}",
                           app->settings.option_values[OPT_REMIND] ? "true" : "false");
    return length;
}

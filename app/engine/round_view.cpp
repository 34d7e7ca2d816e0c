// The window title and the taskbar progress of the Round, recomputed from
// the state on every call; an effect is reported only on a change.
#include "engine/round_view.h"

#include "engine/notice_text.h"
#include "engine/round_machine.h"
#include "text/text_format.h"
#include "text/wide_text.h"

void format_clock_hhmm(char16_t* out, LocalSeconds seconds) {
    int64_t s = seconds % 86400;
    if (s < 0) s += 86400;
    format_text(out, CLOCK_TEXT_CAPACITY, u"%02d:%02d", (int)(s / 3600), (int)(s / 60 % 60));
}

Effects update_title(AppState* app, ClockSample sample) {
    char16_t text[TITLE_CAPACITY];
    LocalSeconds first, second;
    const char16_t* project;
    switch (app->round_state) {
    case ROUND_RUNNING:
        first = app->round_start_wall;
        // The planned end stays fixed for the whole stretch.
        second = app->stretch_wall + (app->round_length_ms - app->counted_ms) / 1000;
        project = project_name_of(&app->projects, app->current_project_id);
        break;
    case ROUND_PAUSED:
        first = app->round_start_wall;
        // The end if resumed now: it moves on while the Round stays paused.
        second = sample.wall + (app->round_length_ms - counted_now_ms(app, sample) + 999) / 1000;
        project = project_name_of(&app->projects, app->current_project_id);
        break;
    case ROUND_FINISHED:
        first = app->last_round.start;
        second = app->last_round.end;
        project = last_round_project_name(app);
        break;
    default:
        first = second = 0;
        project = nullptr;
        break;
    }
    if (project) {
        char16_t from[CLOCK_TEXT_CAPACITY], to[CLOCK_TEXT_CAPACITY];
        format_clock_hhmm(from, first);
        format_clock_hhmm(to, second);
        format_text(text, TITLE_TEXT_LIMIT, u"%ls\u2013%ls \u2014 %ls", from, to, project);
    } else {
        text_copy(text, TITLE_CAPACITY, u"Quorimo");
    }
    int32_t pending = app->pending.count;
    if (pending > 0) {
        // Seen in the taskbar too: the user's time is not in rounds.csv yet.
        int32_t used = text_length(text);
        if (pending == 1) {
            format_text(text + used, TITLE_TEXT_LIMIT - used, u" \u2014 1 Round not saved");
        } else {
            format_text(text + used, TITLE_TEXT_LIMIT - used, u" \u2014 %d Rounds not saved", (int)pending);
        }
    }
    if (texts_equal(text, app->title)) return 0;
    text_copy(app->title, TITLE_CAPACITY, text);
    return FX_TITLE;
}

Effects update_progress(AppState* app, ClockSample sample) {
    int32_t state = app->round_state;
    int32_t permille = 0;
    if (state != ROUND_IDLE) permille = (int32_t)(counted_now_ms(app, sample) * 1000 / app->round_length_ms);
    if (state == app->progress_state && permille == app->progress_permille) return 0;
    app->progress_state = state;
    app->progress_permille = permille;
    return FX_PROGRESS;
}

Effects refresh_round_view(AppState* app, ClockSample sample, Effects extra) {
    return extra | update_title(app, sample) | update_progress(app, sample) | FX_REPAINT;
}

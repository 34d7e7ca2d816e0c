// Popup texts. Every body is formatted into the popup's 96 units; a button
// caption left empty means the popup shows no buttons.
#include "engine/notice_text.h"

#include "engine/round_machine.h"
#include "engine/round_view.h"
#include "state/state_queries.h"
#include "text/text_format.h"
#include "text/wide_text.h"

// Fills a PopupText from the current AppState along two separate paths: compose_notice chooses by
// notice.kind, and compose_toggle_notice by brief_notice. Each branch sets the title and both
// captions through set_texts and then writes the body, so no text of an earlier notice stays in
// the popup. The figures and names come from last_round, pending, projects_error and
// leftover_news, which must hold the event's data before the text is composed. Durations under 60
// seconds are told in seconds and longer ones in minutes.
const char16_t* last_round_project_name(AppState* app) {
    return project_name_of(&app->projects, app->last_round.project_id);
}

// Sets everything but the body, which each caller writes itself because it often needs formatting.
// Both captions are passed every time, so those of a previous notice are overwritten.
static void set_texts(PopupText* out, const char16_t* title, const char16_t* button1, const char16_t* button2) {
    text_copy(out->title, POPUP_TITLE_CAPACITY, title);
    text_copy(out->button1, POPUP_BUTTON_CAPACITY, button1);
    text_copy(out->button2, POPUP_BUTTON_CAPACITY, button2);
}

void compose_notice(AppState* app, PopupText* out) {
    switch (app->notice.kind) {
    case NOTICE_IDLE: {
        set_texts(out, u"Still there?", u"Continue", u"Keep paused");
        int64_t threshold = idle_threshold_ms(app);
        // A threshold of 45000 ms reads "45 sec". From 60000 ms on the division drops the
        // remainder, so 90000 ms reads "1 min". The 64-bit quotient is cast to int to match %d.
        if (threshold < 60000) {
            format_text(out->body, POPUP_BODY_CAPACITY,
                        u"No input for %d sec: the Round is paused and the idle time isn't counted.",
                        (int)(threshold / 1000));
        } else {
            format_text(out->body, POPUP_BODY_CAPACITY,
                        u"No input for %d min: the Round is paused and the idle time isn't counted.",
                        (int)(threshold / 60000));
        }
        break;
    }
    case NOTICE_NEXT_ROUND:
        set_texts(out, u"Start the next Round?", u"Start", u"Not now");
        text_copy(out->body, POPUP_BODY_CAPACITY, u"No Round is running: no time is counted.");
        break;
    // Any kind without a case of its own lands here and is described from last_round, so that must
    // already hold the Round that ended.
    default: {
        set_texts(out, u"Time's up!", u"Continue", u"Stop");
        int32_t seconds = app->last_round.seconds;
        const char16_t* project = last_round_project_name(app);
        // The limit keeps a short Round from reading as "0 min": 20 seconds gives "20 sec". From
        // 60 on, 89 seconds gives (89 + 30) / 60 = 1 min and 90 gives 2 min.
        if (seconds < 60) {
            format_text(out->body, POPUP_BODY_CAPACITY, u"%d sec on %ls. Take a short break.", (int)seconds, project);
        } else {
            // Whole minutes, rounded half up.
            format_text(out->body, POPUP_BODY_CAPACITY, u"%d min on %ls. Take a short break.",
                        (int)((seconds + 30) / 60), project);
        }
        break;
    }
    }
}

// "Round not saved", "Rounds saved", "Round recovered": told once when it
// happens; the Timer tab and the title show what is still pending.
static void compose_data_notice(const AppState* app, PopupText* out) {
    // The number of Rounds still pending, which only chooses between the singular and plural title
    // of the not-saved notice. The Rounds taken over have their own count in leftover_news.
    int32_t count = app->pending.count;
    switch (app->brief_notice) {
    case BRIEF_NOT_SAVED:
        set_texts(out, count == 1 ? u"Round not saved" : u"Rounds not saved", u"", u"");
        format_text(out->body, POPUP_BODY_CAPACITY, u"It's kept and tried again: %ls.",
                    pending_reason_text(app->pending.reason));
        break;
    // The reason comes from projects_error, not from pending.reason: a project that fails to save
    // is tracked apart from the pending Rounds.
    case BRIEF_PROJECT_NOT_SAVED:
        set_texts(out, u"Project not saved", u"", u"");
        format_text(out->body, POPUP_BODY_CAPACITY, u"projects.csv can't take it: %ls.",
                    file_error_text(app->projects_error));
        break;
    case BRIEF_SAVED:
        set_texts(out, u"Rounds saved", u"", u"");
        text_copy(out->body, POPUP_BODY_CAPACITY, u"Every Round is in rounds.csv now.");
        break;
    case BRIEF_TAKEN_OVER: {
        int32_t taken = app->leftover_news.rounds_taken_over;
        set_texts(out, taken == 1 ? u"Round saved" : u"Rounds saved", u"", u"");
        // One Round gets a fixed sentence because the formatted one is worded in the plural.
        if (taken == 1) {
            text_copy(out->body, POPUP_BODY_CAPACITY, u"1 Round from the last session is in rounds.csv now.");
        } else {
            format_text(out->body, POPUP_BODY_CAPACITY, u"%d Rounds from the last session are in rounds.csv now.",
                        (int)taken);
        }
        break;
    }
    case BRIEF_LEFT_KEPT:
        set_texts(out, u"File kept", u"", u"");
        format_text(out->body, POPUP_BODY_CAPACITY,
                    u"%ls of the last session is kept and taken over as soon as it can be.",
                    app->leftover_news.held_name);
        break;
    case BRIEF_SET_ASIDE:
        set_texts(out, u"Damaged file kept", u"", u"");
        format_text(out->body, POPUP_BODY_CAPACITY, u"%ls was damaged: it's kept as %ls.",
                    app->leftover_news.set_aside_from, app->leftover_news.set_aside_to);
        break;
    // Any brief notice without a case above is told as a recovered Round, so a new kind needs its
    // own case here.
    default: {
        set_texts(out, u"Round recovered", u"", u"");
        int32_t seconds = app->leftover_news.recovered_seconds;
        // Rounds as the time's-up text does, so both tell one length alike: 45 seconds gives
        // "45-second", and 1440 seconds gives (1440 + 30) / 60 = "24-minute".
        if (seconds < 60) {
            format_text(out->body, POPUP_BODY_CAPACITY, u"Recovered a %d-second Round from the last session.",
                        (int)seconds);
        } else {
            format_text(out->body, POPUP_BODY_CAPACITY, u"Recovered a %d-minute Round from the last session.",
                        (int)((seconds + 30) / 60));
        }
        break;
    }
    }
}

void compose_toggle_notice(const AppState* app, PopupText* out) {
    // Only the reminders notice is worded here, from the option as it stands now, so the option
    // must be switched before this call. The other brief notices go to compose_data_notice.
    if (app->brief_notice != BRIEF_REMINDERS) {
        compose_data_notice(app, out);
    } else if (app->settings.option_values[OPT_REMIND]) {
        set_texts(out, u"Reminders on", u"", u"");
        text_copy(out->body, POPUP_BODY_CAPACITY, u"You'll be reminded to start a Round.");
    } else {
        set_texts(out, u"Reminders off", u"", u"");
        text_copy(out->body, POPUP_BODY_CAPACITY, u"You won't be reminded to start a Round.");
    }
}

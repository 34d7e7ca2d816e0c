// Commands from the command line on the running app: each acts as the
// control it stands for, --project chooses only when a Round starts and
// changes nothing for a name that names no project, and the status report
// tells the state, the counted time and the project as JSON.
#include <string>

#include "data/option_table.h"
#include "engine/engine_fixture.h"
#include "engine/remote_command.h"
#include "engine/status_report.h"

// Hands requests straight to answer_remote_request at chosen times and checks the exit code, the
// effects, the app state and the files left behind. The answer helper builds the request that a
// command line would give, and status renders the JSON report for a given moment. Later calls in a
// test build on the Round that earlier ones started, so their order and rising times matter. Tests
// that look at the log or settings.ini call use_data_folder first.
class RemoteCommandTest : public EngineTest {
protected:
    // A null project means that no --project was given, which differs from a blank one: "   "
    // still sets has_project and is refused.
    RemoteAnswer answer(int32_t kind, int64_t ms, const char16_t* project = nullptr) {
        RemoteRequest request = {};
        request.kind = kind;
        if (project != nullptr) {
            request.has_project = 1;
            text_copy(request.project, REMOTE_PROJECT_MAX + 1, project);
        }
        return answer_remote_request(app, at_ms(ms), &request);
    }
    std::string status(int64_t ms) {
        char text[STATUS_REPORT_CAPACITY];
        int32_t length = format_status_report(text, app, at_ms(ms));
        // The returned length must count the bytes before the terminator, so a caller can send
        // exactly that many.
        EXPECT_EQ(length, static_cast<int32_t>(std::string(text).size()));
        return text;
    }
    // A missing file reads as an empty string, so one comparison with "" catches both a file not
    // written and an empty one.
    std::string settings_ini() {
        FileBytes file = read_file_bytes(folder.file("settings.ini"));
        return file.found ? file.bytes : std::string();
    }
};

TEST_F(RemoteCommandTest, CommandsActAsTheirControlsAndReportTheState) {
    use_data_folder();
    add_project(3, u"Alpha");
    app->current_project_id = 3;
    app->round_length_ms = 1500000;
    EXPECT_EQ(status(0), R"({"state":"idle","counted_s":0,"length_s":1500,"project":"Alpha","reminders":true})");

    RemoteAnswer started = answer(REMOTE_TOGGLE, 0);
    EXPECT_EQ(started.exit_code, EXIT_DONE);
    EXPECT_NE(started.effects & FX_REPAINT, 0u);
    // Seconds are cut, not rounded: 754999 ms is still 754.
    EXPECT_EQ(status(754999),
              R"({"state":"running","counted_s":754,"length_s":1500,"project":"Alpha","reminders":true})");
    // The second toggle pauses at 755 seconds; the report at 900000 still says 755, so the pause
    // is not counted.
    answer(REMOTE_TOGGLE, 755000);
    EXPECT_EQ(status(900000),
              R"({"state":"paused","counted_s":755,"length_s":1500,"project":"Alpha","reminders":true})");

    RemoteAnswer reminders = answer(REMOTE_TOGGLE_REMINDERS, 900000);
    EXPECT_NE(reminders.effects & FX_TOGGLE_NOTICE, 0u);  // the shortcut's notice
    EXPECT_NE(status(900000).find(R"("reminders":false})"), std::string::npos);

    EXPECT_EQ(answer(REMOTE_FINISH, 901000).exit_code, EXIT_DONE);
    EXPECT_EQ(app->round_state, ROUND_IDLE);
    // The row holds start, end, counted seconds and project id. The end is 901 seconds after the
    // start, but only 755 were counted, as the pause is left out.
    EXPECT_EQ(rounds_csv(), "2024-05-01T10:00:00,2024-05-01T10:15:01,755,3\n");
    EXPECT_EQ(answer(REMOTE_FINISH, 902000).exit_code, EXIT_DONE);  // nothing in progress
    // The same single row shows that finishing with nothing in progress logs no empty Round.
    EXPECT_EQ(rounds_csv(), "2024-05-01T10:00:00,2024-05-01T10:15:01,755,3\n");

    EXPECT_EQ(answer(REMOTE_SHOW, 903000).effects, FX_BRING_FORWARD);
    EXPECT_EQ(answer(REMOTE_STATUS, 903000).effects, 0u);
}

TEST_F(RemoteCommandTest, QuitLogsTheRoundInProgressAndSavesTheSettings) {
    use_data_folder();
    answer(REMOTE_TOGGLE, 0);
    RemoteAnswer quit = answer(REMOTE_QUIT, 61500);
    EXPECT_EQ(quit.exit_code, EXIT_DONE);
    // Closing is only asked for through an effect, so the log row and settings.ini are already
    // written when the answer comes back.
    EXPECT_NE(quit.effects & FX_DESTROY, 0u);
    EXPECT_EQ(rounds_csv(), "2024-05-01T10:00:00,2024-05-01T10:01:01,61,0\n");
    EXPECT_NE(settings_ini(), "");
}

TEST_F(RemoteCommandTest, AProjectIsChosenOnlyWhenTheToggleStartsARound) {
    use_data_folder();
    add_project(1, u"Writing");
    add_project(2, u"Gone", 1);
    add_project(4, u"\"Big\" \u00c9t\u00e9 \\ \u65e5");
    // The name must match in full, so "Writ" does not find "Writing". A project_id of -1 marks a
    // refused row, where no project is expected.
    struct Case {
        const char16_t* name;
        int32_t exit_code;
        int32_t project_id;
    } cases[] = {
        {u"  wRITING\t", EXIT_DONE, 1},  // trimmed, ASCII letters without case
        {u"\"big\" \u00c9t\u00e9 \\ \u65e5", EXIT_DONE, 4},
        {u"NO PROJECT", EXIT_DONE, 0},
        {u"\"big\" \u00e9t\u00e9 \\ \u65e5", EXIT_NO_PROJECT, -1},  // other letters keep their case
        {u"Gone", EXIT_NO_PROJECT, -1},                             // deleted
        {u"Writ", EXIT_NO_PROJECT, -1},
        {u"   ", EXIT_NO_PROJECT, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expected project " << c.project_id);
        app->round_state = ROUND_IDLE;
        // No row expects project 2, so an accepted name always shows as a change and a refused one
        // as none.
        app->current_project_id = 2;
        RemoteAnswer result = answer(REMOTE_TOGGLE, 0, c.name);
        EXPECT_EQ(result.exit_code, c.exit_code);
        if (c.exit_code == EXIT_DONE) {
            EXPECT_EQ(app->round_state, ROUND_RUNNING);
            EXPECT_EQ(app->current_project_id, c.project_id);
            // The newline in the search ends the number, so that project=1 cannot match a longer
            // id such as 10.
            EXPECT_NE(settings_ini().find("project=" + std::to_string(c.project_id) + "\n"), std::string::npos);
        } else {
            // A refusal is complete: no effects, no Round started, and the selection kept.
            EXPECT_EQ(result.effects, 0u);
            EXPECT_EQ(app->round_state, ROUND_IDLE);
            EXPECT_EQ(app->current_project_id, 2);
        }
    }
    // Pausing and resuming keep the Round's project; from finished it starts anew.
    app->current_project_id = 1;
    app->round_state = ROUND_IDLE;
    answer(REMOTE_TOGGLE, 0);
    // The name is valid, but this toggle pauses, so it is ignored and project 1 stays.
    answer(REMOTE_TOGGLE, 1000, u"no project");
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
    EXPECT_EQ(app->current_project_id, 1);
    // An unknown name is refused even where a valid one would be ignored, and the Round is not
    // resumed.
    EXPECT_EQ(answer(REMOTE_TOGGLE, 2000, u"Nothing").exit_code, EXIT_NO_PROJECT);
    EXPECT_EQ(app->round_state, ROUND_PAUSED);
    app->round_state = ROUND_FINISHED;
    answer(REMOTE_TOGGLE, 3000, u"no project");
    EXPECT_EQ(app->round_state, ROUND_RUNNING);
    EXPECT_EQ(app->current_project_id, 0);
}

TEST_F(RemoteCommandTest, TheReportEscapesTheProjectNameAndCountsAFinishedRoundFully) {
    add_project(5, u"say \"hi\" C:\\x\t\u00e9\U0001F600");
    app->current_project_id = 5;
    app->round_state = ROUND_FINISHED;
    app->round_length_ms = 90000;
    app->settings.option_values[OPT_REMIND] = 0;
    // The test sets no counted time, yet the report says 90: a finished Round counts its whole
    // length. Quotes, backslash and tab are escaped, while other characters go out as UTF-8; the
    // surrogate pair becomes one four-byte sequence.
    EXPECT_EQ(status(0),
              "{\"state\":\"finished\",\"counted_s\":90,\"length_s\":90,"
              "\"project\":\"say \\\"hi\\\" C:\\\\x\\t\xC3\xA9\xF0\x9F\x98\x80\",\"reminders\":false}");
    std::u16string escaped_everywhere(PROJECT_NAME_CAPACITY - 1, u'\x01');
    text_copy(app->projects.items[0].name, PROJECT_NAME_CAPACITY, escaped_everywhere.c_str());
    std::string escapes;
    for (int32_t i = 0; i < PROJECT_NAME_CAPACITY - 1; i++) escapes += "\\u0001";
    EXPECT_EQ(status(0),
              R"({"state":"finished","counted_s":90,"length_s":90,"project":")" + escapes + R"(","reminders":false})");
}

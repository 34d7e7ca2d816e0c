// Start-up without a window: reading the command line, the instance name,
// where the data folder is, the order of loading and the command line's
// overrides, placing the window and remembering its position.
#include <climits>
#include <string>

#include "data/option_table.h"
#include "engine/command_line.h"
#include "engine/engine_fixture.h"
#include "engine/start_up.h"

// The value starts right after the option's text, with blanks skipped, which is why "=90" keeps
// its equals sign. Quotes are dropped and protect blanks; a backslash before the closing quote is
// plain text, so a folder may end in one. A missing closing quote takes the rest of the line.
TEST(CommandLine, FindsTheValueAfterTheFirstOccurrence) {
    struct Case {
        const char16_t* cmdline;
        const char16_t* option;
        // Size of the output in UTF-16 units, with the closing zero included: 16 leaves room for
        // 15 digits, so the 19-digit number is cut. With 0 not even the zero fits, and the option
        // counts as not found.
        int32_t capacity;
        // An option at the end of the line is found with an empty value, which differs from one
        // that is absent.
        bool found;
        const char16_t* value;
    } cases[] = {
        {u"q.exe --round-seconds 90", u"--round-seconds", 16, true, u"90"},
        {u"q.exe --round-seconds    7 --minimized", u"--round-seconds", 16, true, u"7"},
        {u"q.exe --idle-seconds 5 --idle-seconds 9", u"--idle-seconds", 16, true, u"5"},
        {u"q.exe --data-dir \"D:\\My data\\x\\\" --minimized", u"--data-dir", 260, true, u"D:\\My data\\x\\"},
        {u"q.exe --data-dir \"C:\\open quote", u"--data-dir", 260, true, u"C:\\open quote"},
        {u"q.exe --data-dir C:\\a b", u"--data-dir", 260, true, u"C:\\a"},
        {u"q.exe --round-seconds=90", u"--round-seconds", 16, true, u"=90"},
        {u"q.exe --data-dir", u"--data-dir", 260, true, u""},
        {u"q.exe --data-dir \"\" --minimized", u"--data-dir", 260, true, u""},
        {u"q.exe --round-seconds 1234567890123456789", u"--round-seconds", 16, true, u"123456789012345"},
        {u"q.exe --minimized", u"--data-dir", 260, false, u"untouched"},
        {u"q.exe --Data-Dir x", u"--data-dir", 260, false, u"untouched"},  // the search is exact
        {u"q.exe --data-dir x", u"--data-dir", 0, false, u"untouched"},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); i++) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Case& c = cases[i];
        // The preset text shows whether the output was written: it must survive when the option
        // isn't found.
        char16_t out[260] = u"untouched";
        EXPECT_EQ(find_argument(c.cmdline, c.option, out, c.capacity), c.found);
        EXPECT_EQ(text16(out), text16(c.value));
    }
}

TEST(CommandLine, KeepsOnlyPositiveNumbers) {
    struct Case {
        const char16_t* text;
        // 0 stands for no usable number, so zero, negative and unreadable text look the same to
        // the caller. Reading stops at the first character that is no digit, and a number too
        // large becomes INT_MAX instead of wrapping round.
        int32_t value;
    } cases[] = {
        {u"90", 90},
        {u"+7", 7},
        {u"12abc", 12},
        {u"=90", 0},
        {u"0", 0},
        {u"-5", 0},
        {u"abc", 0},
        {u"", 0},
        {u"\u0661", 0},  // a digit of another script is not a decimal digit here
        {u"99999999999", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expected " << c.value);
        EXPECT_EQ(positive_number_of(c.text), c.value);
    }
}

TEST(CommandLine, ReadsAllOptionsFromAnywhereInTheLine) {
    // The program path is quoted and has a blank in it, and the options stand in another order
    // than the fields are checked, so neither may matter to the parser.
    CommandLine line = read_command_line(
        u"\"C:\\Program Files\\q\\quorimo.exe\" --minimized --round-seconds 90 --data-dir \"Z:\\tmp\\a b\" "
        u"--idle-seconds 3 --retry-seconds 2 --checkpoint-seconds 4");
    EXPECT_EQ(line.round_seconds, 90);
    EXPECT_EQ(line.idle_seconds, 3);
    EXPECT_EQ(line.checkpoint_seconds, 4);
    EXPECT_EQ(line.retry_seconds, 2);
    EXPECT_EQ(text16(line.data_dir_arg), u"Z:\\tmp\\a b");
    EXPECT_EQ(line.minimized, 1);

    // Four ways to give no usable number: an equals sign, a negative value, a letter and a zero.
    // All of them read as 0, the same as an option that was left out.
    CommandLine bare =
        read_command_line(u"quorimo.exe --round-seconds=90 --idle-seconds -4 --checkpoint-seconds x --retry-seconds 0");
    EXPECT_EQ(bare.round_seconds, 0);
    EXPECT_EQ(bare.idle_seconds, 0);
    EXPECT_EQ(bare.checkpoint_seconds, 0);
    EXPECT_EQ(bare.retry_seconds, 0);
    EXPECT_EQ(text16(bare.data_dir_arg), u"");
    EXPECT_EQ(bare.minimized, 0);
}

// The hash goes into the instance name, so two starts on one folder must get the same value
// however its path is spelled, or both would run on the same files.
TEST(CommandLine, NamesTheInstanceByTheDataFolderItself) {
    const char16_t* same[] = {
        u"Z:\\tmp\\q",      u"Z:\\tmp\\q\\",      u"Z:/tmp/q",          u"Z:/tmp/q/",
        u"Z:\\tmp\\q\\.\\", u"Z:\\.\\tmp\\.\\q",  u"Z:\\tmp\\x\\..\\q", u"Z:\\\\tmp//q//",
        u"z:\\TMP\\Q",      u"\\\\?\\Z:\\tmp\\q", u"//?/z:/Tmp/q/.",
    };
    for (const char16_t* spelling : same) {
        SCOPED_TRACE(std::string(spelling, spelling + std::u16string(spelling).size()));
        EXPECT_EQ(folder_identity_hash(spelling), 0xEBD11BAFu);  // FNV-1a of "Z:\\TMP\\Q"
    }
    // Neighbours that must stay apart: the parent, a subfolder, another drive or server, and a
    // name that starts with a blank, which must not be trimmed away.
    const char16_t* other[] = {
        u"Z:\\tmp\\q2",        u"Z:\\tmp",    u"Z:\\tmp\\q\\q", u"Y:\\tmp\\q",
        u"\\\\server\\tmp\\q", u"Z:\\tmp\\r", u"Z:\\tmp\\ q",
    };
    for (const char16_t* spelling : other) {
        SCOPED_TRACE(std::string(spelling, spelling + std::u16string(spelling).size()));
        EXPECT_NE(folder_identity_hash(spelling), 0xEBD11BAFu);
    }
    // Text that is no full path is hashed as written, in the file system's case.
    EXPECT_EQ(folder_identity_hash(u""), 0x811C9DC5u);
    EXPECT_EQ(folder_identity_hash(u"a"), 0xC40BF6CDu);
    EXPECT_EQ(folder_identity_hash(u"a"), folder_identity_hash(u"A"));
    // Trailing separators are dropped for full paths only; in other text the backslash counts.
    EXPECT_NE(folder_identity_hash(u"a\\"), folder_identity_hash(u"a"));

    char16_t name[INSTANCE_NAME_CAPACITY];
    format_instance_name(name, 0x811C9DC5u);
    EXPECT_EQ(text16(name), u"Local\\QuorimoMx811c9dc5");
    // The hash is padded to eight digits, so 0xABCD becomes 0000abcd and the name has the same
    // length for every hash.
    format_instance_name(name, 0xABCDu);
    EXPECT_EQ(text16(name), u"Local\\QuorimoMx0000abcd");
}

// The folder is quoted only when it has a blank in it. The long case fails on its total: 1010
// units plus the 23 of "--minimized --data-dir " make 1033.
TEST(CommandLine, RestartArgumentsBringTheSameDataFolderBack) {
    // Read back by the app's own parser, after the program path the system
    // puts first.
    std::u16string long_text(1010, u'x');
    struct Case {
        std::u16string data_dir_arg;
        bool composed;
        std::u16string arguments;
    } cases[] = {
        {u"", true, u"--minimized"},
        {u"D:\\Focus data", true, u"--minimized --data-dir \"D:\\Focus data\""},
        {u"C:\\qs\\", true, u"--minimized --data-dir C:\\qs\\"},
        {u"a \"b", false, u""},   // a quote and a blank could not be carried
        {long_text, false, u""},  // beyond what the system keeps
    };
    for (const Case& c : cases) {
        char16_t arguments[RESTART_ARGUMENTS_CAPACITY];
        // A refusal must leave an empty string and not half a command, as the next check shows.
        // ASSERT is used because the text is read back afterwards.
        ASSERT_EQ(compose_restart_arguments(arguments, RESTART_ARGUMENTS_CAPACITY, c.data_dir_arg.c_str()), c.composed);
        EXPECT_EQ(std::u16string(arguments), c.arguments);
        // A refused case has no arguments that could be read back.
        if (!c.composed) continue;
        std::u16string command = u"\"C:\\Apps\\quorimo.exe\" " + c.arguments;
        CommandLine read = read_command_line(command.c_str());
        EXPECT_EQ(read.minimized, 1);
        EXPECT_EQ(std::u16string(read.data_dir_arg), c.data_dir_arg);
    }
}

TEST(StartUp, ComposesAndTrimsTheDataFolder) {
    // The longest text that fits along with its closing zero. One unit more, as in
    // too_long_appdata, must be refused and not cut, because a cut path would name a different
    // folder.
    std::u16string long_appdata(APPDATA_CAPACITY - 1, u'a');
    std::u16string too_long_appdata(APPDATA_CAPACITY, u'a');
    struct Case {
        const char16_t* data_dir_arg;
        const char16_t* appdata;
        bool found;
        std::u16string folder;
    } cases[] = {
        {u"D:\\My data\\x\\", u"C:\\Roaming", true, u"D:\\My data\\x"},
        {u"Z:/tmp/e2e//", nullptr, true, u"Z:/tmp/e2e"},
        {u"C:\\", nullptr, true, u"C:\\"},
        {u"abc//", nullptr, true, u"abc"},
        {u"ab//", nullptr, true, u"ab/"},
        {u"x//", nullptr, true, u"x//"},  // three units are never shortened
        {u"", u"C:\\Users\\u\\AppData\\Roaming", true, u"C:\\Users\\u\\AppData\\Roaming\\Quorimo"},
        {u"", u"C:\\Roaming\\", true, u"C:\\Roaming\\\\Quorimo"},
        {u"", long_appdata.c_str(), true, long_appdata + u"\\Quorimo"},
        {u"", too_long_appdata.c_str(), false, u""},
        {u"", u"", false, u""},
        {u"", nullptr, false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case with folder length " << c.folder.size());
        // The old text must not survive a refusal: the expected folder is then empty.
        char16_t out[DATA_DIR_CAPACITY] = u"old";
        EXPECT_EQ(compose_data_dir(out, c.data_dir_arg, c.appdata), c.found);
        EXPECT_EQ(text16(out), c.folder);
    }
}

// Starts from the state init_app_state leaves, with no data folder set. A test that needs files
// calls load_from_folder, and the others show how the app behaves without a folder.
class StartUpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        init_app_state(app);
    }
    // Loads as start-up does from this test's folder, with `cmdline`.
    void load_from_folder(const char16_t* cmdline) {
        // The folder has to be set before load_app_state, which reads and writes nothing on disk
        // without one. It comes from the fixture and not from a --data-dir in `cmdline`.
        use_data_folder();
        CommandLine options = read_command_line(cmdline);
        load_app_state(app, &options);
    }
    // Gives a missing file a text of its own, so that it can't be mistaken for an empty one.
    std::string file(const char* name) const {
        FileBytes bytes = read_file_bytes(folder.file(name));
        return bytes.found ? bytes.bytes : "(missing)";
    }
};

TEST_F(StartUpTest, StartsIdleWithDefaults) {
    EXPECT_EQ(app->round_state, ROUND_IDLE);
    EXPECT_EQ(app->notice.kind, NOTICE_NONE);
    EXPECT_EQ(app->list_hover, -1);
    // The default of 30 minutes in milliseconds: 30 * 60000 = 1800000.
    EXPECT_EQ(app->round_length_ms, 1800000);
    EXPECT_EQ(app->window_visible, 1);
    EXPECT_EQ(text16(app->title), u"Quorimo");
    EXPECT_EQ(app->settings.option_values[OPT_MINUTES], 30);
    EXPECT_EQ(app->settings.option_values[OPT_REMIND_KEY], SHORTCUT_DEFAULT);
    // An empty folder path is how the state says that there is no data folder.
    EXPECT_EQ(text16(app->projects.dir), u"");
}

TEST_F(StartUpTest, EnsuresHeadersAndLoadsProjectsThenSettings) {
    // projects.csv exists already, so loading must leave it byte for byte as it is; rounds.csv is
    // missing and gets its header.
    ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), "id,name,deleted\n1,Writing,0\n2,Old,1\n"));
    ASSERT_TRUE(write_file_bytes(folder.file("settings.ini"), "minutes=45\nproject=1\nremind_key=80\n"));
    load_from_folder(u"quorimo.exe");
    EXPECT_EQ(file("rounds.csv"), "start,end,seconds,project_id\n");
    EXPECT_EQ(file("projects.csv"), "id,name,deleted\n1,Writing,0\n2,Old,1\n");
    // Deleted projects stay in the list and count too, so 2 and not 1.
    EXPECT_EQ(app->projects.count, 2);
    // The saved project is accepted only if the loaded list has it, so the projects must be loaded
    // before the settings.
    EXPECT_EQ(app->current_project_id, 1);
    EXPECT_EQ(app->round_length_ms, 45 * 60000);
    // The saved 80 is 0x50, the key code of P with no modifier, so the default takes its place.
    EXPECT_EQ(app->settings.option_values[OPT_REMIND_KEY], SHORTCUT_DEFAULT);  // P alone cannot be a shortcut
    EXPECT_EQ(app->idle_override_ms, 0);
}

TEST_F(StartUpTest, AnEmptyFolderGetsBothLogsWithTheirHeadersOnly) {
    load_from_folder(u"quorimo.exe");
    EXPECT_EQ(file("rounds.csv"), "start,end,seconds,project_id\n");
    EXPECT_EQ(file("projects.csv"), "id,name,deleted\n");
    EXPECT_EQ(app->projects.count, 0);
}

TEST_F(StartUpTest, SelectsNoProjectForADeletedOrUnknownSavedProject) {
    ASSERT_TRUE(write_file_bytes(folder.file("projects.csv"), "id,name,deleted\n1,Writing,0\n2,Old,1\n"));
    // Project 2 is in the list but marked deleted, and 9 isn't there at all; both must end as 0,
    // which means no project.
    for (const char* saved : {"project=2\n", "project=9\n"}) {
        SCOPED_TRACE(saved);
        ASSERT_TRUE(write_file_bytes(folder.file("settings.ini"), saved));
        // The same app is loaded once per pass, so the list of the pass before is released first.
        free_projects(&app->projects);
        load_from_folder(u"quorimo.exe");
        EXPECT_EQ(app->current_project_id, 0);
    }
}

// The exact length and the minutes option part ways here: the length keeps its seconds, while the
// option is rounded up to whole minutes and kept within 1 to 120. So 90 s give 2 minutes, 1 s
// gives 1, and 7201 s would give 121 but stop at 120.
TEST_F(StartUpTest, CommandLineOverridesTheRoundLengthAndIdleThreshold) {
    struct Case {
        const char16_t* cmdline;
        // 64 bits are needed: INT_MAX seconds times 1000 doesn't fit in 32.
        int64_t length_ms;
        int32_t minutes;
        // 0 means no override, which is also what "--idle-seconds 0" gives.
        int64_t idle_ms;
    } cases[] = {
        {u"q.exe --round-seconds 90", 90000, 2, 0},
        {u"q.exe --round-seconds 60 --idle-seconds 3", 60000, 1, 3000},
        {u"q.exe --round-seconds 1", 1000, 1, 0},
        {u"q.exe --round-seconds 7201", 7201000, 120, 0},
        {u"q.exe --round-seconds 99999999999", (int64_t)INT_MAX * 1000, 120, 0},
        {u"q.exe --round-seconds=90 --idle-seconds 0", 30 * 60000, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length_ms);
        free_projects(&app->projects);
        load_from_folder(c.cmdline);
        EXPECT_EQ(app->round_length_ms, c.length_ms);
        // The last case expects 30 right after one that left 120, so a load must begin from the
        // defaults and not from what the state held before.
        EXPECT_EQ(app->settings.option_values[OPT_MINUTES], c.minutes);
        EXPECT_EQ(app->idle_override_ms, c.idle_ms);
    }
    EXPECT_EQ(file("settings.ini"), "(missing)");  // overrides are not saved by loading
}

TEST_F(StartUpTest, WithoutADataFolderNothingIsReadOrWritten) {
    CommandLine options = read_command_line(u"q.exe --round-seconds 5");
    load_app_state(app, &options);
    // The override applies even without a folder, since it comes from the command line and not
    // from a file.
    EXPECT_EQ(app->round_length_ms, 5000);
    EXPECT_EQ(app->projects.count, 0);
    store_window_position(app, 10, 20);
    // The fixture's folder exists but was never handed to the app, so a file in it would mean a
    // write to the wrong place.
    EXPECT_TRUE(list_file_names(folder.path).empty());
}

TEST_F(StartUpTest, RemembersAMovedPositionOnce) {
    load_from_folder(u"q.exe");
    // A negative x is a valid position, as on a monitor left of the primary one, and must be saved
    // with its sign.
    EXPECT_TRUE(store_window_position(app, -8, 120));
    EXPECT_NE(file("settings.ini").find("x=-8\ny=120\n"), std::string::npos);
    // Replaces the file with a marker, so that a needless write of the same position would show:
    // saving the settings would wipe the marker out.
    ASSERT_TRUE(write_file_bytes(folder.file("settings.ini"), "marker\n"));
    EXPECT_FALSE(store_window_position(app, -8, 120));
    EXPECT_EQ(file("settings.ini"), "marker\n");
    // A change in one coordinate is enough to count as moved.
    EXPECT_TRUE(store_window_position(app, -8, 121));
    EXPECT_EQ(app->settings.y, 121);
}

// The window is moved and never resized: one at 1200 to 1500 is 300 wide, so it goes to 980 to
// 1280. Where it is larger than the work area, the left and top edges win over the right and
// bottom ones, which keeps the title bar within reach.
TEST(StartUp, ClampsTheWindowIntoTheWorkArea) {
    Rect work = {0, 0, 1280, 760};
    struct Case {
        Rect window;
        Rect placed;
    } cases[] = {
        {{100, 100, 400, 500}, {100, 100, 400, 500}},
        {{1200, 100, 1500, 500}, {980, 100, 1280, 500}},    // past the right edge
        {{100, 700, 400, 1100}, {100, 360, 400, 760}},      // past the bottom
        {{-50, -30, 250, 370}, {0, 0, 300, 400}},           // above and left of it
        {{3000, 2000, 3300, 2400}, {980, 360, 1280, 760}},  // a monitor that is gone
        {{500, 10, 1900, 1000}, {0, 0, 1400, 990}},         // larger: the top-left corner stays in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window at " << c.window.left << "," << c.window.top);
        Rect placed = clamp_to_work_area(c.window, work);
        EXPECT_EQ(placed.left, c.placed.left);
        EXPECT_EQ(placed.top, c.placed.top);
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
    // Its edges don't start at 0, so clamping has to use the area's own left edge: a window at
    // 1000 moves to 1280.
    Rect second = {1280, 40, 2560, 1024};  // a work area right of the primary one
    Rect placed = clamp_to_work_area({1000, 100, 1300, 500}, second);
    EXPECT_EQ(placed.left, 1280);
}

// settings.ini reading and writing and the shortcut rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/history_model.h"
#include "data/settings_file.h"
#include "platform/file_faults.h"
#include "support/test_files.h"

using namespace std::string_literals;

namespace {

// The defaults written out by hand instead of asked of the code under test, so a changed default
// fails here. Fields not named, such as the project, the position and countup, are zero.
Settings defaults() {
    Settings s{};
    s.option_values[OPT_MINUTES] = 30;
    s.option_values[OPT_IDLE] = 1;
    s.option_values[OPT_IDLE_MINUTES] = 5;
    s.option_values[OPT_AUTOSTART] = 0;
    s.option_values[OPT_REMIND] = 1;
    // 848 is 0x350: P (0x50) with Ctrl and Alt (0x300).
    s.option_values[OPT_REMIND_KEY] = 848;
    s.scale = 1.0f;
    s.history_view = HISTORY_WEEK;
    s.history_project = HISTORY_ALL_PROJECTS;
    return s;
}

// Compares field by field, so a failure names the field. The scale is compared exactly, which
// works because the scales loaded here, such as 1.25 and 1.5, have exact binary forms.
void expect_settings(const Settings& actual, const Settings& expected) {
    for (int32_t row = 0; row < OPTION_COUNT; row++)
        EXPECT_EQ(actual.option_values[row], expected.option_values[row]) << "row " << row;
    EXPECT_EQ(actual.project, expected.project);
    EXPECT_EQ(actual.has_position, expected.has_position);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.countup, expected.countup);
    EXPECT_EQ(actual.scale, expected.scale);
    EXPECT_EQ(actual.history_view, expected.history_view);
    EXPECT_EQ(actual.history_project, expected.history_project);
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.path.empty()); }

    Settings load(const std::string& bytes) {
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot stand in
        // a function that returns Settings.
        EXPECT_TRUE(write_file_bytes(folder.file("settings.ini"), bytes));
        Settings s;
        memset(&s, 0x5A, sizeof s);  // every field must be set, not left over
        load_settings(&s, folder.path16().c_str());
        return s;
    }
    // Returns the raw bytes, so tests check order, line ends and number formats exactly.
    std::string saved() { return read_file_bytes(folder.file("settings.ini")).bytes; }

    TempFolder folder;
};

// Each case starts from the defaults and edits only what its file should change. A refused value
// leaves what was there before, not the default: "minutes=45" followed by "minutes=500" stays 45.
TEST_F(SettingsFile, AppliesValidLinesAndIgnoresTheRest) {
    struct Case {
        // A std::string and not a char pointer, because one case has a NUL inside a line; its `s`
        // literal keeps the bytes after the NUL.
        std::string file;
        void (*edit)(Settings*);  // what the file changes from the defaults
    } cases[] = {
        {"", [](Settings*) {}},
        {"minutes=0\n", [](Settings*) {}},
        {"minutes=121\n", [](Settings*) {}},
        {"minutes=abc\n", [](Settings*) {}},
        {"minutes=25 \n", [](Settings*) {}},
        {"Minutes=25\n", [](Settings*) {}},
        {"minutes =25\n", [](Settings*) {}},
        {"minutes=25=1\n", [](Settings*) {}},
        {"minutes\nidle\n=0\n", [](Settings*) {}},
        {"minutes=120\n", [](Settings* s) { s->option_values[OPT_MINUTES] = 120; }},
        {"minutes= 25\n", [](Settings* s) { s->option_values[OPT_MINUTES] = 25; }},
        {"minutes=1\nminutes=45\n", [](Settings* s) { s->option_values[OPT_MINUTES] = 45; }},
        {"minutes=45\nminutes=500\n", [](Settings* s) { s->option_values[OPT_MINUTES] = 45; }},
        {"\xEF\xBB\xBFminutes=45\r\nidle=0\r\nremind=0",
         [](Settings* s) {
             // A byte order mark, CRLF line ends and a last line without a line end must not cost
             // any of the three values.
             s->option_values[OPT_MINUTES] = 45;
             s->option_values[OPT_IDLE] = 0;
             s->option_values[OPT_REMIND] = 0;
         }},
        {"minutes=4\0"
         "5\nidle=0\n"s,
         [](Settings* s) { s->option_values[OPT_IDLE] = 0; }},
        {"idle=2\nremind=-1\n", [](Settings*) {}},
        {"idle_minutes=60\n", [](Settings* s) { s->option_values[OPT_IDLE_MINUTES] = 60; }},
        {"idle_minutes=61\n", [](Settings*) {}},
        {"remind_key=80\n", [](Settings*) {}},    // P without modifiers
        {"remind_key=2128\n", [](Settings*) {}},  // bit 0x800
        {"remind_key=1104\n", [](Settings*) {}},  // Shift alone
        {"remind_key=4096\n", [](Settings*) {}},  // out of range
        {"remind_key=0\n", [](Settings* s) { s->option_values[OPT_REMIND_KEY] = 0; }},
        {"remind_key=1616\n", [](Settings* s) { s->option_values[OPT_REMIND_KEY] = 1616; }},  // Alt+Shift+P
        {"project=-1\n", [](Settings*) {}},
        {"project=7\n", [](Settings* s) { s->project = 7; }},
        {"countup=2\n", [](Settings*) {}},
        {"history_view=2\nhistory_project=7\n",
         [](Settings* s) {
             s->history_view = HISTORY_YEAR;
             s->history_project = 7;
         }},
        {"history_project=0\nhistory_project=-1\n", [](Settings*) {}},
        {"history_view=3\nhistory_view=-1\nhistory_project=-2\n", [](Settings*) {}},
        {"countup=1\n", [](Settings* s) { s->countup = 1; }},
        {"x=120\n", [](Settings* s) { s->x = 120; }},
        {"y=-30\nx=120\nx=7\n",
         [](Settings* s) {
             // The position counts once both coordinates were read, in either order; x alone, in
             // the case above, sets x but not has_position. The second x replaces the first.
             s->has_position = 1;
             s->x = 7;
             s->y = -30;
         }},
        {"scale=1.5\n", [](Settings* s) { s->scale = 1.5f; }},
        {"scale=1.5x\n", [](Settings* s) { s->scale = 1.5f; }},
        {"scale= 1.25\n", [](Settings* s) { s->scale = 1.25f; }},
        {"scale=2\n", [](Settings* s) { s->scale = 2.0f; }},
        {"scale=1.5\nscale=2.5\nscale=0.9\nscale=abc\nscale=\nscale=nan\n", [](Settings* s) { s->scale = 1.5f; }},
        {"autostart=1\n=1\n", [](Settings*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Settings expected = defaults();
        c.edit(&expected);
        expect_settings(load(c.file), expected);
    }
}

// Two ways to have no file: a folder without settings.ini, and an empty folder name while a file
// with other values exists in the test folder, which must not be picked up.
TEST_F(SettingsFile, MissingFileOrFolderGivesDefaults) {
    Settings s;
    memset(&s, 0x5A, sizeof s);
    load_settings(&s, folder.path16().c_str());
    expect_settings(s, defaults());
    ASSERT_TRUE(write_file_bytes(folder.file("settings.ini"), "minutes=45\n"));
    // Filled with junk again, so the second load cannot pass on values left by the first.
    memset(&s, 0x5A, sizeof s);
    load_settings(&s, u"");
    expect_settings(s, defaults());
}

TEST_F(SettingsFile, SavesEveryValueInItsFormat) {
    Settings s = defaults();
    // With no position set, the file has no x and y lines at all, as the expected text shows.
    EXPECT_TRUE(save_settings(&s, folder.path16().c_str(), 0));
    EXPECT_EQ(saved(),
              "minutes=30\nidle=1\nidle_minutes=5\nremind=1\nremind_key=848\nproject=0\nscale=1.000\ncountup=0\n"
              "history_view=0\nhistory_project=-1\n");

    s.option_values[OPT_MINUTES] = 120;
    s.option_values[OPT_IDLE] = 0;
    s.option_values[OPT_IDLE_MINUTES] = 60;
    s.option_values[OPT_AUTOSTART] = 1;  // lives in the registry, never in the file
    s.option_values[OPT_REMIND] = 0;
    s.option_values[OPT_REMIND_KEY] = 0;
    s.project = 9;
    s.has_position = 1;
    s.x = -1920;
    s.y = 80;
    s.countup = 1;
    s.scale = 1.25f;
    s.history_view = HISTORY_MONTH;
    s.history_project = 0;
    // The project argument wins over the field: 9 was set above, 4 is written, and s.project
    // becomes 4 as well.
    EXPECT_TRUE(save_settings(&s, folder.path16().c_str(), 4));
    EXPECT_EQ(s.project, 4);
    EXPECT_EQ(saved(),
              "minutes=120\nidle=0\nidle_minutes=60\nremind=0\nremind_key=0\nproject=4\nscale=1.250\n"
              "countup=1\nhistory_view=1\nhistory_project=0\nx=-1920\ny=80\n");

    Settings back;
    load_settings(&back, folder.path16().c_str());
    // Autostart was 1 but is not in the file, so loading gives its default 0; the expected value
    // follows that before the comparison.
    s.option_values[OPT_AUTOSTART] = 0;
    expect_settings(back, s);
    // Only settings.ini may be left in the folder, with no helper file from the saving.
    EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"settings.ini"});
}

TEST_F(SettingsFile, WritesTheScaleAsPrintfRoundsIt) {
    // Halves of a thousandth (1.0625, 1.1875) round to even, as %.3f does.
    for (float scale : {1.0f, 1.0005f, 1.0625f, 1.1875f, 1.3333334f, 1.9995f, 2.0f}) {
        Settings s = defaults();
        s.scale = scale;
        ASSERT_TRUE(save_settings(&s, folder.path16().c_str(), 0));
        char expected[32];
        // The line ends on both sides make this match a whole line, so a value with extra digits,
        // such as 1.0005 where 1.000 is expected, does not pass. By the even rule 1.0625 gives
        // 1.062 and 1.1875 gives 1.188.
        snprintf(expected, sizeof expected, "\nscale=%.3f\n", static_cast<double>(scale));
        EXPECT_NE(saved().find(expected), std::string::npos) << expected << " in " << saved();
    }
}

TEST_F(SettingsFile, IgnoredValuesAreNotWrittenBack) {
    // Each line is refused in its own way: the scale is above 2, minutes is below 1, and x has no
    // y. Saving then writes the same text as the defaults give.
    Settings s = load("scale=2.5\nx=5\nminutes=0\n");
    EXPECT_TRUE(save_settings(&s, folder.path16().c_str(), 0));
    EXPECT_EQ(saved(),
              "minutes=30\nidle=1\nidle_minutes=5\nremind=1\nremind_key=848\nproject=0\nscale=1.000\ncountup=0\n"
              "history_view=0\nhistory_project=-1\n");
}

TEST_F(SettingsFile, AFailedSaveSaysSoAndLeavesTheFile) {
    Settings s = defaults();
    ASSERT_TRUE(save_settings(&s, folder.path16().c_str(), 0));
    const std::string before = saved();
    // Makes the new content differ from the saved one; otherwise a write that went through in
    // spite of the fault could not be told from an untouched file.
    s.countup = 1;
    for (FileFault fault : {FAULT_OPEN_WRITE, FAULT_WRITE, FAULT_FLUSH, FAULT_CLOSE, FAULT_MOVE}) {
        // Each pass makes another stage of the save fail, from opening the file to moving it into
        // place. At each stage the save must return false, keep the old bytes and leave no second
        // file behind.
        arm_file_fault(fault, 0);
        EXPECT_FALSE(save_settings(&s, folder.path16().c_str(), 0)) << fault;
        EXPECT_EQ(saved(), before) << fault;
        EXPECT_EQ(list_file_names(folder.path), std::vector<std::string>{"settings.ini"}) << fault;
    }
    // The faults are set through free functions and not through the fixture, so they are cleared
    // here before other tests write files.
    clear_file_faults();
}

// An empty folder name counts as success, not as a failed save: the project is still taken over
// into the settings, and nothing is written to the test folder.
TEST_F(SettingsFile, NoDataFolderStillTakesTheProject) {
    Settings s = defaults();
    EXPECT_TRUE(save_settings(&s, u"", 3));
    EXPECT_EQ(s.project, 3);
    EXPECT_TRUE(list_file_names(folder.path).empty());
}

// The low byte is the key; 0x100 is Ctrl, 0x200 Alt and 0x400 Shift. The keys tried sit at the
// edges of the allowed ranges: 0x30 to 0x39 (digits), 0x41 to 0x5A (letters) and 0x70 to 0x7B (F1
// to F12), with the codes just outside them refused. P with one modifier or none is refused too,
// as are 0xB50, which adds bit 0x800 to a valid code, and 0x1350, which has a bit above that.
TEST(Shortcut, NeedsTwoModifiersAndAPlainKey) {
    struct Case {
        ShortcutCode code;
        bool valid;
    } cases[] = {
        {0x350, true},   {0x750, true},  {0x550, true},  {0x650, true},  // Ctrl+Alt, all, Ctrl+Shift, Alt+Shift
        {0x330, true},   {0x339, true},  {0x341, true},  {0x35A, true},  {0x370, true},  {0x37B, true},
        {0, false},      {0x050, false}, {0x150, false}, {0x250, false}, {0x450, false}, {0xB50, false},
        {0x1350, false}, {-1, false},    {0x32F, false}, {0x33A, false}, {0x340, false}, {0x35B, false},
        {0x36F, false},  {0x37C, false}, {0x320, false}, {0x361, false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_valid_shortcut(c.code), c.valid) << std::hex << c.code;
}

}  // namespace

// The setup program's start-up decisions: arguments, mode from the file
// name, derived paths, the options an install starts with, exit codes, and
// the command line of the copy that finishes an uninstall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/setup_command_line.h"
#include "text/wide_text.h"

namespace {

// Cuts each unit to one char, which is enough for the ASCII texts used here. Null gives an empty
// string, so a caller that must tell null from empty has to ask first.
std::string narrow(const char16_t* text) {
    std::string out;
    for (int32_t i = 0; text != nullptr && text[i] != 0; i++) out.push_back(static_cast<char>(text[i]));
    return out;
}

// Keeps an option that was not given apart from one given an empty value: after --dir "" the
// result is "", without --dir it is "(none)".
std::string value_text(const char16_t* value) { return value != nullptr ? narrow(value) : "(none)"; }

// The list starts at the first real argument, without the program's name. The vector dies on
// return but its strings are literals, so a result that points at them stays valid.
SetupArguments parse(std::vector<const char16_t*> arguments) {
    return parse_setup_arguments(static_cast<int32_t>(arguments.size()), arguments.data());
}

}  // namespace

// The parser walks the list once from the left: a value option also takes the argument after it,
// unknown words are passed over without an error, and the later of two equal options wins, as in
// --dir a --dir b, which gives b.
TEST(SetupArgumentsTest, OptionsValuesAndTheirSpelling) {
    struct Case {
        std::vector<const char16_t*> arguments;
        // Flags are 0 or 1, in the order of the numbers in each row.
        int32_t silent, uninstall, no_shell, startup, no_desktop, delete_data;
        const char* dir;       // nullptr: none
        const char* data_dir;  // nullptr: none
    } cases[] = {
        {{u"/S"}, 1, 0, 0, 0, 0, 0, nullptr, nullptr},
        {{u"/s"}, 1, 0, 0, 0, 0, 0, nullptr, nullptr},
        {{u"--uninstall", u"--delete-data", u"--no-shell"}, 0, 1, 1, 0, 0, 1, nullptr, nullptr},
        {{u"--startup", u"--no-desktop"}, 0, 0, 0, 1, 1, 0, nullptr, nullptr},
        // Long options only exactly as written; "-S" and "/silent" are unknown.
        {{u"--UNINSTALL", u"--Startup", u"-S", u"/silent", u"/S "}, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
        {{u"--dir", u"D:\\Apps", u"--data-dir", u"E:\\Data"}, 0, 0, 0, 0, 0, 0, "D:\\Apps", "E:\\Data"},
        // The value is consumed whatever it is, and is no option then.
        {{u"--dir", u"/S", u"--data-dir", u"--uninstall"}, 0, 0, 0, 0, 0, 0, "/S", "--uninstall"},
        // As the last argument the option is ignored.
        {{u"/S", u"--dir"}, 1, 0, 0, 0, 0, 0, nullptr, nullptr},
        {{u"--data-dir"}, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
        {{u"--dir", u"a", u"--dir", u"b"}, 0, 0, 0, 0, 0, 0, "b", nullptr},
        {{u"--dir", u""}, 0, 0, 0, 0, 0, 0, "", nullptr},
        {{}, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SetupArguments a = parse(c.arguments);
        // The row without arguments has no first element to name it by.
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : narrow(c.arguments[0]));
        EXPECT_EQ(a.silent, c.silent);
        EXPECT_EQ(a.uninstall, c.uninstall);
        EXPECT_EQ(a.no_shell, c.no_shell);
        EXPECT_EQ(a.startup, c.startup);
        EXPECT_EQ(a.no_desktop, c.no_desktop);
        EXPECT_EQ(a.delete_data, c.delete_data);
        EXPECT_EQ(value_text(a.dir), c.dir != nullptr ? c.dir : "(none)");
        EXPECT_EQ(value_text(a.data_dir), c.data_dir != nullptr ? c.data_dir : "(none)");
    }
}

// The name test looks only at what follows the last backslash, compares it whole and ignores case.
// A folder called uninstall.exe therefore doesn't make the setup program an uninstaller, and
// neither does a longer name that contains the word.
TEST(SetupPathsTest, UninstallerNameFolderAndTrailingBackslashes) {
    struct NameCase {
        const char16_t* path;
        bool uninstaller;
    } names[] = {
        {u"C:\\Users\\a\\AppData\\Local\\Programs\\Quorimo\\uninstall.exe", true},
        {u"C:\\Q\\UNINSTALL.EXE", true},
        {u"uninstall.exe", true},
        {u"C:\\Q\\uninstall.exe.bak", false},
        {u"C:\\Q\\my-uninstall.exe", false},
        {u"C:\\uninstall.exe\\QuorimoSetup.exe", false},
        {u"C:\\Q\\", false},
        {u"\\uninstall.exe", true},
    };
    for (const NameCase& c : names) EXPECT_EQ(is_uninstaller_path(c.path), c.uninstaller) << narrow(c.path);

    // Sixteen units hold "C:\A b" and its terminator but not the 20 units of the long folder. A
    // failed call must leave an empty string: the second call would otherwise still show the first
    // one's folder, the third a folder cut short.
    char16_t folder[16];
    EXPECT_TRUE(folder_of_path(folder, 16, u"C:\\A b\\uninstall.exe"));
    EXPECT_EQ(narrow(folder), "C:\\A b");
    EXPECT_FALSE(folder_of_path(folder, 16, u"uninstall.exe"));
    EXPECT_EQ(folder[0], 0);
    EXPECT_FALSE(folder_of_path(folder, 16, u"C:\\a-folder-too-long\\uninstall.exe"));
    EXPECT_EQ(folder[0], 0);

    // Every trailing backslash goes, except where it makes the path a root: "C:" alone would mean
    // the current folder of drive C, and a lone backslash would become an empty path.
    struct TrimCase {
        const char16_t* path;
        const char* trimmed;
    } trims[] = {
        {u"C:\\Apps\\", "C:\\Apps"},
        {u"C:\\Apps\\\\", "C:\\Apps"},
        {u"C:\\", "C:\\"},
        {u"\\", "\\"},
        {u"\\\\server\\share\\", "\\\\server\\share"},
        {u"C:\\Apps", "C:\\Apps"},
    };
    for (const TrimCase& c : trims) {
        // Trimming works in place, so each literal is copied into a writable buffer first.
        char16_t path[32];
        ASSERT_TRUE(text_copy(path, 32, c.path));
        trim_folder_path(path);
        EXPECT_EQ(narrow(path), c.trimmed);
    }
}

TEST(SetupPathsTest, AppAndUninstallerPathsAndKeptDataMessage) {
    SetupState setup = {};
    text_copy(setup.install_dir, SETUP_PATH_CAPACITY, u"C:\\Apps\\Quorimo");
    text_copy(setup.data_dir, SETUP_PATH_CAPACITY, u"D:\\Data");
    EXPECT_TRUE(compose_setup_paths(&setup));
    EXPECT_EQ(narrow(setup.app_path), "C:\\Apps\\Quorimo\\quorimo.exe");
    EXPECT_EQ(narrow(setup.uninstaller_path), "C:\\Apps\\Quorimo\\uninstall.exe");
    EXPECT_EQ(narrow(setup.kept_data_message), "Your data was kept in D:\\Data.");

    // The longest folder whose uninstaller path still fits (259 units), and
    // the ones just past it, where quorimo.exe would fit but uninstall.exe
    // would not: those name no file at all, so an install writes nothing.
    struct Case {
        // The name and its backslash add 14 units for uninstall.exe and 12 for quorimo.exe. 245 +
        // 14 is 259, the limit; 247 + 14 is 261 while 247 + 12 is still 259; at 248 neither fits.
        // With length 0 the paths would start with a backslash and point at the root of the
        // current drive.
        int32_t folder_length;
        bool fits;
    } cases[] = {{245, true}, {246, false}, {247, false}, {248, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder_length);
        // Three units of the length are the drive, colon and backslash.
        std::u16string folder = c.folder_length > 0 ? u"C:\\" + std::u16string(c.folder_length - 3, u'x') : u"";
        text_copy(setup.install_dir, SETUP_PATH_CAPACITY, folder.c_str());
        // The same setup serves all rows, and the first row fills both paths. The later rows thus
        // also show that a failed call clears what an earlier one composed.
        EXPECT_EQ(compose_setup_paths(&setup), c.fits);
        EXPECT_EQ(setup.app_path[0] != 0, c.fits);
        EXPECT_EQ(setup.uninstaller_path[0] != 0, c.fits);
        if (c.fits) {
            EXPECT_EQ(text_length(setup.uninstaller_path), 259);
        }
    }
}

// Accepted are a letter, colon and backslash, or two backslashes followed by something other than
// a backslash. "C:Apps" and "\Apps" are refused because Windows completes them from the current
// folder or drive, so the same text could name different places.
TEST(SetupPathsTest, OnlyDriveAndNetworkPathsAreAbsoluteFolders) {
    struct Case {
        const char16_t* path;
        bool absolute;
    } cases[] = {
        {u"C:\\Apps\\Quorimo", true},
        {u"A:\\", true},
        {u"Z:\\Apps", true},
        {u"a:\\", true},
        {u"z:\\", true},
        {u"\\\\server\\share", true},
        {u"C:Apps", false},
        {u"\\Apps", false},
        {u"Apps\\Quorimo", false},
        {u"\\\\", false},
        {u"\\\\\\x", false},
        {u"", false},
        {u"1:\\x", false},
        // The neighbours of the letters' ranges are no drive letters.
        {u"@:\\x", false},
        {u"[:\\x", false},
        {u"`:\\x", false},
        {u"{:\\x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_absolute_folder_path(c.path), c.absolute) << narrow(c.path);
}

TEST(SetupStartPageTest, OptionsFollowWhatIsInstalledAndTheSilentArguments) {
    struct Case {
        const char* name;
        std::vector<const char16_t*> arguments;
        InstalledFacts facts;  // app, uninstall entry, desktop link, startup value
        // option0 is the desktop shortcut, option1 the startup entry. Existing links count only if
        // the app or its uninstall entry is there and --no-shell is absent; otherwise the start is
        // 1, 0, as in the fresh row despite its startup value of 1. The silent arguments are
        // applied on top: over an install with facts 1, 1, 1, 0, --startup turns 1, 0 into 1, 1.
        int32_t option0, option1;
    } cases[] = {
        {"fresh", {}, {0, 0, 1, 1}, 1, 0},
        {"installed: shows the shortcut and startup entry", {}, {1, 1, 0, 1}, 0, 1},
        {"app alone counts as installed", {}, {1, 0, 1, 0}, 1, 0},
        {"entry alone counts as installed", {}, {0, 1, 0, 1}, 0, 1},
        {"--no-shell starts fresh", {u"--no-shell"}, {1, 1, 0, 1}, 1, 0},
        {"silent arguments", {u"/S", u"--no-desktop", u"--startup"}, {0, 0, 0, 0}, 0, 1},
        {"without /S they do nothing", {u"--no-desktop", u"--startup"}, {0, 0, 0, 0}, 1, 0},
        {"silent over an install", {u"/S", u"--startup"}, {1, 1, 1, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroed, so uninstall_mode is 0 and the install page is chosen.
        SetupState setup = {};
        SetupArguments arguments = parse(c.arguments);
        choose_start_page(&setup, &arguments, &c.facts);
        EXPECT_EQ(setup.page, PAGE_INSTALL);
        EXPECT_EQ(setup.options[0], c.option0);
        EXPECT_EQ(setup.options[1], c.option1);
        EXPECT_EQ(setup.silent, arguments.silent);
        EXPECT_EQ(setup.no_shell, arguments.no_shell);
    }
}

TEST(SetupStartPageTest, UninstallDeletesDataOnlyWhenSilentAndAsked) {
    struct Case {
        std::vector<const char16_t*> arguments;
        int32_t delete_data;
    } cases[] = {
        {{u"/S", u"--delete-data"}, 1},
        {{u"--delete-data"}, 0},
        {{u"/S"}, 0},
    };
    for (const Case& c : cases) {
        SetupState setup = {};
        // Must be set before choose_start_page, which picks the page by it. On the uninstall page
        // options[0] means deleting the data, no longer the desktop shortcut.
        setup.uninstall_mode = 1;
        SetupArguments arguments = parse(c.arguments);
        // With every fact at 1, a mix-up with the install page's options would show as a 1 in the
        // rows that expect 0.
        InstalledFacts facts = {1, 1, 1, 1};
        choose_start_page(&setup, &arguments, &facts);
        EXPECT_EQ(setup.page, PAGE_UNINSTALL);
        EXPECT_EQ(setup.options[0], c.delete_data);
        EXPECT_EQ(narrow(setup.heading), "Uninstall Quorimo?");
        EXPECT_EQ(narrow(setup.body), "Removes the app, its shortcuts and its startup entry.");
    }
}

// Success is 0 even if the app is running. Among failures the body for another setup gives 3
// whether or not the app runs, so it is decided before the running app is looked at. A page that
// is no outcome, such as one still waiting for a choice, gives 1.
TEST(SetupExitCodeTest, OnePerOutcome) {
    struct Case {
        int32_t page;
        const char16_t* body;
        bool app_running;
        int32_t code;
    } cases[] = {
        {PAGE_INSTALLED, TEXT_INSTALLED_BODY, false, 0}, {PAGE_UNINSTALLED, TEXT_EMPTY, true, 0},
        {PAGE_FAILED, TEXT_NOT_CLOSED_BODY, true, 2},    {PAGE_FAILED, TEXT_APP_WRITE_FAILED_BODY, false, 1},
        {PAGE_FAILED, TEXT_OTHER_SETUP_BODY, false, 3},  {PAGE_FAILED, TEXT_OTHER_SETUP_BODY, true, 3},
        {PAGE_APP_RUNNING, TEXT_RUNNING_BODY, true, 1},  {PAGE_INSTALL, TEXT_EMPTY, false, 1},
        {PAGE_UNINSTALL, TEXT_UNINSTALL_BODY, false, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(silent_exit_code(c.page, c.body, c.app_running), c.code) << c.page;
}

// Only an empty argument or one with a space or a quote mark gets quotes. Backslashes count as
// escapes just before a quote mark: in x\"y the one backslash becomes two and the mark gets its
// own, three in a row, while the pair inside a\\b c stays as it is.
TEST(SetupQuotingTest, ArgumentsComeBackUnchangedFromTheCommandLineSplitter) {
    struct Case {
        const char16_t* argument;
        const char* quoted;
    } cases[] = {
        {u"plain", "plain"},
        {u"", "\"\""},
        {u"C:\\Program Files\\Q", "\"C:\\Program Files\\Q\""},
        // Backslashes before the closing quote are doubled, elsewhere literal.
        {u"C:\\with space\\", "\"C:\\with space\\\\\""},
        {u"a\\\\b c", "\"a\\\\b c\""},
        {u"say \"hi\"", "\"say \\\"hi\\\"\""},
        {u"x\\\"y", "\"x\\\\\\\"y\""},
        // Characters a command interpreter would act on mean nothing here.
        {u"100%TEMP%&^!()", "100%TEMP%&^!()"},
    };
    for (const Case& c : cases) {
        // The function appends, so the buffer must hold a terminated string beforehand; here an
        // empty one, which gets no leading space.
        char16_t out[64] = {};
        ASSERT_TRUE(append_quoted_argument(out, 64, c.argument));
        EXPECT_EQ(narrow(out), c.quoted);
    }
    // After existing text a space comes first: "prog" grows to 10 units. The last argument would
    // add 15 more, a space, two quotes and 12 letters, which 16 units can't hold.
    char16_t line[16] = u"prog";
    ASSERT_TRUE(append_quoted_argument(line, 16, u"a b"));
    EXPECT_EQ(narrow(line), "prog \"a b\"");
    EXPECT_FALSE(append_quoted_argument(line, 16, u"does not fit"));
}

TEST(SetupFinishUninstallTest, OnlyAnUninstallerAndItsOwnFolder) {
    struct Case {
        std::vector<const char16_t*> arguments;
        bool accepted;
    } cases[] = {
        {{u"--finish-uninstall", u"412", u"C:\\Q & 100%\\uninstall.exe", u"C:\\Q & 100%"}, true},
        {{u"--finish-uninstall", u"18446744073709551", u"C:\\Q\\UNINSTALL.EXE", u"C:\\Q"}, true},
        {{u"--finish-uninstall", u"412", u"C:\\Q\\uninstall.exe"}, false},
        {{u"--finish-uninstall", u"412", u"C:\\Q\\uninstall.exe", u"C:\\Q", u"x"}, false},
        {{u"--finish-uninstal", u"412", u"C:\\Q\\uninstall.exe", u"C:\\Q"}, false},
        {{u"--finish-uninstall", u"0", u"C:\\Q\\uninstall.exe", u"C:\\Q"}, false},
        {{u"--finish-uninstall", u"41x", u"C:\\Q\\uninstall.exe", u"C:\\Q"}, false},
        {{u"--finish-uninstall", u"", u"C:\\Q\\uninstall.exe", u"C:\\Q"}, false},
        {{u"--finish-uninstall", u"12345678901234567890", u"C:\\Q\\uninstall.exe", u"C:\\Q"}, false},
        {{u"--finish-uninstall", u"412", u"C:\\Q\\rounds.csv", u"C:\\Q"}, false},
        {{u"--finish-uninstall", u"412", u"C:\\Q\\uninstall.exe", u"C:\\"}, false},
        {{u"--finish-uninstall", u"412", u"C:\\Q\\uninstall.exe", u"C:\\q"}, false},
        {{u"--finish-uninstall", u"412", u"C:\\Q\\uninstall.exe", u"C:\\Q\\"}, false},
        {{u"--finish-uninstall", u"412", u"uninstall.exe", u""}, false},
        // Its only backslash first: the root of whatever drive is current, never a folder of ours.
        {{u"--finish-uninstall", u"412", u"\\uninstall.exe", u""}, false},
    };
    for (const Case& c : cases) {
        FinishUninstallArguments out = {};
        bool accepted = parse_finish_uninstall(static_cast<int32_t>(c.arguments.size()), c.arguments.data(), &out);
        // Reads the second and third argument of every row, so a new row needs at least three.
        EXPECT_EQ(accepted, c.accepted) << narrow(c.arguments[1]) << " " << narrow(c.arguments[2]);
        if (accepted) {
            EXPECT_EQ(out.uninstaller, c.arguments[2]);
            EXPECT_EQ(out.folder, c.arguments[3]);
        }
    }
    FinishUninstallArguments out = {};
    // The table checks only whether a handle is accepted; this checks that its digits become the
    // right number.
    const char16_t* valid[] = {u"--finish-uninstall", u"412", u"C:\\Q\\uninstall.exe", u"C:\\Q"};
    ASSERT_TRUE(parse_finish_uninstall(4, valid, &out));
    EXPECT_EQ(out.process_handle, 412u);
}

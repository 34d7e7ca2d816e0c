// Start-up decisions of the setup program that need no system call; see
// setup_command_line.h. Paths are compared and cut at backslashes only, as
// the platform spells them.
#include "setup/setup_command_line.h"

#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

// The index of the last backslash of `path`, or -1.
int32_t last_backslash(const char16_t* path) {
    int32_t found = -1;
    for (int32_t i = 0; path[i] != 0; i++) {
        if (path[i] == u'\\') found = i;
    }
    return found;
}

bool is_blank_or_quote(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'"';
}

}  // namespace

SetupArguments parse_setup_arguments(int32_t count, const char16_t* const* arguments) {
    SetupArguments result = {};
    for (int32_t i = 0; i < count; i++) {
        const char16_t* argument = arguments[i];
        // False for the last argument: a final "--dir" or "--data-dir" then matches no branch and
        // is skipped, so the read of the next argument stays inside the vector.
        bool has_value = i + 1 < count;
        if (names_equal_ascii_ci(argument, u"/S")) {
            result.silent = 1;
        } else if (texts_equal(argument, u"--uninstall")) {
            result.uninstall = 1;
        } else if (texts_equal(argument, u"--no-shell")) {
            result.no_shell = 1;
        } else if (texts_equal(argument, u"--startup")) {
            result.startup = 1;
        } else if (texts_equal(argument, u"--no-desktop")) {
            result.no_desktop = 1;
        } else if (texts_equal(argument, u"--delete-data")) {
            result.delete_data = 1;
        } else if (texts_equal(argument, u"--dir") && has_value) {
            // The increment keeps the value from being read as an option itself: "--dir /S" sets
            // dir to "/S" and leaves silent at 0.
            result.dir = arguments[++i];
        } else if (texts_equal(argument, u"--data-dir") && has_value) {
            result.data_dir = arguments[++i];
        }
    }
    return result;
}

bool is_uninstaller_path(const char16_t* path) {
    // Without a backslash the index is -1, so the comparison starts at 0 and a bare file name
    // works too.
    return names_equal_ascii_ci(path + last_backslash(path) + 1, UNINSTALLER_NAME);
}

// `out` is cleared before `path` is read, so the two must not be the same buffer. For "C:\a\b.exe"
// the last backslash is at 4 and `out` becomes "C:\a"; the backslash itself is dropped, even after
// a drive's colon.
bool folder_of_path(char16_t* out, int32_t capacity, const char16_t* path) {
    if (capacity <= 0) return false;
    out[0] = 0;
    int32_t end = last_backslash(path);
    if (end < 0 || end >= capacity) return false;
    for (int32_t i = 0; i < end; i++) out[i] = path[i];
    out[end] = 0;
    return true;
}

void trim_folder_path(char16_t* path) {
    int32_t length = text_length(path);
    // "C:\a\\" shrinks to "C:\a", while "C:\\" stops at length 3, because "C:" alone would mean
    // the current folder of that drive.
    while (length > 1 && path[length - 1] == u'\\') {
        if (length == 3 && path[1] == u':') break;  // "C:\"
        path[--length] = 0;
    }
}

bool compose_setup_paths(SetupState* setup) {
    // Always fits: a path of at most 259 units and the sentence around it.
    format_text(setup->kept_data_message, KEPT_DATA_MESSAGE_CAPACITY, u"Your data was kept in %ls.", setup->data_dir);
    // Every other path and command the action writes is made from these two
    // and fits when they do: the install either can write all of them or
    // touches nothing.
    if (setup->install_dir[0] == 0 ||
        format_text(setup->app_path, SETUP_PATH_CAPACITY, u"%ls\\%ls", setup->install_dir, APP_NAME) < 0 ||
        format_text(setup->uninstaller_path, SETUP_PATH_CAPACITY, u"%ls\\%ls", setup->install_dir, UNINSTALLER_NAME) <
            0) {
        // Both are cleared because the first may already be complete: "uninstall.exe" is two units
        // longer than "quorimo.exe", so a folder can fit one path and not the other.
        // run_setup_action takes an empty app_path as the sign to fail at once.
        setup->app_path[0] = 0;
        setup->uninstaller_path[0] = 0;
        return false;
    }
    return true;
}

bool is_absolute_folder_path(const char16_t* path) {
    // The tests run left to right and stop at the first mismatch, so a short text is not read past
    // its terminator. "C:" and "C:app" are refused because they depend on the drive's current
    // folder.
    bool drive = ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) && path[1] == u':' &&
                 path[2] == u'\\';
    bool network = path[0] == u'\\' && path[1] == u'\\' && path[2] != 0 && path[2] != u'\\';
    return drive || network;
}

void choose_start_page(SetupState* setup, const SetupArguments* arguments, const InstalledFacts* facts) {
    setup->silent = arguments->silent;
    setup->no_shell = arguments->no_shell;
    setup->heading = TEXT_EMPTY;
    setup->body = TEXT_EMPTY;
    if (setup->uninstall_mode) {
        setup->heading = TEXT_UNINSTALL_HEADING;
        setup->body = TEXT_UNINSTALL_BODY;
        setup->page = PAGE_UNINSTALL;
        // In uninstall mode this option deletes the user's data, so a window starts with it off
        // even when "--delete-data" was given.
        setup->options[0] = arguments->silent && arguments->delete_data ? 1 : 0;
        setup->options[1] = 0;
        return;
    }
    bool fresh = arguments->no_shell || (!facts->app_exists && !facts->uninstall_entry_exists);
    // A repeated install keeps the current state: a shortcut the user has removed is not switched
    // on again.
    setup->options[0] = fresh ? 1 : (facts->desktop_link_to_app ? 1 : 0);
    setup->options[1] = fresh ? 0 : (facts->startup_on ? 1 : 0);
    if (arguments->silent) {
        if (arguments->no_desktop) setup->options[0] = 0;
        if (arguments->startup) setup->options[1] = 1;
    }
    setup->page = PAGE_INSTALL;
}

int32_t silent_exit_code(int32_t page, const char16_t* body, bool app_running) {
    if (page == PAGE_INSTALLED || page == PAGE_UNINSTALLED) return 0;
    if (page != PAGE_FAILED) return 1;
    if (texts_equal(body, TEXT_OTHER_SETUP_BODY)) return 3;
    if (texts_equal(body, TEXT_FOREIGN_UNINSTALLER_BODY)) return 4;
    return app_running ? 2 : 1;
}

bool append_quoted_argument(char16_t* out, int32_t capacity, const char16_t* argument) {
    int32_t length = text_length(out);
    auto put = [&](char16_t unit) {
        // One unit stays reserved for the terminator, so `out` is a terminated text after each
        // step, also when the next unit is refused.
        if (length + 1 >= capacity) return false;
        out[length++] = unit;
        out[length] = 0;
        return true;
    };
    if (length > 0 && !put(u' ')) return false;
    // An empty argument needs its quotes, or it would vanish from the command line and shift the
    // ones after it.
    bool plain = argument[0] != 0;
    for (int32_t i = 0; argument[i] != 0; i++) {
        if (is_blank_or_quote(argument[i])) plain = false;
    }
    if (plain) {
        for (int32_t i = 0; argument[i] != 0; i++) {
            if (!put(argument[i])) return false;
        }
        return true;
    }
    if (!put(u'"')) return false;
    for (int32_t i = 0;; i++) {
        int32_t backslashes = 0;
        while (argument[i] == u'\\') {
            backslashes++;
            i++;
        }
        // Backslashes are literal unless a quote follows them: before an
        // escaped quote or the closing quote each one is doubled.
        bool at_end = argument[i] == 0;
        int32_t written = at_end || argument[i] == u'"' ? 2 * backslashes : backslashes;
        for (int32_t k = 0; k < written; k++) {
            if (!put(u'\\')) return false;
        }
        if (at_end) break;
        if (argument[i] == u'"' && !put(u'\\')) return false;
        if (!put(argument[i])) return false;
    }
    return put(u'"');
}

bool parse_finish_uninstall(int32_t count, const char16_t* const* arguments, FinishUninstallArguments* out) {
    if (count != 4 || !texts_equal(arguments[0], FINISH_UNINSTALL_OPTION)) return false;
    const char16_t* digits = arguments[1];
    uint64_t handle = 0;
    if (digits[0] == 0) return false;
    for (int32_t i = 0; digits[i] != 0; i++) {
        if (digits[i] < u'0' || digits[i] > u'9' || i >= 19) return false;  // 19 digits stay below 2^64
        handle = handle * 10 + static_cast<uint64_t>(digits[i] - u'0');
    }
    if (handle == 0) return false;
    const char16_t* uninstaller = arguments[2];
    const char16_t* folder = arguments[3];
    int32_t cut = last_backslash(uninstaller);
    if (cut <= 0 || !is_uninstaller_path(uninstaller) || text_length(folder) != cut) return false;
    for (int32_t i = 0; i < cut; i++) {
        // Compared unit by unit, so a different case or spelling of the same folder is refused.
        if (folder[i] != uninstaller[i]) return false;
    }
    // `out` is written only after every check has passed; on false it keeps its old content.
    out->process_handle = handle;
    out->uninstaller = uninstaller;
    out->folder = folder;
    return true;
}

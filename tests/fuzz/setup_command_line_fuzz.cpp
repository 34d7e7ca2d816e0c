// The setup program's arguments and paths, of any units: the input's byte
// pairs (little-endian) with 0 separating the arguments. Parsing never
// steps outside them; a quoted argument splits back into itself; the path
// helpers keep to their buffers and agree with each other; and the copy
// that finishes an uninstall accepts only an uninstaller's path with
// exactly the folder before its last backslash, never an empty one.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "setup/setup_command_line.h"
#include "text/command_words.h"
#include "text/wide_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    std::vector<std::u16string> words(1);
    for (size_t i = 0; i + 1 < size; i += 2) {
        char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) {
            words.emplace_back();
        } else {
            words.back() += unit;
        }
    }
    std::vector<const char16_t*> arguments;
    for (const std::u16string& word : words) arguments.push_back(word.c_str());
    const int32_t count = static_cast<int32_t>(arguments.size());

    SetupArguments parsed = parse_setup_arguments(count, arguments.data());
    for (const char16_t* value : {parsed.dir, parsed.data_dir}) {
        bool points_at_an_argument = value == nullptr;
        for (size_t k = 1; k < arguments.size(); k++) points_at_an_argument |= value == arguments[k];
        FUZZ_CHECK(points_at_an_argument);
    }

    FinishUninstallArguments finish{};
    if (parse_finish_uninstall(count, arguments.data(), &finish)) {
        const std::u16string& uninstaller = words[2];
        size_t cut = uninstaller.rfind(u'\\');
        FUZZ_CHECK(cut != std::u16string::npos && cut > 0);
        FUZZ_CHECK(words[3] == uninstaller.substr(0, cut));
        FUZZ_CHECK(is_uninstaller_path(uninstaller.c_str()));
        FUZZ_CHECK(finish.process_handle != 0);
    }

    // Each argument quoted for a command line splits back into itself.
    char16_t line[4096] = u"setup.exe";
    std::vector<std::u16string> quoted;
    for (size_t k = 1; k < words.size(); k++) {
        if (!append_quoted_argument(line, 4096, words[k].c_str())) break;
        quoted.push_back(words[k]);
    }
    FUZZ_CHECK(text_length(line) < 4096);
    CommandWords reader = command_words_of(line);
    char16_t word[4096];
    int32_t length = 0;
    FUZZ_CHECK(next_command_word(&reader, word, 4096, &length));  // the program
    for (const std::u16string& expected : quoted) {
        FUZZ_CHECK(next_command_word(&reader, word, 4096, &length));
        FUZZ_CHECK(std::u16string(word) == expected);
    }

    for (const std::u16string& path : words) {
        for (int32_t capacity : {1, 4, 260}) {
            std::vector<char16_t> folder(static_cast<size_t>(capacity) + 2, u'\xA5A5');
            bool found = folder_of_path(folder.data(), capacity, path.c_str());
            FUZZ_CHECK(folder[static_cast<size_t>(capacity)] == u'\xA5A5');
            size_t cut = path.rfind(u'\\');
            if (found) {
                FUZZ_CHECK(cut != std::u16string::npos && std::u16string(folder.data()) == path.substr(0, cut));
            } else {
                FUZZ_CHECK(folder[0] == 0);
            }
        }
        if (path.size() < SETUP_PATH_CAPACITY) {
            char16_t trimmed[SETUP_PATH_CAPACITY];
            text_copy(trimmed, SETUP_PATH_CAPACITY, path.c_str());
            trim_folder_path(trimmed);
            std::u16string t(trimmed);
            FUZZ_CHECK(path.compare(0, t.size(), t) == 0);  // only trailing backslashes go
            for (size_t k = t.size(); k < path.size(); k++) FUZZ_CHECK(path[k] == u'\\');
            (void)is_absolute_folder_path(trimmed);
        }
    }
    return 0;
}

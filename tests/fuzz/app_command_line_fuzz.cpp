// The app's command line of any units (the input's byte pairs,
// little-endian, up to the first 0): reading the options never steps
// outside the line or its buffers, every value is terminated within its
// capacity, the numbers are positive or 0, and a start-up command composed
// from what was read reads back as the same options. The plain spelling of
// the --data-dir text and of the whole line never grows, stays plain when
// made plain again and names the same instance as the text it came from.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "engine/command_line.h"
#include "fuzz_support.h"
#include "text/full_path.h"
#include "text/wide_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    std::u16string line;
    for (size_t i = 0; i + 1 < size; i += 2) {
        char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        line += unit;
    }
    CommandLine options = read_command_line(line.c_str());
    FUZZ_CHECK(options.round_seconds >= 0 && options.idle_seconds >= 0);
    FUZZ_CHECK(options.checkpoint_seconds >= 0 && options.retry_seconds >= 0);
    FUZZ_CHECK(options.minimized == 0 || options.minimized == 1);
    FUZZ_CHECK(text_length(options.data_dir_arg) < DATA_DIR_ARG_CAPACITY);

    char16_t value[8];
    for (const char16_t* option : {DATA_DIR_OPTION, ROUND_SECONDS_OPTION, u"-", u""}) {
        for (int32_t capacity : {1, 2, 8}) {
            if (find_argument(line.c_str(), option, value, capacity)) FUZZ_CHECK(text_length(value) < capacity);
        }
    }
    FUZZ_CHECK(positive_number_of(line.c_str()) >= 0);

    char16_t composed[RESTART_ARGUMENTS_CAPACITY];
    if (compose_start_up_command(composed, RESTART_ARGUMENTS_CAPACITY, u"C:\\Q\\quorimo.exe", &options)) {
        CommandLine again = read_command_line(composed);
        FUZZ_CHECK(again.round_seconds == options.round_seconds);
        FUZZ_CHECK(again.idle_seconds == options.idle_seconds);
        FUZZ_CHECK(again.checkpoint_seconds == options.checkpoint_seconds);
        FUZZ_CHECK(again.retry_seconds == options.retry_seconds);
        FUZZ_CHECK(again.minimized == options.minimized);
        FUZZ_CHECK(texts_equal(again.data_dir_arg, options.data_dir_arg));
    }
    for (const char16_t* text : {static_cast<const char16_t*>(options.data_dir_arg), line.c_str()}) {
        std::u16string plain = text;
        if (!plain_full_path(&plain[0])) {
            FUZZ_CHECK(texts_equal(plain.c_str(), text));
            continue;
        }
        FUZZ_CHECK(text_length(plain.c_str()) <= text_length(text));
        std::u16string again = plain;
        FUZZ_CHECK(plain_full_path(&again[0]) && texts_equal(again.c_str(), plain.c_str()));
        FUZZ_CHECK(folder_identity_hash(plain.c_str()) == folder_identity_hash(text));
    }

    char16_t restart[RESTART_ARGUMENTS_CAPACITY];
    if (compose_restart_arguments(restart, RESTART_ARGUMENTS_CAPACITY, options.data_dir_arg)) {
        FUZZ_CHECK(texts_equal(read_command_line(restart).data_dir_arg, options.data_dir_arg));
    }
    return 0;
}

// The command line's options and the instance name; see command_line.h.
#include "engine/command_line.h"

#include <climits>
#include <cstdlib>
#include <initializer_list>

#include "platform/platform.h"
#include "text/full_path.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

// The first place where `option` occurs in `text`, or none.
const char16_t* find_text(const char16_t* text, const char16_t* option) {
    // Without this test an empty `option` would be found in any text except an empty one, where
    // the loop below never runs.
    if (option[0] == 0) return text;
    for (; *text != 0; text++) {
        // Cannot run past the end of `text`: its terminator never equals a unit of `option` that
        // is not 0, so the comparison stops there.
        int32_t i = 0;
        while (option[i] != 0 && text[i] == option[i]) i++;
        if (option[i] == 0) return text;
    }
    return nullptr;
}

}  // namespace

bool find_argument(const char16_t* cmdline, const char16_t* option, char16_t* out, int32_t capacity) {
    if (capacity < 1) return false;
    const char16_t* at = find_text(cmdline, option);
    if (at == nullptr) return false;
    // An option that ends the line is still found: the copy below then stops at once, and the
    // caller gets true with an empty `out`.
    at += text_length(option);
    while (*at == u' ') at++;
    char16_t stop = u' ';
    if (*at == u'"') {
        stop = u'"';
        at++;
    }
    int32_t length = 0;
    // The last unit of `out` is kept for the terminator, so a `capacity` of 1 gives an empty text.
    // A value that is too long is cut, and the result is still true.
    while (at[length] != 0 && at[length] != stop && length < capacity - 1) {
        out[length] = at[length];
        length++;
    }
    out[length] = 0;
    return true;
}

int32_t positive_number_of(const char16_t* text) {
    // strtol reads bytes: a unit outside ASCII ends the number as any other
    // non-digit would.
    char narrow[NUMBER_ARGUMENT_CAPACITY];
    int32_t i = 0;
    for (; i < NUMBER_ARGUMENT_CAPACITY - 1 && text[i] != 0; i++) {
        // A plain cast could turn a foreign unit into a digit: U+0131 cut to its low byte is 0x31,
        // the character '1'. With '?' in its place the number ends there.
        narrow[i] = text[i] < 0x80 ? (char)text[i] : '?';
    }
    narrow[i] = 0;
    // Text without leading digits converts to 0. For 99999999999 a 32-bit long already stops at
    // 2147483647, while a 64-bit long holds the full number and is cut down below.
    long value = strtol(narrow, nullptr, 10);
    // long is 32 bits on Windows and 64 on Linux; both builds read alike.
    if (value > INT_MAX) value = INT_MAX;
    return value > 0 ? (int32_t)value : 0;
}

CommandLine read_command_line(const char16_t* cmdline) {
    CommandLine result = {};
    // One buffer serves all four numbers, because each is converted before the next search, and
    // only when that search succeeded: a failed one leaves the previous digits in it.
    char16_t number[NUMBER_ARGUMENT_CAPACITY];
    if (find_argument(cmdline, ROUND_SECONDS_OPTION, number, NUMBER_ARGUMENT_CAPACITY)) {
        result.round_seconds = positive_number_of(number);
    }
    if (find_argument(cmdline, IDLE_SECONDS_OPTION, number, NUMBER_ARGUMENT_CAPACITY)) {
        result.idle_seconds = positive_number_of(number);
    }
    if (find_argument(cmdline, CHECKPOINT_SECONDS_OPTION, number, NUMBER_ARGUMENT_CAPACITY)) {
        result.checkpoint_seconds = positive_number_of(number);
    }
    if (find_argument(cmdline, RETRY_SECONDS_OPTION, number, NUMBER_ARGUMENT_CAPACITY)) {
        result.retry_seconds = positive_number_of(number);
    }
    if (!find_argument(cmdline, DATA_DIR_OPTION, result.data_dir_arg, DATA_DIR_ARG_CAPACITY)) {
        result.data_dir_arg[0] = 0;
    }
    result.minimized = find_text(cmdline, MINIMIZED_OPTION) != nullptr ? 1 : 0;
    return result;
}

namespace {

// The options of compose_start_up_command after the program path, each
// after a blank; false when they cannot be written or do not fit.
bool compose_start_up_options(char16_t* out, int32_t capacity, const CommandLine* options) {
    // Room for the longest part: a blank, --checkpoint-seconds, a blank and ten digits make 32
    // units, plus the terminator.
    constexpr int32_t PART_CAPACITY = 40;
    // The parts start empty, so an option that is not given adds nothing to the joined line and
    // reads back as 0.
    char16_t round[PART_CAPACITY] = u"";
    char16_t idle[PART_CAPACITY] = u"";
    char16_t checkpoint[PART_CAPACITY] = u"";
    char16_t retry[PART_CAPACITY] = u"";
    if (options->round_seconds > 0)
        format_text(round, PART_CAPACITY, u" %ls %d", ROUND_SECONDS_OPTION, options->round_seconds);
    if (options->idle_seconds > 0)
        format_text(idle, PART_CAPACITY, u" %ls %d", IDLE_SECONDS_OPTION, options->idle_seconds);
    if (options->checkpoint_seconds > 0)
        format_text(checkpoint, PART_CAPACITY, u" %ls %d", CHECKPOINT_SECONDS_OPTION, options->checkpoint_seconds);
    if (options->retry_seconds > 0)
        format_text(retry, PART_CAPACITY, u" %ls %d", RETRY_SECONDS_OPTION, options->retry_seconds);
    char16_t data_dir[DATA_DIR_ARG_CAPACITY + PART_CAPACITY] = u"";
    if (options->data_dir_arg[0] != 0) {
        // Quoted only when it must be: a value read without quotes may hold
        // one, and a quote inside quotes would end the value early.
        bool separated = false, quoted = false;
        // A tab asks for quotes too, although find_argument ends an unquoted value only at a
        // blank.
        for (const char16_t* unit = options->data_dir_arg; *unit != 0; unit++) {
            separated = separated || *unit == u' ' || *unit == u'\t';
            quoted = quoted || *unit == u'"';
        }
        // For example, a b"c written inside quotes would read back as a b.
        if (separated && quoted) return false;
        // Options are found anywhere in the line, so a value holding the
        // text of one that is not written before it would bring it back.
        for (const char16_t* option : {ROUND_SECONDS_OPTION, IDLE_SECONDS_OPTION, CHECKPOINT_SECONDS_OPTION,
                                       RETRY_SECONDS_OPTION, MINIMIZED_OPTION}) {
            // A folder named D:\--minimized would otherwise switch that option on when the line is
            // read back. It is refused even when `minimized` is set as well.
            if (find_text(options->data_dir_arg, option) != nullptr) return false;
        }
        format_text(data_dir, DATA_DIR_ARG_CAPACITY + PART_CAPACITY, separated ? u" %ls \"%ls\"" : u" %ls %ls",
                    DATA_DIR_OPTION, options->data_dir_arg);
    }
    return format_text(out, capacity, u"%ls%ls%ls%ls%ls%ls%ls", round, idle, checkpoint, retry,
                       options->minimized ? u" " : u"", options->minimized ? MINIMIZED_OPTION : u"", data_dir) >= 0;
}

}  // namespace

bool compose_start_up_command(char16_t* out, int32_t capacity, const char16_t* exe_path, const CommandLine* options) {
    char16_t arguments[RESTART_ARGUMENTS_CAPACITY];
    if (!compose_start_up_options(arguments, RESTART_ARGUMENTS_CAPACITY, options)) return false;
    // `arguments` is either empty or starts with its own blank, so the pattern needs no separator
    // after the closing quote.
    return format_text(out, capacity, u"\"%ls\"%ls", exe_path, arguments) >= 0;
}

uint32_t folder_identity_hash(const char16_t* folder) {
    char16_t identity[FULL_PATH_CAPACITY];
    // Stays on the caller's text when that does not fit in `identity`; such a path is hashed
    // exactly as spelled.
    const char16_t* hashed = folder;
    if (text_copy(identity, FULL_PATH_CAPACITY, folder)) {
        plain_full_path(identity);
        platform_fold_path_case(identity);
        hashed = identity;
    }
    uint32_t hash = 0x811C9DC5u;
    for (const char16_t* unit = hashed; *unit != 0; unit++) {
        // Mixes in a whole 16-bit unit per step, so the result differs from an FNV-1a taken over
        // the bytes of the same text. The multiplication wraps modulo 2^32.
        hash ^= (uint32_t)*unit;
        hash *= 16777619u;
    }
    // Hashes that differ only in bit 0 become one and the same here.
    return hash | 1u;
}

void format_instance_name(char16_t* out, uint32_t hash) {
    static const char16_t prefix[] = u"Local\\QuorimoMx";
    static const char16_t digits[] = u"0123456789abcdef";
    int32_t length = 0;
    for (; prefix[length] != 0; length++) out[length] = prefix[length];
    // Takes the highest four bits first and keeps leading zeros, so the name has a fixed length:
    // 0x0000000F gives 0000000f.
    for (int32_t shift = 28; shift >= 0; shift -= 4) {
        out[length++] = digits[(hash >> shift) & 0xF];
    }
    out[length] = 0;
}

bool compose_restart_arguments(char16_t* out, int32_t capacity, const char16_t* data_dir_arg) {
    if (capacity < 1) return false;
    out[0] = 0;
    CommandLine options = {};
    // This also guarantees that `arguments` starts with a blank once composed. With no option
    // written, `arguments + 1` below would point past the terminator into unset units.
    options.minimized = 1;
    char16_t arguments[RESTART_ARGUMENTS_CAPACITY];
    // The order matters: `options` must hold the folder before the arguments are composed from it,
    // and the first step that fails skips the rest.
    if (!text_copy(options.data_dir_arg, DATA_DIR_ARG_CAPACITY, data_dir_arg) ||
        !compose_start_up_options(arguments, RESTART_ARGUMENTS_CAPACITY, &options) ||
        !text_copy(out, capacity, arguments + 1)) {  // without the blank before the first option
        out[0] = 0;
        return false;
    }
    return true;
}

bool compose_command_arguments(char16_t* out, int32_t capacity, const char16_t* command, const char16_t* data_dir_arg) {
    if (capacity < 1) return false;
    out[0] = 0;
    // `minimized` and the numbers stay 0, so at most --data-dir follows the word: --toggle with
    // D:\my data gives --toggle --data-dir "D:\my data".
    CommandLine options = {};
    char16_t arguments[RESTART_ARGUMENTS_CAPACITY];
    if (!text_copy(options.data_dir_arg, DATA_DIR_ARG_CAPACITY, data_dir_arg) ||
        !compose_start_up_options(arguments, RESTART_ARGUMENTS_CAPACITY, &options) ||
        format_text(out, capacity, u"%ls%ls", command, arguments) < 0) {
        // Emptied again, so that nothing a failed format may have written reaches the caller.
        out[0] = 0;
        return false;
    }
    return true;
}

// The app's command line and the name of its instance. Options are found
// anywhere in the process's whole command line by a plain substring search
// (the program path included), each value after its option and blanks;
// an equals sign between option and value is not understood. The instance
// is named by a hash of its data folder's identity (its path as the file
// system names it, however the --data-dir text spells it), so one app runs
// per data folder within a session.
#pragma once
#include <cstdint>

#include "state/app_state.h"

constexpr int32_t NUMBER_ARGUMENT_CAPACITY = 16;
constexpr int32_t INSTANCE_NAME_CAPACITY = 48;

// The value of the first occurrence of `option` in `cmdline`: after the
// option text and any blanks (U+0020), either the text inside double quotes
// (up to the next quote or the end) or the text up to the next blank or the
// end. At most `capacity` - 1 units are copied, then a terminator. False,
// leaving `out` untouched, when the option does not occur or `capacity` is
// less than 1.
bool find_argument(const char16_t* cmdline, const char16_t* option, char16_t* out, int32_t capacity);

// A number value as the C library's decimal conversion reads it (leading
// digits after an optional sign; the rest ignored), kept only when it is
// greater than 0; larger values than 2^31 - 1 read as 2^31 - 1. 0 for a
// value that is missing, not a number, 0 or negative.
int32_t positive_number_of(const char16_t* text);

struct CommandLine {
    int32_t round_seconds;                         // --round-seconds N, 0 when not given or not > 0
    int32_t idle_seconds;                          // --idle-seconds N, 0 when not given or not > 0
    int32_t checkpoint_seconds;                    // --checkpoint-seconds N, 0 when not given or not > 0
    int32_t retry_seconds;                         // --retry-seconds N, 0 when not given or not > 0
    char16_t data_dir_arg[DATA_DIR_ARG_CAPACITY];  // --data-dir PATH, empty if none
    int32_t minimized;                             // 0/1: --minimized occurs anywhere
};

// Reads the six options from the whole command line.
CommandLine read_command_line(const char16_t* cmdline);

// The longest restart command line Windows keeps, terminator included.
constexpr int32_t RESTART_ARGUMENTS_CAPACITY = 1024;

// The command line of a plain start of the app at `exe_path` with the
// start-up options of `options`, into `out`: read back by
// read_command_line it gives the same options, and it holds no command.
// --data-dir comes last, its value quoted when it holds a blank or a tab.
// False when it does not fit in `capacity`, for a value with both a blank
// or tab and a quote, which no command line gives back, and for a value
// holding the text of another option, which reading would take for it.
bool compose_start_up_command(char16_t* out, int32_t capacity, const char16_t* exe_path, const CommandLine* options);

// What the system hands the app when it starts it again after closing it
// for an update: "--minimized", and --data-dir with the --data-dir text, as
// compose_start_up_command writes them, so the same data folder comes back.
// Windows keeps at most RESTART_ARGUMENTS_CAPACITY - 1 units. False, with
// `out` empty, when compose_start_up_command could not carry the text or
// the arguments do not fit `capacity`.
bool compose_restart_arguments(char16_t* out, int32_t capacity, const char16_t* data_dir_arg);

// The arguments that carry the command word `command` ("--toggle", ...) to
// the instance of the data folder of `data_dir_arg`: the word alone, or
// followed by --data-dir and the text as compose_start_up_command writes
// them when the text is not empty. False, with `out` empty, when
// compose_start_up_command could not carry the text or the arguments do not
// fit `capacity`.
bool compose_command_arguments(char16_t* out, int32_t capacity, const char16_t* command, const char16_t* data_dir_arg);

// The hash that names the instance of the data folder at `folder`, which
// the platform has resolved (links followed, short names long) as far as
// the folder exists: 32-bit FNV-1a over the units of its plain spelling
// (plain_full_path; the text as it is when that refuses it, or when it has
// FULL_PATH_CAPACITY units or more) in the file system's letter case
// (platform_fold_path_case), with bit 0 set so the hash is never 0. The
// empty text gives 0x811C9DC5.
uint32_t folder_identity_hash(const char16_t* folder);

// "Local\QuorimoMx" and the hash as eight lower-case hex digits into `out`
// (INSTANCE_NAME_CAPACITY units): the name of the instance's mutex.
void format_instance_name(char16_t* out, uint32_t hash);

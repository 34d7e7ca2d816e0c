// What the command line asks of the running app: one command (--toggle,
// --finish, --toggle-reminders, --show, --quit, --status), --help, the
// report (--report, which reads the data folder and needs no running app),
// or nothing, in which case the app starts as always. The words are split as
// the system's splitter does; the start-up options (--round-seconds,
// --idle-seconds, --checkpoint-seconds, --retry-seconds, --data-dir with
// their values, --minimized) are left to read_command_line, which finds
// them by their text. The same request travels to the running instance as
// bytes (encode/decode below).
#pragma once
#include <cstdint>

#include "data/projects_table.h"
#include "engine/report_options.h"
#include "shared/program_names.h"

enum RemoteKind {
    REMOTE_NONE = 0,  // no command: start the app, or bring the running one forward
    REMOTE_TOGGLE = 1,
    REMOTE_FINISH = 2,
    REMOTE_TOGGLE_REMINDERS = 3,
    REMOTE_SHOW = 4,
    REMOTE_QUIT = 5,
    REMOTE_STATUS = 6,
    REMOTE_HELP = 7,    // --help: the usage on standard output
    REMOTE_USAGE = 8,   // a command line that asks for nothing sound: usage on standard error
    REMOTE_REPORT = 9,  // --report: the figures of the Stats tab from the data folder, never sent
};

// Exit codes of a command.
enum RemoteExitCode {
    EXIT_DONE = 0,
    EXIT_USAGE = 2,
    EXIT_NOT_RUNNING = 3,
    EXIT_NO_PROJECT = 4,
    EXIT_NO_ANSWER = 5,
    EXIT_NO_DATA = 6,      // --report: the data folder does not exist or could not be read whole
    EXIT_OTHER_LEVEL = 7,  // the command and Quorimo run at different privilege levels
};

// The longest --project value carried; a longer one names no project.
constexpr int32_t REMOTE_PROJECT_MAX = 255;
constexpr int32_t REMOTE_WORD_CAPACITY = 64;  // of the word named in a usage error

struct RemoteRequest {
    int32_t kind;         // RemoteKind
    int32_t has_project;  // 0/1: --project was given (only with REMOTE_TOGGLE and REMOTE_REPORT)
    // 0/1: the value can name no project (empty, or longer than
    // REMOTE_PROJECT_MAX units); such a request is not sent.
    int32_t project_unusable;
    char16_t project[REMOTE_PROJECT_MAX + 1];  // the value as given, cut when too long
    char16_t bad_word[REMOTE_WORD_CAPACITY];   // REMOTE_USAGE: the word at fault, cut; may be empty
    ReportOptions report;                      // REMOTE_REPORT: settled; zeroed for other kinds
};

// Reads the request from the whole command line (the program's path first).
// REMOTE_USAGE for an option beginning with "--" that the app does not know,
// two commands, --project without --toggle or --report or without a value,
// a report option (is_report_option) without --report, without a value or
// with one take_report_option refuses, and report options that
// settle_report_options refuses; --help wins over the commands but not over
// an unknown option or a refused value. Words that do not
// begin with "--" are ignored, as are words that begin with a start-up
// option's name (so "--round-seconds=90" stays the no-op it always was).
RemoteRequest read_remote_request(const char16_t* cmdline);

// The command-line word of `kind` ("--toggle" for REMOTE_TOGGLE), or none
// for a kind that no word names.
const char16_t* remote_command_word(int32_t kind);

// The usage text, UTF-8 with CRLF line ends.
extern const char REMOTE_USAGE_TEXT[];

// The largest encoded request: two 32-bit fields and the project's units.
constexpr int32_t REMOTE_REQUEST_MAX_BYTES = 8 + 2 * REMOTE_PROJECT_MAX;

// The bytes sent to the running instance for a command (REMOTE_TOGGLE to
// REMOTE_STATUS): the kind and the project's length in units as 32-bit
// little-endian numbers, then the units, little-endian. Returns the byte
// count, or -1 for a kind that is not sent, a project that is too long or
// an `out` smaller than needed (an unusable project is never sent).
int32_t encode_remote_request(uint8_t* out, int32_t capacity, const RemoteRequest* request);

// The request from bytes that another program sent, trusting nothing: the
// size must match the project's length exactly, the kind must be one that
// is sent, a project (at most REMOTE_PROJECT_MAX units, no NUL) only with
// REMOTE_TOGGLE. False, with `out` zeroed, for anything else.
bool decode_remote_request(const uint8_t* data, int64_t size, RemoteRequest* out);

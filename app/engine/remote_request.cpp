// The command line's request to the running app and its bytes; see
// remote_request.h.
#include "engine/remote_request.h"

#include <cstring>

#include "text/command_words.h"
#include "text/text_format.h"
#include "text/wide_text.h"

// Turns the command line into a single request and converts that request to and from the bytes
// sent to the running instance. read_remote_request walks the words once, collecting the command,
// the project and the report options, and judges their combination only after the last word, since
// they may come in any order. Errors travel as a request of kind REMOTE_USAGE that carries the
// word at fault. The encoder and decoder share one layout and one test of which kinds may be sent,
// so a change to either side must be made to both.
const char REMOTE_USAGE_TEXT[] =
    "Usage: quorimo.exe [--data-dir FOLDER] [COMMAND]\r\n"
    "Without a command Quorimo starts, or brings its window forward when it runs.\r\n"
    "A command acts on the Quorimo that runs for the same data folder:\r\n"
    "  --toggle                 start, pause or resume the Round (starts Quorimo if needed)\r\n"
    "  --toggle --project NAME  the same, choosing project NAME when a Round starts\r\n"
    "  --finish                 finish the Round in progress and log it\r\n"
    "  --toggle-reminders       turn the reminders on or off\r\n"
    "  --show                   bring the window forward\r\n"
    "  --quit                   quit, logging the Round in progress\r\n"
    "  --status                 print the state as one line of JSON\r\n"
    "  --help                   print this text\r\n"
    "The report reads the data folder and needs no running Quorimo:\r\n"
    "  --report [--period P | --from YYYY-MM-DD --to YYYY-MM-DD]\r\n"
    "           [--by G] [--format F] [--project NAME]\r\n"
    "      the Stats tab's figures; P today, yesterday, this-week (the default), last-week,\r\n"
    "      this-month, last-month, this-year or all-time; G project (the default), day or round;\r\n"
    "      F text (the default), csv or json; NAME keeps only that project\r\n"
    "Exit codes: 0 done, 2 wrong command line, 3 Quorimo is not running,\r\n"
    "4 no such project, 5 Quorimo did not answer, 6 the data folder could not be read,\r\n"
    "7 Quorimo runs at another privilege level (or would, started from a prompt run\r\n"
    "as administrator).\r\n";

namespace {

struct NamedKind {
    const char16_t* option;
    int32_t kind;
};

// Read in both directions: from word to kind while parsing, and from kind to word in
// remote_command_word. Words are compared whole, which keeps "--toggle" apart from
// "--toggle-reminders".
constexpr NamedKind COMMAND_OPTIONS[] = {
    {u"--toggle", REMOTE_TOGGLE}, {u"--finish", REMOTE_FINISH}, {u"--toggle-reminders", REMOTE_TOGGLE_REMINDERS},
    {u"--show", REMOTE_SHOW},     {u"--quit", REMOTE_QUIT},     {u"--status", REMOTE_STATUS},
    {u"--help", REMOTE_HELP},     {u"--report", REMOTE_REPORT},
};

// Start-up options and whether the next word is their value.
struct StartUpOption {
    const char16_t* name;
    bool takes_value;
};

constexpr StartUpOption START_UP_OPTIONS[] = {{ROUND_SECONDS_OPTION, true},      {IDLE_SECONDS_OPTION, true},
                                              {CHECKPOINT_SECONDS_OPTION, true}, {RETRY_SECONDS_OPTION, true},
                                              {DATA_DIR_OPTION, true},           {MINIMIZED_OPTION, false}};

bool starts_with(const char16_t* text, const char16_t* prefix) {
    // A text shorter than the prefix fails at its own terminator, which differs from the prefix's
    // next character, so nothing is read past the end.
    for (; *prefix != 0; text++, prefix++) {
        if (*text != *prefix) return false;
    }
    return true;
}

int32_t command_kind_of(const char16_t* word) {
    for (const NamedKind& named : COMMAND_OPTIONS) {
        if (texts_equal(word, named.option)) return named.kind;
    }
    return REMOTE_NONE;
}

// Matches by prefix, so a word with something attached to the option's name is found too; the
// caller decides whether a value follows.
const StartUpOption* start_up_option_of(const char16_t* word) {
    for (const StartUpOption& option : START_UP_OPTIONS) {
        if (starts_with(word, option.name)) return &option;
    }
    return nullptr;
}

RemoteRequest usage_error(const char16_t* word) {
    RemoteRequest request = {};
    request.kind = REMOTE_USAGE;
    text_copy(request.bad_word, REMOTE_WORD_CAPACITY, word);
    return request;
}

// A refused value is shown after its option, cut to the word's capacity.
RemoteRequest value_error(const char16_t* option, const char16_t* value) {
    RemoteRequest request = usage_error(option);
    format_text(request.bad_word, REMOTE_WORD_CAPACITY, u"%ls %ls", option, value);
    return request;
}

void put_u32(uint8_t* out, uint32_t value) {
    // Shifting fixes the byte order whatever the machine's own is: 6 becomes 06 00 00 00.
    for (int32_t i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get_u32(const uint8_t* data) {
    // Each byte is widened to unsigned before its shift; a plain byte would be promoted to int,
    // and a high top byte shifted by 24 would not fit it.
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 | static_cast<uint32_t>(data[2]) << 16 |
           static_cast<uint32_t>(data[3]) << 24;
}

// The parameter is unsigned, so a negative kind cast by the encoder becomes a huge number and
// fails the upper bound.
bool is_sent_kind(uint32_t kind) { return kind >= REMOTE_TOGGLE && kind <= REMOTE_STATUS; }

}  // namespace

const char16_t* remote_command_word(int32_t kind) {
    for (const NamedKind& named : COMMAND_OPTIONS) {
        if (named.kind == kind) return named.option;
    }
    return nullptr;
}

RemoteRequest read_remote_request(const char16_t* cmdline) {
    CommandWords words = command_words_of(cmdline);
    char16_t word[REMOTE_PROJECT_MAX + 1];
    int32_t length = 0;
    next_command_word(&words, word, REMOTE_PROJECT_MAX + 1, &length);  // the program's path
    RemoteRequest request = {};
    int32_t command = REMOTE_NONE;
    bool help = false;
    // Kept aside instead of returned at once, because a --help further on still wins over it.
    RemoteRequest second_command = {};
    char16_t report_option[REMOTE_WORD_CAPACITY] = {};  // the first one given, while no --report is seen
    while (next_command_word(&words, word, REMOTE_PROJECT_MAX + 1, &length)) {
        if (!starts_with(word, u"--")) continue;
        const StartUpOption* start_up = start_up_option_of(word);
        if (start_up != nullptr) {
            // Only the bare option swallows the next word. With "--round-seconds=90" the value is
            // already attached, and skipping a word would lose a command that follows.
            if (start_up->takes_value && texts_equal(word, start_up->name)) {
                next_command_word(&words, word, REMOTE_PROJECT_MAX + 1, &length);
            }
            continue;
        }
        if (texts_equal(word, u"--project")) {
            if (request.has_project) return usage_error(word);
            if (!next_command_word(&words, word, REMOTE_PROJECT_MAX + 1, &length)) return usage_error(u"--project");
            request.has_project = 1;
            // An unusable value is recorded, not refused as wrong usage, so that a report can
            // answer it with EXIT_NO_PROJECT.
            request.project_unusable = length == 0 || length > REMOTE_PROJECT_MAX ? 1 : 0;
            text_copy(request.project, REMOTE_PROJECT_MAX + 1, word);
            continue;
        }
        if (is_report_option(word)) {
            char16_t option[REMOTE_WORD_CAPACITY];
            // The option is copied because reading its value overwrites `word`, and both are
            // needed for the error.
            text_copy(option, REMOTE_WORD_CAPACITY, word);
            if (!next_command_word(&words, word, REMOTE_PROJECT_MAX + 1, &length)) return usage_error(option);
            // A value cut to the buffer could read as one it is not.
            bool whole = length <= REMOTE_PROJECT_MAX;
            if (!whole || !take_report_option(&request.report, option, word)) return value_error(option, word);
            // Whether --report is present is known only at the end, so the first report option is
            // remembered as the word to blame.
            if (report_option[0] == 0) text_copy(report_option, REMOTE_WORD_CAPACITY, option);
            continue;
        }
        int32_t kind = command_kind_of(word);
        if (kind == REMOTE_NONE) return usage_error(word);
        if (kind == REMOTE_HELP) {
            help = true;
        } else if (command != REMOTE_NONE) {
            // Only the first surplus command is kept, so the message names the earliest one.
            if (second_command.kind == REMOTE_NONE) second_command = usage_error(word);
        } else {
            command = kind;
        }
    }
    if (help) {
        // A fresh request drops any project or report options gathered before the help was found.
        RemoteRequest result = {};
        result.kind = REMOTE_HELP;
        return result;
    }
    if (second_command.kind != REMOTE_NONE) return second_command;
    bool takes_project = command == REMOTE_TOGGLE || command == REMOTE_REPORT;
    if (request.has_project && !takes_project) return usage_error(u"--project");
    if (command != REMOTE_REPORT && report_option[0] != 0) return usage_error(report_option);
    const char16_t* at_fault = nullptr;
    // Runs after the loop because these options are judged together, for instance a period against
    // a pair of dates.
    if (command == REMOTE_REPORT && !settle_report_options(&request.report, &at_fault)) return usage_error(at_fault);
    request.kind = command;
    return request;
}

int32_t encode_remote_request(uint8_t* out, int32_t capacity, const RemoteRequest* request) {
    if (!is_sent_kind(static_cast<uint32_t>(request->kind))) return -1;
    int32_t units = request->has_project ? text_length(request->project) : 0;
    // An empty project must be stopped here: its length of 0 would be decoded as a request without
    // a project.
    if (request->project_unusable || units > REMOTE_PROJECT_MAX) return -1;
    // A four-letter project needs 8 + 2 * 4 = 16 bytes; the longest, 255 units, needs 518.
    int32_t size = 8 + 2 * units;
    if (capacity < size) return -1;
    put_u32(out, static_cast<uint32_t>(request->kind));
    put_u32(out + 4, static_cast<uint32_t>(units));
    for (int32_t i = 0; i < units; i++) {
        out[8 + 2 * i] = static_cast<uint8_t>(request->project[i]);
        out[9 + 2 * i] = static_cast<uint8_t>(request->project[i] >> 8);
    }
    return size;
}

bool decode_remote_request(const uint8_t* data, int64_t size, RemoteRequest* out) {
    // Zeroed before the first check, and filled only from a finished local copy, so each false
    // return leaves `out` zeroed.
    memset(out, 0, sizeof(*out));
    if (data == nullptr || size < 8 || size > REMOTE_REQUEST_MAX_BYTES) return false;
    uint32_t kind = get_u32(data);
    uint32_t units = get_u32(data + 4);
    // The length is bounded before it is used, and the size is computed in 64 bits. With 4 units
    // exactly 16 bytes pass; 15 or 17 do not.
    if (!is_sent_kind(kind) || units > REMOTE_PROJECT_MAX || size != 8 + 2 * static_cast<int64_t>(units)) {
        return false;
    }
    if (units > 0 && kind != REMOTE_TOGGLE) return false;
    RemoteRequest request = {};
    request.kind = static_cast<int32_t>(kind);
    request.has_project = units > 0 ? 1 : 0;
    for (uint32_t i = 0; i < units; i++) {
        char16_t unit = static_cast<char16_t>(data[8 + 2 * i] | data[9 + 2 * i] << 8);
        // A NUL inside would end the text before its stated length, so the name looked up would
        // differ from the one sent.
        if (unit == 0) return false;
        // At most 255 units go into 256 places of a zeroed record, which leaves the terminator in
        // place.
        request.project[i] = unit;
    }
    *out = request;
    return true;
}

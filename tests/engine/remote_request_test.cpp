// What the command line asks of the running app, and the request's bytes
// as another program may send them.
#include <cstring>
#include <string>
#include <vector>

#include "engine/command_line.h"
#include "engine/engine_fixture.h"
#include "engine/remote_request.h"

// Each row goes through read_remote_request alone, with no app running. The rows fix an order of
// precedence: an unknown word gives usage even after --help, while --help wins over two commands
// that would otherwise clash. Words without leading dashes, such as /x and toggle, are passed
// over.
TEST(RemoteRequest, ReadsOneCommandBesideTheStartUpOptions) {
    struct Case {
        const char16_t* cmdline;
        int32_t kind;
        int32_t has_project;
        const char16_t* project_or_bad_word;
    } cases[] = {
        {u"q.exe", REMOTE_NONE, 0, u""},
        {u"q.exe --minimized --round-seconds 90 --data-dir \"D:\\a b\\\\\"", REMOTE_NONE, 0, u""},
        {u"q.exe --round-seconds=90 --idle-seconds -4 /x toggle", REMOTE_NONE, 0, u""},  // as always: ignored
        {u"q.exe --checkpoint-seconds 5 --retry-seconds 3", REMOTE_NONE, 0, u""},
        {u"\"C:\\--status\\q.exe\" --toggle", REMOTE_TOGGLE, 0, u""},    // the path is no option
        {u"q.exe --data-dir --status --finish", REMOTE_FINISH, 0, u""},  // a value is no option
        {u"q.exe --toggle-reminders --data-dir x", REMOTE_TOGGLE_REMINDERS, 0, u""},
        {u"q.exe --show", REMOTE_SHOW, 0, u""},
        {u"q.exe --quit", REMOTE_QUIT, 0, u""},
        {u"q.exe --status", REMOTE_STATUS, 0, u""},
        {u"q.exe --project \"Big \\\"Q\\\" \u00e9t\u00e9\" --toggle", REMOTE_TOGGLE, 1, u"Big \"Q\" \u00e9t\u00e9"},
        {u"q.exe --toggle --project --finish", REMOTE_TOGGLE, 1, u"--finish"},  // a value, whatever it reads
        {u"q.exe --status --help", REMOTE_HELP, 0, u""},
        {u"q.exe --toggle --finish --help", REMOTE_HELP, 0, u""},
        {u"q.exe --help --bogus", REMOTE_USAGE, 0, u"--bogus"},
        {u"q.exe --Toggle", REMOTE_USAGE, 0, u"--Toggle"},  // options are exact
        {u"q.exe --toggle=1", REMOTE_USAGE, 0, u"--toggle=1"},
        {u"q.exe --toggle --finish", REMOTE_USAGE, 0, u"--finish"},
        {u"q.exe --status --status", REMOTE_USAGE, 0, u"--status"},
        {u"q.exe --finish --project Alpha", REMOTE_USAGE, 0, u"--project"},
        {u"q.exe --project Alpha", REMOTE_USAGE, 0, u"--project"},
        {u"q.exe --toggle --project", REMOTE_USAGE, 0, u"--project"},
        {u"q.exe --toggle --project a --project b", REMOTE_USAGE, 0, u"--project"},
        {u"q.exe --", REMOTE_USAGE, 0, u"--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cmdline, c.cmdline + text16(c.cmdline).size()));
        RemoteRequest request = read_remote_request(c.cmdline);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.has_project, c.has_project);
        // The last column has two uses: the word complained of in a usage row, the project value
        // in the others. Rows without --project therefore also check that project stays empty.
        EXPECT_EQ(text16(c.kind == REMOTE_USAGE ? request.bad_word : request.project), text16(c.project_or_bad_word));
    }
}

// An empty or overlong project is not a usage error: the kind stays REMOTE_TOGGLE and
// project_unusable carries the news. A caller has to look at that mark as well as at the kind.
TEST(RemoteRequest, AProjectValueThatCanNameNoProjectIsMarked) {
    std::u16string longest(REMOTE_PROJECT_MAX, u'a');
    std::u16string line = u"q.exe --toggle --project " + longest;
    RemoteRequest fits = read_remote_request(line.c_str());
    EXPECT_EQ(fits.project_unusable, 0);
    EXPECT_EQ(text16(fits.project), longest);
    // The limit is tested from both sides: REMOTE_PROJECT_MAX units fit whole, and one more sets
    // the mark. The temporary string lives until the end of the full expression, so its c_str()
    // holds for the call.
    RemoteRequest too_long = read_remote_request((line + u"a").c_str());
    EXPECT_EQ(too_long.kind, REMOTE_TOGGLE);
    EXPECT_EQ(too_long.project_unusable, 1);
    RemoteRequest empty = read_remote_request(u"q.exe --toggle --project \"\"");
    EXPECT_EQ(empty.project_unusable, 1);
    uint8_t bytes[REMOTE_REQUEST_MAX_BYTES];
    // A marked request has no byte form. Encoding gives -1 even though the buffer has the full
    // REMOTE_REQUEST_MAX_BYTES.
    EXPECT_EQ(encode_remote_request(bytes, REMOTE_REQUEST_MAX_BYTES, &too_long), -1);
    EXPECT_EQ(encode_remote_request(bytes, REMOTE_REQUEST_MAX_BYTES, &empty), -1);
}

TEST(RemoteRequest, BytesCarryEveryCommandAndTheProjectBack) {
    std::vector<RemoteRequest> requests;
    // Walks the kinds by number, so a command gets covered here only if its value lies between
    // REMOTE_TOGGLE and REMOTE_STATUS, and each value in that range must encode without a project.
    for (int32_t kind = REMOTE_TOGGLE; kind <= REMOTE_STATUS; kind++) {
        RemoteRequest request = {};
        request.kind = kind;
        requests.push_back(request);
    }
    RemoteRequest named = {};
    named.kind = REMOTE_TOGGLE;
    named.has_project = 1;
    // The emoji lies beyond the 16-bit range and takes two units, so this name is 7 units long and
    // its request 8 + 2 * 7 = 22 bytes. The capacity has one unit more than REMOTE_PROJECT_MAX for
    // the terminator.
    text_copy(named.project, REMOTE_PROJECT_MAX + 1, u"\"Q\" \u00e9\U0001F600");
    requests.push_back(named);
    for (const RemoteRequest& request : requests) {
        uint8_t bytes[REMOTE_REQUEST_MAX_BYTES];
        int32_t size = encode_remote_request(bytes, REMOTE_REQUEST_MAX_BYTES, &request);
        // Eight bytes of header, then two bytes for each UTF-16 unit; a command without a project
        // is just the 8. The check is fatal because the calls below rely on size.
        ASSERT_EQ(size, 8 + 2 * text_length(request.project));
        // One byte too few must fail outright, not write a request cut short.
        EXPECT_EQ(encode_remote_request(bytes, size - 1, &request), -1);
        RemoteRequest back;
        ASSERT_TRUE(decode_remote_request(bytes, size, &back));
        EXPECT_EQ(back.kind, request.kind);
        EXPECT_EQ(back.has_project, request.has_project);
        EXPECT_EQ(text16(back.project), text16(request.project));
    }
    RemoteRequest help = {};
    help.kind = REMOTE_HELP;
    uint8_t bytes[REMOTE_REQUEST_MAX_BYTES];
    EXPECT_EQ(encode_remote_request(bytes, REMOTE_REQUEST_MAX_BYTES, &help), -1);  // never sent
}

TEST(RemoteRequest, RefusesBytesThatAreNotASoundRequest) {
    // Builds a request by hand: kind and unit count as four bytes each, lowest byte first, then
    // the name's units in the same byte order. The count is given apart from the name so that a
    // row can state a false one. A count of 2 becomes 02 00 00 00, and 'a' becomes 61 00.
    auto bytes_of = [](uint32_t kind, uint32_t units, std::u16string name) {
        std::string bytes;
        for (uint32_t value : {kind, units}) {
            for (int i = 0; i < 4; i++) bytes += static_cast<char>(value >> (8 * i));
        }
        for (char16_t unit : name) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    // The control case: 8 + 2 * 2 = 12 bytes that must decode. It shows that the helper's layout
    // is the accepted one, so the refusals below come from the fault each row adds.
    std::string sound = bytes_of(REMOTE_TOGGLE, 2, u"ab");
    RemoteRequest out;
    ASSERT_TRUE(decode_remote_request(reinterpret_cast<const uint8_t*>(sound.data()), 12, &out));
    // Strings with their own size let a row hold zero bytes. In the overflow row, 8 + 2 *
    // 0xFFFFFFFF would wrap to 6 in 32 bits and look shorter than the bytes given. The NUL row
    // states its length of 3, since a plain literal would end at the NUL.
    struct Case {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {sound.substr(0, 7), "shorter than its header"},
        {sound.substr(0, 11), "shorter than its name"},
        {sound + "x", "longer than its name"},
        {bytes_of(REMOTE_TOGGLE, 0xFFFFFFFFu, u"ab"), "a length that overflows"},
        {bytes_of(REMOTE_NONE, 0, u""), "kind none"},
        {bytes_of(REMOTE_HELP, 0, u""), "kind help"},
        {bytes_of(REMOTE_USAGE, 0, u""), "kind usage"},
        {bytes_of(99, 0, u""), "an unknown kind"},
        {bytes_of(REMOTE_STATUS, 2, u"ab"), "a project with another command"},
        {bytes_of(REMOTE_TOGGLE, 3, std::u16string(u"a\0b", 3)), "a NUL inside the name"},
        {bytes_of(REMOTE_TOGGLE, REMOTE_PROJECT_MAX + 1, std::u16string(REMOTE_PROJECT_MAX + 1, u'a')), "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Filled with a pattern before each call, so that the REMOTE_NONE expected below must have
        // been written by the refusing decode and is not left from an earlier row.
        memset(&out, 0x55, sizeof(out));
        EXPECT_FALSE(decode_remote_request(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                           static_cast<int64_t>(c.bytes.size()), &out));
        EXPECT_EQ(out.kind, REMOTE_NONE);
    }
    // Eight bytes would be enough for a header, so the size gives no ground for refusal and the
    // null pointer itself has to be noticed.
    EXPECT_FALSE(decode_remote_request(nullptr, 8, &out));
}

// Reads a line, composes a new one from the options and reads that again; the options must match,
// though the text may differ. A command word as the folder's value survives this, while a value
// holding a start-up option's text is refused at the end.
TEST(CommandLine, AStartUpCommandGivesTheSameOptionsAndNoCommand) {
    const char16_t* lines[] = {
        u"q.exe",
        u"q.exe --round-seconds 90 --idle-seconds 5 --minimized --data-dir \"D:\\My data\\x\\\"",
        u"q.exe --checkpoint-seconds 5 --retry-seconds 3",
        u"q.exe --data-dir Z:\\plain\\",
        u"q.exe --data-dir ab\"c",              // a quote in a value read without quotes
        u"q.exe --data-dir \"a\tb\" --status",  // a tab inside quotes
        u"q.exe --data-dir --toggle",           // a value that reads like a command
    };
    for (const char16_t* line : lines) {
        SCOPED_TRACE(std::string(line, line + text16(line).size()));
        CommandLine options = read_command_line(line);
        char16_t composed[600];
        // The program path has a space in it, so it must be composed in a way that keeps the
        // options after it readable. Failure is fatal because composed is read next.
        ASSERT_TRUE(compose_start_up_command(composed, 600, u"C:\\Program Files\\Quorimo\\quorimo.exe", &options));
        CommandLine back = read_command_line(composed);
        EXPECT_EQ(back.round_seconds, options.round_seconds);
        EXPECT_EQ(back.idle_seconds, options.idle_seconds);
        EXPECT_EQ(back.checkpoint_seconds, options.checkpoint_seconds);
        EXPECT_EQ(back.retry_seconds, options.retry_seconds);
        EXPECT_EQ(back.minimized, options.minimized);
        EXPECT_EQ(text16(back.data_dir_arg), text16(options.data_dir_arg));
        // The other parser reads the composed line too: the --status of one row must be dropped,
        // and the --toggle that is a folder value must not turn into a command.
        EXPECT_EQ(read_remote_request(composed).kind, REMOTE_NONE);
    }
    // A quote alone (ab"c) and a tab alone (a, tab, b) can each be composed, as the rows above
    // show. A value with both is refused.
    CommandLine unquotable = read_command_line(u"q.exe --data-dir a\t\"b");
    char16_t composed[600];
    EXPECT_FALSE(compose_start_up_command(composed, 600, u"q.exe", &unquotable));
    CommandLine plain = read_command_line(u"q.exe --minimized");
    // The path alone has 22 units, so 20 cannot hold it. The result is a failure, not a shortened
    // command.
    EXPECT_FALSE(compose_start_up_command(composed, 20, u"C:\\Program Files\\q.exe", &plain));
    // A value that holds an option's text would read back as that option.
    for (const char16_t* line :
         {u"q.exe --data-dir \"D:\\a --minimized\"", u"q.exe --data-dir x--round-seconds\"9",
          u"q.exe --data-dir \"D:\\--idle-seconds 4\"", u"q.exe --data-dir D:\\--retry-seconds"}) {
        CommandLine holding = read_command_line(line);
        // Without this, a value that was never read could be refused for some other reason, and
        // the check below would prove nothing.
        ASSERT_NE(holding.data_dir_arg[0], 0);
        EXPECT_FALSE(compose_start_up_command(composed, 600, u"q.exe", &holding));
    }
}

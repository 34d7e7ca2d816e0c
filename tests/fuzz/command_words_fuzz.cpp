// Command lines of any units (the input's byte pairs, little-endian, up to
// the first 0): the word splitter gives the words of the system splitter's
// algorithm, written out here in its original form (one output pointer that
// backs over the backslashes before a quote), also into a buffer too small
// for them; and reading the request from the line never steps outside it
// and settles a report's options whole.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "data/stats_model.h"
#include "engine/remote_request.h"
#include "fuzz_support.h"
#include "text/command_words.h"

static std::vector<std::u16string> reference_words(const std::u16string& line) {
    std::vector<std::u16string> words;
    const char16_t* s = line.c_str();
    std::u16string first;
    if (*s == u'"') {
        s++;
        while (*s && *s != u'"') first += *s++;
        if (*s == u'"') s++;
    } else {
        while (*s && *s != u' ' && *s != u'\t') first += *s++;
    }
    words.push_back(first);
    while (*s == u' ' || *s == u'\t') s++;
    if (*s == 0) return words;
    std::u16string d;
    int qcount = 0, bcount = 0;
    while (*s) {
        if ((*s == u' ' || *s == u'\t') && qcount == 0) {
            words.push_back(d);
            d.clear();
            while (*s == u' ' || *s == u'\t') s++;
            bcount = 0;
            if (*s == 0) return words;
        } else if (*s == u'\\') {
            d += *s++;
            bcount++;
        } else if (*s == u'"') {
            if ((bcount & 1) == 0) {
                d.resize(d.size() - bcount / 2);
                qcount++;
            } else {
                d.resize(d.size() - bcount / 2 - 1);
                d += u'"';
            }
            s++;
            bcount = 0;
            while (*s == u'"') {
                if (++qcount == 3) {
                    d += u'"';
                    qcount = 0;
                }
                s++;
            }
            if (qcount == 2) qcount = 0;
        } else {
            d += *s++;
            bcount = 0;
        }
    }
    words.push_back(d);
    return words;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::u16string line;
    for (size_t i = 0; i + 1 < size; i += 2) {
        char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) break;
        line += unit;
    }
    std::vector<std::u16string> expected = reference_words(line);
    // A heap copy of exactly the line and its terminator.
    std::vector<char16_t> text(line.begin(), line.end());
    text.push_back(0);
    for (int32_t capacity : {4096, 3}) {
        CommandWords words = command_words_of(text.data());
        std::vector<char16_t> out(static_cast<size_t>(capacity));
        int32_t length = -1;
        size_t index = 0;
        while (next_command_word(&words, out.data(), capacity, &length)) {
            FUZZ_CHECK(index < expected.size());
            const std::u16string& want = expected[index++];
            FUZZ_CHECK(length == static_cast<int32_t>(want.size()));
            FUZZ_CHECK(std::u16string(out.data()) == want.substr(0, static_cast<size_t>(capacity - 1)));
        }
        FUZZ_CHECK(index == expected.size());
    }
    RemoteRequest request = read_remote_request(text.data());
    FUZZ_CHECK(request.kind >= REMOTE_NONE && request.kind <= REMOTE_REPORT);
    // A report's options are settled: a known period, a range in order, a
    // known grouping and format; any other request carries none.
    const ReportOptions& report = request.report;
    if (request.kind == REMOTE_REPORT) {
        FUZZ_CHECK(report.period >= PERIOD_TODAY && report.period <= PERIOD_CUSTOM);
        FUZZ_CHECK(report.period != PERIOD_CUSTOM || (report.has_from && report.has_to && report.from <= report.to));
        FUZZ_CHECK(report.grouping >= REPORT_BY_PROJECT && report.grouping <= REPORT_BY_ROUND);
        FUZZ_CHECK(report.format >= REPORT_TEXT && report.format <= REPORT_JSON);
    } else {
        FUZZ_CHECK(!report.has_period && !report.has_from && !report.has_to && !report.has_grouping);
    }
    return 0;
}

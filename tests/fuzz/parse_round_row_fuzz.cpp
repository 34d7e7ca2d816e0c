// One rounds.csv row of explicit length (NUL bytes included), read from a
// heap block of exactly that length. The reader must accept exactly the rows
// that the rule written out over std::string accepts, with the same record,
// and an accepted row written back in the log's form must read as the same
// record again.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "data/rounds_log.h"
#include "fuzz_support.h"
#include "reference_rules.h"

static bool parse_exact(const std::string& line, RoundRecord* out) {
    char* copy = new char[line.size()];  // no terminator: the length alone bounds the line
    line.copy(copy, line.size());
    bool ok = parse_round_row(copy, static_cast<int32_t>(line.size()), out);
    delete[] copy;
    return ok;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1024) return 0;
    std::string line(reinterpret_cast<const char*>(data), size);
    RoundRecord expected{}, actual{};
    bool expected_ok = reference_round_row(line, &expected);
    bool ok = parse_exact(line, &actual);
    FUZZ_CHECK(ok == expected_ok);
    if (!ok) return 0;
    FUZZ_CHECK(same_round(actual, expected));

    std::string row = canonical_round_row(actual);
    row.pop_back();  // the LF
    RoundRecord again{};
    FUZZ_CHECK(parse_exact(row, &again));
    FUZZ_CHECK(same_round(again, actual));
    return 0;
}

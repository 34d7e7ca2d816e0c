// Reassigning one Round of an arbitrary rounds.csv. Input: a row index
// (-2..17) from the first byte, a project id (-2..65533) from the next two,
// the file from the rest. When a valid row has that index and the id is not
// negative, the file must become exactly the old lines with that row alone
// written in canonical form with the new id: no byte order mark, the CR of
// each CR LF end dropped, an LF after every line. Otherwise the file keeps
// its bytes. Either way no temporary file remains.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "data/rounds_log.h"
#include "fuzz_support.h"
#include "reference_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    int32_t row_index = data[0] % 20 - 2;
    int32_t project_id = (data[1] << 8 | data[2]) - 2;
    std::string file(reinterpret_cast<const char*>(data + 3), size - 3);

    std::string expected;
    bool changes = false;
    int32_t ordinal = 0;
    for (const ReferenceLine& line : reference_lines(file)) {
        RoundRecord record;
        if (!changes && reference_round_row(line.text, &record) && ordinal++ == row_index && project_id >= 0) {
            record.project_id = project_id;
            expected += canonical_round_row(record);
            changes = true;
        } else {
            expected += written_back(line);
        }
    }
    if (!changes) expected = file;

    write_fuzz_file("rounds.csv", file.data(), file.size());
    bool changed = reassign_round(fuzz_folder()->path16, row_index, project_id, nullptr);
    FUZZ_CHECK(changed == changes);
    std::string after;
    FUZZ_CHECK(read_fuzz_file("rounds.csv", &after));
    FUZZ_CHECK(after == expected);
    FUZZ_CHECK(fuzz_folder_names() == std::vector<std::string>{"rounds.csv"});
    return 0;
}

// What an earlier run left, from arbitrary bytes: a pending file and a
// checkpoint (the input split at its first byte's value). Whatever they
// hold, the take-over at start writes no Round twice, puts every valid row
// of the pending file into rounds.csv, logs a valid checkpoint with counted
// seconds, removes both files, and a second take-over changes nothing.
#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <set>
#include <sstream>

#include "data/pending_rounds.h"
#include "data/round_checkpoint.h"
#include "fuzz_support.h"

static const char HEADER[] = "start,end,seconds,project_id\n";

// The starts of the valid rows of `text`; false when one comes twice.
static bool starts_once(const std::string& text, std::set<LocalSeconds>* out) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        RoundRecord record;
        if (!parse_round_row(line.data(), static_cast<int32_t>(line.size()), &record)) continue;
        if (!out->insert(record.start).second) return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char16_t* dir = fuzz_folder()->path16;
    size_t split = size > 0 ? data[0] % size : 0;
    const uint8_t* pending_bytes = size > 0 ? data + 1 : data;
    size_t pending_size = split > 0 ? split - 1 : 0;
    for (const std::string& name : fuzz_folder_names()) remove(fuzz_file_path(name.c_str()).c_str());
    write_fuzz_file("rounds.csv", HEADER, sizeof HEADER - 1);
    write_fuzz_file("pending-rounds.csv", pending_bytes, pending_size);
    write_fuzz_file("round-checkpoint.csv", data + split, size - split);

    std::set<LocalSeconds> pending_starts;
    std::string pending_text(reinterpret_cast<const char*>(pending_bytes), pending_size);
    bool pending_unique = starts_once(pending_text, &pending_starts);
    RoundCheckpoint checkpoint;
    bool has_checkpoint = load_round_checkpoint(dir, &checkpoint) && checkpoint.seconds >= 1;

    auto pending = std::make_unique<PendingRounds>(PendingRounds{});
    take_over_pending_file(pending.get(), dir);
    (void)recover_round_checkpoint(pending.get(), dir);
    FUZZ_CHECK(pending->count == 0);
    free_pending_rounds(pending.get());
    FUZZ_CHECK(fuzz_folder_names() == std::vector<std::string>{"rounds.csv"});
    std::string rounds;
    FUZZ_CHECK(read_fuzz_file("rounds.csv", &rounds));
    std::set<LocalSeconds> logged;
    FUZZ_CHECK(starts_once(rounds, &logged));
    // A pending file may name one start twice (never written so, but
    // possible in a damaged one); each start is still logged once.
    if (pending_unique) {
        for (LocalSeconds start : pending_starts) FUZZ_CHECK(logged.count(start) == 1);
    }
    if (has_checkpoint) FUZZ_CHECK(logged.count(checkpoint.start) == 1);

    auto again = std::make_unique<PendingRounds>(PendingRounds{});
    take_over_pending_file(again.get(), dir);
    (void)recover_round_checkpoint(again.get(), dir);
    free_pending_rounds(again.get());
    std::string rounds_again;
    FUZZ_CHECK(read_fuzz_file("rounds.csv", &rounds_again) && rounds_again == rounds);
    return 0;
}

// What an earlier run left, from arbitrary bytes: a pending file and a
// checkpoint (the input split at its first byte's value). Whatever they
// hold, the take-over at start writes no Round twice, puts every valid row
// of the pending file into rounds.csv, logs a valid checkpoint's Round up to
// the checkpoint (or finds a row that covers it), leaves nothing pending,
// deletes nothing it could not take over (a damaged file is set aside), and
// a second take-over changes nothing.
#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include "data/leftovers.h"
#include "data/round_checkpoint.h"
#include "data/rounds_append.h"
#include "fuzz_support.h"

static const char HEADER[] = "start,end,seconds,project_id\n";

// The valid rows of `text`.
static std::vector<RoundRecord> rows_of(const std::string& text) {
    std::vector<RoundRecord> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        RoundRecord record;
        if (parse_round_row(line.data(), static_cast<int32_t>(line.size()), &record)) rows.push_back(record);
    }
    return rows;
}

static int32_t times_in(const std::vector<RoundRecord>& rows, const RoundRecord& round) {
    int32_t times = 0;
    for (const RoundRecord& row : rows) times += same_round(&row, &round);
    return times;
}

static void take_over(const char16_t* dir) {
    auto pending = std::make_unique<PendingRounds>(PendingRounds{});
    Leftovers left{};
    LeftoverNews news{};
    take_over_leftovers(&left, pending.get(), dir, &news);
    FUZZ_CHECK(pending->count == 0 && !leftovers_wait(&left));
    free_pending_rounds(pending.get());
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

    std::vector<RoundRecord> pending_rows =
        rows_of(std::string(reinterpret_cast<const char*>(pending_bytes), pending_size));
    RoundCheckpoint checkpoint;
    bool has_checkpoint = load_round_checkpoint(dir, 0, &checkpoint) && checkpoint.seconds >= 1;

    take_over(dir);
    for (const std::string& name : fuzz_folder_names()) {
        FUZZ_CHECK(name == "rounds.csv" || name.find(".damaged") != std::string::npos);
    }
    std::string rounds;
    FUZZ_CHECK(read_fuzz_file("rounds.csv", &rounds));
    std::vector<RoundRecord> logged = rows_of(rounds);
    for (const RoundRecord& row : logged) FUZZ_CHECK(times_in(logged, row) == 1);
    for (const RoundRecord& row : pending_rows) FUZZ_CHECK(times_in(logged, row) == 1);
    std::vector<std::string> names = fuzz_folder_names();
    bool checkpoint_set_aside = false;
    for (const std::string& name : names) checkpoint_set_aside |= name.rfind("round-checkpoint.damaged", 0) == 0;
    if (has_checkpoint && !checkpoint_set_aside) {
        RoundRecord partial{checkpoint.start, checkpoint.taken, checkpoint.seconds, checkpoint.project_id};
        bool covered = false;
        for (const RoundRecord& row : logged) covered |= row_covers(&row, &partial);
        FUZZ_CHECK(covered);
    }

    take_over(dir);
    std::string rounds_again;
    FUZZ_CHECK(read_fuzz_file("rounds.csv", &rounds_again) && rounds_again == rounds);
    return 0;
}

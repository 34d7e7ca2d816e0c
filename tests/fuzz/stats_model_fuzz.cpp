// The statistics over a rounds.csv of any bytes: the first byte picks the
// period and which projects are expanded, the rest is the file. Every
// valid row read by read_rounds that starts in the period is counted once:
// the total is the sum of the rows, which is the sum of those Rounds; the
// rows come in their order, each project once; every Round line belongs to
// an expanded project and lies in the period; the scroll stays in range;
// and every line that is not a row, nor empty (only CRs), nor the header,
// is counted as unreadable.
#include <stddef.h>
#include <stdint.h>

#include <set>
#include <string>
#include <vector>

#include "data/projects_table.h"
#include "data/rounds_log.h"
#include "data/stats_model.h"
#include "fuzz_support.h"
#include "reference_rules.h"
#include "text/wide_text.h"

static void add_project(ProjectTable* table, int32_t id, const char16_t* name) {
    Project* project = append_project(table);
    if (project == nullptr) abort();
    project->id = id;
    project->deleted = id == 3 ? 1 : 0;
    text_copy(project->name, PROJECT_NAME_CAPACITY, name);
}

// The header's four names, quoted or not.
static bool reference_header(const std::string& line) {
    std::vector<std::string> f;
    return reference_four_fields(line, &f) && f[0] + "," + f[1] + "," + f[2] + "," + f[3] + "\n" == ROUNDS_HEADER;
}

static int32_t reference_unreadable_lines(const std::string& bytes) {
    int32_t count = 0;
    for (const ReferenceLine& line : reference_lines(bytes)) {
        RoundRecord record;
        bool blank = line.text.find_first_not_of('\r') == std::string::npos;
        if (!blank && !reference_header(line.text) && !reference_round_row(line.text, &record)) count++;
    }
    return count;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t choice = data[0];
    write_fuzz_file("rounds.csv", data + 1, size - 1);

    ProjectTable projects{};
    text_copy(projects.dir, DATA_DIR_CAPACITY, fuzz_folder()->path16);
    add_project(&projects, 1, u"Writing");
    add_project(&projects, 2, u"writing");  // the same name but for case: ordered by id's slot, not lost
    add_project(&projects, 3, u"Gone");
    const DayNumber today = day_number_of(local_seconds_from_calendar(2024, 5, 1, 12, 0, 0));

    StatsModel model{};
    model.period = choice % PERIOD_COUNT;
    model.range_from = today - 40 + (choice >> 4);
    model.range_to = today;
    for (int32_t id = 0; id <= 3; id++) {
        if ((choice >> (id % 4 + 4)) & 1) set_expanded(&model, id, true);
    }
    model.scroll = 1000;
    compute_stats(&model, &projects, today);

    DayNumber from, to;
    stats_period_days(&model, today, &from, &to);
    RoundList rounds = read_rounds(projects.dir);
    int64_t expected_total = 0;
    int32_t expected_round_rows = 0;
    for (int32_t i = 0; i < rounds.count; i++) {
        DayNumber day = day_number_of(rounds.items[i].start);
        if (day < from || day > to) continue;
        expected_total += rounds.items[i].seconds;
        int32_t project =
            find_project(&projects, rounds.items[i].project_id) != nullptr ? rounds.items[i].project_id : 0;
        if (is_expanded(&model, project)) expected_round_rows++;
    }
    FUZZ_CHECK(model.total.seconds == expected_total);
    FUZZ_CHECK(model.unreadable_lines ==
               reference_unreadable_lines(std::string(reinterpret_cast<const char*>(data) + 1, size - 1)));

    int64_t sum = 0;
    std::set<int32_t> seen;
    for (int32_t j = 0; j < model.row_count; j++) {
        FUZZ_CHECK(model.rows[j].seconds > 0);
        FUZZ_CHECK(seen.insert(model.rows[j].project_id).second);
        if (j > 0) FUZZ_CHECK(compare_stats_rows(&model.rows[j - 1], &model.rows[j]) <= 0);
        sum += model.rows[j].seconds;
    }
    FUZZ_CHECK(sum == expected_total);
    FUZZ_CHECK(model.round_row_count == expected_round_rows);
    for (int32_t k = 0; k < model.round_row_count; k++) {
        const StatsRoundRow* row = &model.round_rows[k];
        FUZZ_CHECK(is_expanded(&model, row->project_id));
        DayNumber day = day_number_of(row->start);
        FUZZ_CHECK(day >= from && day <= to);
        FUZZ_CHECK(row->row_index >= 0 && row->row_index < rounds.count);
    }
    int32_t lines = model.row_count + model.round_row_count;
    FUZZ_CHECK(model.scroll >= 0 && model.scroll <= (lines > STATS_VISIBLE_LINES ? lines - STATS_VISIBLE_LINES : 0));
    for (int32_t line = 0; line < lines; line++) {
        int32_t round = -2;
        FUZZ_CHECK(stats_line_at(&model, line, &round) >= 0);
    }

    free_round_list(&rounds);
    free_stats(&model);
    free_projects(&projects);
    return 0;
}

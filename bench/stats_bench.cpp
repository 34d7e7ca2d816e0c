// Cost of a statistics pass (the Stats table's, the History figures') against
// the floor it cannot beat: reading rounds.csv whole and walking its lines;
// the memory a pass takes, which must not grow with the log; and, side by
// side on an empty log and on long ones, the first computation of a run,
// which reads the whole log into day totals, against a later one, which
// finds them kept and the file unchanged. Each log size is generated once
// into its own temporary folder: Rounds over about two years, 20 projects.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "read_lines_floor.h"
#include "data/history_model.h"
#include "data/local_time.h"
#include "data/rounds_log.h"
#include "data/rounds_summary.h"
#include "data/stats_model.h"
#include "data/text_file.h"
#include "engine/input_handlers.h"
#include "engine/start_up.h"
#include "layout/layout.h"
#include "state/app_state.h"
#include "ui/paint.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

constexpr int32_t PROJECT_COUNT = 20;
// The last day of every generated log; "today" for the periods.
const DayNumber LAST_DAY = days_from_civil(2025, 6, 15);

struct BenchLog {
    std::filesystem::path folder;
    char16_t dir[DATA_DIR_CAPACITY];
};

// One log per size, removed at exit.
struct BenchLogs {
    std::map<int64_t, BenchLog> by_rows;
    ~BenchLogs() {
        std::error_code ignored;
        for (auto& entry : by_rows) std::filesystem::remove_all(entry.second.folder, ignored);
    }
};
BenchLogs logs;

// Writes `rows` Rounds of 25 to 50 minutes spread evenly over the two years
// before the end of LAST_DAY, one in eleven with no project; 0 rows leave
// the header alone.
void generate_log(BenchLog* log, int32_t rows) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorimo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    log->folder = pattern;
    size_t i = 0;
    for (; i < pattern.size() && i + 1 < DATA_DIR_CAPACITY; i++) log->dir[i] = static_cast<char16_t>(pattern[i]);
    log->dir[i] = 0;

    LocalSeconds first = (LAST_DAY - 730) * 86400;
    LocalSeconds step = rows > 0 ? int64_t{730} * 86400 / rows : 0;
    char16_t tmp_path[TEMP_PATH_CAPACITY], final_path[DATA_PATH_CAPACITY];
    OutputFile* file = open_replacement(log->dir, u"rounds.csv", tmp_path, final_path);
    if (file == nullptr) abort();
    output_write(file, ROUNDS_HEADER, static_cast<int32_t>(strlen(ROUNDS_HEADER)));
    uint32_t seed = 12345;
    for (int32_t k = 0; k < rows; k++) {
        seed = seed * 1103515245u + 12345u;
        LocalSeconds start = first + k * step + static_cast<int64_t>(seed >> 8) % (step / 2 + 1);
        int32_t length = 25 * 60 + static_cast<int32_t>((seed >> 4) % (25 * 60));
        int32_t project = static_cast<int32_t>((seed >> 20) % (PROJECT_COUNT + 2));
        RoundRecord record{start, start + length, length - static_cast<int32_t>((seed >> 12) % 120),
                           project > PROJECT_COUNT ? 0 : project};
        write_round_row(file, &record);
    }
    if (!commit_replacement(file, tmp_path, final_path)) abort();
}

const BenchLog* log_of(int64_t rows) {
    BenchLog* log = &logs.by_rows[rows];
    if (log->folder.empty()) generate_log(log, static_cast<int32_t>(rows));
    return log;
}

// PROJECT_COUNT projects over `items`, every seventh deleted, reading `log`.
ProjectTable bench_projects(Project (&items)[PROJECT_COUNT], const BenchLog* log) {
    ProjectTable projects{};
    for (int32_t i = 0; i < PROJECT_COUNT; i++) {
        items[i].id = i + 1;
        items[i].deleted = i % 7 == 6 ? 1 : 0;
        format_text(items[i].name, PROJECT_NAME_CAPACITY, u"Project %d", i + 1);
    }
    text_copy(projects.dir, DATA_DIR_CAPACITY, log->dir);
    projects.items = items;
    projects.count = PROJECT_COUNT;
    projects.capacity = PROJECT_COUNT;
    return projects;
}

void BM_ReadLinesBaseline(benchmark::State& state) {
    const BenchLog* log = log_of(state.range(0));
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, log->dir, u"rounds.csv");
    for (auto _ : state) benchmark::DoNotOptimize(read_and_walk_lines(path));
}

// Whether a computation finds the day totals kept from an earlier one of
// the run, the file unchanged since, or reads the whole log first.
enum Totals {
    FIRST = 0,
    KEPT = 1
};

// The memory kept totals hold between computations.
void report_kept(benchmark::State& state, const RoundsSummary* kept) {
    size_t bytes = static_cast<size_t>(kept->capacity) * (sizeof(DayTotal) + 2 * sizeof(int32_t));
    state.counters["kept_KiB"] = static_cast<double>(bytes) / 1024;
}

// `expanded_id` is the project whose single Rounds are listed, -1 for none.
void BM_ComputeStats(benchmark::State& state, int32_t period, int32_t expanded_id, Totals totals) {
    Project items[PROJECT_COUNT] = {};
    ProjectTable projects = bench_projects(items, log_of(state.range(0)));
    StatsModel model{};
    model.period = period;
    if (expanded_id >= 0) set_expanded(&model, expanded_id, true);
    RoundsSummary kept{};
    if (totals == KEPT) {
        model.summary = &kept;
        compute_stats(&model, &projects, LAST_DAY);
    }
    for (auto _ : state) {
        compute_stats(&model, &projects, LAST_DAY);
        benchmark::DoNotOptimize(model.total.seconds);
    }
    state.counters["rows"] = model.row_count;
    state.counters["rounds"] = model.round_row_count;
    report_kept(state, &kept);
    free_stats(&model);
    free_rounds_summary(&kept);
}

// A click on the Stats tab from the Timer tab as the app takes it: the
// tab's handler, which computes "This week", then the software frame.
// Each iteration goes back to the Timer tab first, untimed.
void BM_OpenStatsTab(benchmark::State& state, Totals totals) {
    Project items[PROJECT_COUNT] = {};
    AppState* app = static_cast<AppState*>(calloc(1, sizeof(AppState)));
    if (app == nullptr) abort();
    init_app_state(app);
    app->projects = bench_projects(items, log_of(state.range(0)));
    compute_layout(&app->layout, 96, 1.0f);
    std::vector<uint32_t> pixels(static_cast<size_t>(app->layout.client_width) * app->layout.client_height, 0);
    Canvas canvas{pixels.data(), app->layout.client_width, app->layout.client_height};
    ClockSample sample{1000, LAST_DAY * 86400 + 12 * 3600, 0};
    PaintSnapshot snapshot;
    for (auto _ : state) {
        state.PauseTiming();
        switch_tab(app, sample, TAB_TIMER);
        if (totals == FIRST) free_rounds_summary(&app->rounds_summary);
        state.ResumeTiming();
        switch_tab(app, sample, TAB_STATS);
        gather_paint_snapshot(app, sample, &snapshot);
        render_frame_software(app, &snapshot, &canvas);
        benchmark::ClobberMemory();
    }
    report_kept(state, &app->rounds_summary);
    free_stats(&app->stats);
    free_rounds_summary(&app->rounds_summary);
    free(app);
}

// A field of /proc/self/status in KiB ("VmHWM:" the peak resident size).
int64_t status_kib(const char* field) {
    FILE* status = fopen("/proc/self/status", "r");
    if (status == nullptr) abort();
    char line[256];
    int64_t kib = -1;
    size_t length = strlen(field);
    while (kib < 0 && fgets(line, sizeof line, status) != nullptr)
        if (strncmp(line, field, length) == 0) kib = strtoll(line + length, nullptr, 10);
    fclose(status);
    if (kib < 0) abort();
    return kib;
}

// How far one computation raises the resident size above where it started:
// the peak is reset (writing 5 to /proc/self/clear_refs) before each one.
// Timing is paused for the bookkeeping; the time shown is compute's.
template <typename Compute>
void measure_peak_memory(benchmark::State& state, Compute compute) {
    int64_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FILE* clear = fopen("/proc/self/clear_refs", "w");
        if (clear == nullptr || fputs("5", clear) < 0 || fclose(clear) != 0) abort();
        int64_t before = status_kib("VmRSS:");
        state.ResumeTiming();
        compute();
        state.PauseTiming();
        int64_t raised = status_kib("VmHWM:") - before;
        if (raised > peak) peak = raised;
        state.ResumeTiming();
    }
    state.counters["peak_KiB"] = static_cast<double>(peak);
}

void BM_ComputeStatsPeakMemory(benchmark::State& state) {
    Project items[PROJECT_COUNT] = {};
    ProjectTable projects = bench_projects(items, log_of(state.range(0)));
    StatsModel model{};
    model.period = PERIOD_ALL_TIME;
    measure_peak_memory(state, [&] { compute_stats(&model, &projects, LAST_DAY); });
    free_stats(&model);
}

// The History figures of the span of `view` holding the log's last day,
// for all projects or (`project_id`) one; the streak reaches over the log.
HistoryModel history_of(int32_t view, int32_t project_id) {
    HistoryModel model{};
    model.view = view;
    model.project_id = project_id;
    set_history_span(&model, LAST_DAY);
    return model;
}

void BM_ComputeHistory(benchmark::State& state, int32_t view, int32_t project_id, Totals totals) {
    Project items[PROJECT_COUNT] = {};
    ProjectTable projects = bench_projects(items, log_of(state.range(0)));
    HistoryModel model = history_of(view, project_id);
    RoundsSummary kept{};
    if (totals == KEPT) {
        model.summary = &kept;
        compute_history(&model, &projects, LAST_DAY);
    }
    for (auto _ : state) {
        compute_history(&model, &projects, LAST_DAY);
        benchmark::DoNotOptimize(model.total_seconds);
    }
    state.counters["streak"] = model.streak;
    report_kept(state, &kept);
    free_rounds_summary(&kept);
}

void BM_ComputeHistoryPeakMemory(benchmark::State& state) {
    Project items[PROJECT_COUNT] = {};
    ProjectTable projects = bench_projects(items, log_of(state.range(0)));
    HistoryModel model = history_of(HISTORY_YEAR, HISTORY_ALL_PROJECTS);
    measure_peak_memory(state, [&] { compute_history(&model, &projects, LAST_DAY); });
}

}  // namespace

BENCHMARK(BM_ComputeStatsPeakMemory)->Arg(1000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLinesBaseline)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
// Each pair: the first computation of a run, then a later one, on the same logs.
BENCHMARK_CAPTURE(BM_ComputeStats, all_time_first, int32_t{PERIOD_ALL_TIME}, -1, FIRST)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeStats, all_time_kept, int32_t{PERIOD_ALL_TIME}, -1, KEPT)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeStats, this_week_first, int32_t{PERIOD_THIS_WEEK}, -1, FIRST)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeStats, this_week_kept, int32_t{PERIOD_THIS_WEEK}, -1, KEPT)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
// A project expanded over all time: its single Rounds are read from the log
// and sorted, kept totals or not.
BENCHMARK_CAPTURE(BM_ComputeStats, all_time_one_expanded, int32_t{PERIOD_ALL_TIME}, 1, KEPT)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenStatsTab, first, FIRST)->Arg(0)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenStatsTab, kept, KEPT)->Arg(0)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeHistoryPeakMemory)->Arg(1000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeHistory, week_first, int32_t{HISTORY_WEEK}, int32_t{HISTORY_ALL_PROJECTS}, FIRST)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeHistory, week_kept, int32_t{HISTORY_WEEK}, int32_t{HISTORY_ALL_PROJECTS}, KEPT)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeHistory, year_one_project_first, int32_t{HISTORY_YEAR}, int32_t{3}, FIRST)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeHistory, year_one_project_kept, int32_t{HISTORY_YEAR}, int32_t{3}, KEPT)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// Cost of loading projects.csv and of opening the project list, at two table
// sizes ten times apart: both must grow about tenfold. Every tenth project
// is deleted (it stays in the table but not in the list), and the selected
// project is the last one, so the open list must find the end of the table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "read_lines_floor.h"
#include "data/projects_table.h"
#include "state/app_state.h"
#include "engine/input_handlers.h"
#include "support/test_files.h"
#include "text/wide_text.h"
#include "ui/overlays_paint.h"

namespace {

struct BenchTable {
    TempFolder folder;
};

// One folder per size, written on first use: "id,name,deleted" rows in id order.
const BenchTable* table_of(int32_t count) {
    static std::map<int32_t, std::unique_ptr<BenchTable>> tables;
    std::unique_ptr<BenchTable>& table = tables[count];
    if (table) return table.get();
    table = std::make_unique<BenchTable>();
    std::string bytes = "id,name,deleted\n";
    for (int32_t id = 1; id <= count; id++)
        bytes += std::to_string(id) + ",Project " + std::to_string(id) + (id % 10 == 0 ? ",1\n" : ",0\n");
    if (!write_file_bytes(table->folder.file("projects.csv"), bytes)) abort();
    return table.get();
}

void load_into(ProjectTable* projects, int32_t count) {
    text_copy(projects->dir, DATA_DIR_CAPACITY, table_of(count)->folder.path16().c_str());
    load_projects(projects);
    if (projects->count != count) abort();
}

void BM_LoadProjects(benchmark::State& state) {
    ProjectTable projects{};
    for (auto _ : state) {
        load_into(&projects, static_cast<int32_t>(state.range(0)));
        benchmark::DoNotOptimize(projects.items);
    }
    free_projects(&projects);
}

// The floor of a load: reading the file whole and walking its lines.
void BM_ReadProjectLinesBaseline(benchmark::State& state) {
    char16_t path[DATA_PATH_CAPACITY];
    data_file_path(path, table_of(static_cast<int32_t>(state.range(0)))->folder.path16().c_str(), u"projects.csv");
    for (auto _ : state) benchmark::DoNotOptimize(read_and_walk_lines(path));
}

// Opening the list and gathering what its first paint shows.
void BM_OpenProjectList(benchmark::State& state) {
    AppState* app = static_cast<AppState*>(calloc(1, sizeof(AppState)));
    if (app == nullptr) abort();
    load_into(&app->projects, static_cast<int32_t>(state.range(0)));
    app->current_project_id = static_cast<int32_t>(state.range(0)) - 1;  // the last live project
    app->list_hover = -1;
    OverlaySnapshot snapshot;
    for (auto _ : state) {
        open_list(app, LIST_PROJECT);
        gather_overlays_snapshot(app, &snapshot);
        benchmark::DoNotOptimize(snapshot.list_visible);
    }
    if (snapshot.selected_row < 0) abort();  // the selected project must be in view
    free_projects(&app->projects);
    free(app);
}

}  // namespace

BENCHMARK(BM_LoadProjects)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProjectLinesBaseline)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenProjectList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

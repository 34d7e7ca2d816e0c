// Cost of the Timer tab's software frame (snapshot, background, dial, glyphs,
// grip) against the floor it cannot beat: writing the background colour into
// every pixel of the same client-sized canvas; and what a tick costs when it
// draws only what changed. Arguments: DPI and UI scale in
// percent; the Round is running at 0.6 of its length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data/settings_file.h"
#include "layout/layout.h"
#include "state/app_state.h"
#include "ui/frame_changes.h"
#include "ui/paint.h"

namespace {

constexpr int64_t ROUND_MS = 30 * 60000;

struct BenchFrame {
    AppState* app;
    std::vector<uint32_t> pixels;
    Canvas canvas;
};

void set_up_frame(BenchFrame* frame, const benchmark::State& state) {
    frame->app = static_cast<AppState*>(calloc(1, sizeof(AppState)));
    if (frame->app == nullptr) abort();
    AppState* app = frame->app;
    load_settings(&app->settings, u"");
    compute_layout(&app->layout, (int32_t)state.range(0), (float)state.range(1) / 100.0f);
    app->tab = TAB_TIMER;
    app->round_state = ROUND_RUNNING;
    app->round_length_ms = ROUND_MS;
    app->stretch_tick_ms = 1000;
    app->list_hover = -1;
    frame->pixels.assign((size_t)app->layout.client_width * app->layout.client_height, 0);
    frame->canvas = Canvas{frame->pixels.data(), app->layout.client_width, app->layout.client_height};
}

void report_size(benchmark::State& state, const BenchFrame* frame) {
    state.counters["pixels"] = (double)frame->canvas.width * frame->canvas.height;
}

void BM_RenderTimerFrame(benchmark::State& state) {
    BenchFrame frame;
    set_up_frame(&frame, state);
    ClockSample sample = {1000 + ROUND_MS * 6 / 10, 0, 0};
    PaintSnapshot snapshot;
    for (auto _ : state) {
        gather_paint_snapshot(frame.app, sample, &snapshot);
        render_frame_software(frame.app, &snapshot, &frame.canvas);
        benchmark::ClobberMemory();
    }
    report_size(state, &frame);
    free(frame.app);
}

// One second of the Round as a tick draws it into a kept frame: the
// regions that tick_regions names, through a scratch canvas.
void BM_RenderTimerTick(benchmark::State& state) {
    BenchFrame frame;
    set_up_frame(&frame, state);
    std::vector<uint32_t> scratch(frame.pixels.size(), 0);
    Canvas scratch_canvas = {scratch.data(), frame.canvas.width, frame.canvas.height};
    const int64_t start = 1000 + ROUND_MS * 6 / 10;
    PaintSnapshot shown, next;
    gather_paint_snapshot(frame.app, ClockSample{start, 0, 0}, &shown);
    render_frame_software(frame.app, &shown, &frame.canvas);
    int64_t second = 0;
    for (auto _ : state) {
        // Ten minutes of seconds, then from the start again (one wide band per 600 ticks).
        second = (second + 1) % 600;
        gather_paint_snapshot(frame.app, ClockSample{start + second * 1000, 0, 0}, &next);
        Rect regions[TICK_REGION_CAPACITY];
        int32_t count = tick_regions(&frame.app->layout, &shown, &next, nullptr, nullptr, regions);
        if (count < 0) abort();
        for (int32_t i = 0; i < count; i++)
            redraw_software_region(frame.app, &next, &scratch_canvas, &frame.canvas, regions[i]);
        shown = next;
        benchmark::ClobberMemory();
    }
    report_size(state, &frame);
    free(frame.app);
}

void BM_FillBaseline(benchmark::State& state) {
    BenchFrame frame;
    set_up_frame(&frame, state);
    size_t count = frame.pixels.size();
    for (auto _ : state) {
        uint32_t* pixels = frame.canvas.pixels;
        for (size_t i = 0; i < count; i++) pixels[i] = COLOR_BG;
        benchmark::ClobberMemory();
    }
    report_size(state, &frame);
    free(frame.app);
}

}  // namespace

BENCHMARK(BM_RenderTimerFrame)->ArgNames({"dpi", "scale%"})->Args({96, 100})->Args({144, 200});
BENCHMARK(BM_RenderTimerTick)->ArgNames({"dpi", "scale%"})->Args({96, 100})->Args({144, 200});
BENCHMARK(BM_FillBaseline)->ArgNames({"dpi", "scale%"})->Args({96, 100})->Args({144, 200});

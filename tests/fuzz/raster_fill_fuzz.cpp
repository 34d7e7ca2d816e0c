// Every fill routine with arbitrary floats on a small canvas inside a guard
// band. Byte 0 picks the routine, byte 1 the canvas size (1..16 each way),
// byte 2 the colour's alpha byte; then up to eight little-endian floats, 0
// where the input runs out. Properties: the guard band is untouched; the
// colour's alpha byte changes no pixel; the pill, rounded rectangle, line and
// tick fills paint exactly what their plain per-pixel rules paint; an arc
// span fill equals the same fill scanning its ring's hole too; the hole span
// of a hand-written ring loop holds only pixels of alpha 0; the coverage
// queries stay in [0, 1].
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <cmath>
#include <vector>

#include "../raster/fill_reference.h"
#include "fuzz_support.h"
#include "raster/raster.h"

namespace {

const int32_t GUARD = 64;
const uint32_t GUARD_WORD = 0xA5C3E1F0u;
const int32_t ROUTINES = 8;

struct Input {
    int32_t routine;
    int32_t width, height;
    uint8_t alpha;
    float f[8];
};

Input read_input(const uint8_t* data, size_t size) {
    Input in = {};
    in.routine = size > 0 ? data[0] % ROUTINES : 0;
    in.width = 1 + (size > 1 ? data[1] & 15 : 7);
    in.height = 1 + (size > 1 ? data[1] >> 4 : 7);
    in.alpha = size > 2 ? data[2] : 0xFF;
    for (int32_t i = 0; i < 8; i++) {
        size_t at = 3 + 4 * static_cast<size_t>(i);
        if (at + 4 <= size) memcpy(&in.f[i], data + at, 4);
    }
    return in;
}

struct Guarded {
    int32_t width, height;
    std::vector<uint32_t> buffer;
    Guarded(int32_t w, int32_t h) : width(w), height(h), buffer(static_cast<size_t>(w) * h + 2 * GUARD, GUARD_WORD) {
        for (int32_t i = 0; i < w * h; i++) pixels()[i] = 0xFF102030u + static_cast<uint32_t>(i) * 0x00010307u;
    }
    uint32_t* pixels() { return buffer.data() + GUARD; }
    bool guard_untouched() const {
        for (int32_t i = 0; i < GUARD; i++) {
            if (buffer[i] != GUARD_WORD || buffer[buffer.size() - 1 - i] != GUARD_WORD) return false;
        }
        return true;
    }
};

float arc_span_unskipped(const void* context, float px, float py) { return arc_span_coverage(context, px, py); }

bool is_coverage(float c) { return c >= 0.0f && c <= 1.0f; }

// The same shape through the plain per-pixel rules; false for the routines
// that have none here.
bool draw_reference(const Input& in, Guarded* g, Color color) {
    const float* f = in.f;
    uint32_t* p = g->pixels();
    int32_t w = g->width, h = g->height;
    switch (in.routine) {
    case 0: reference_fill_round_rect(p, w, h, f[0], f[1], f[2], f[3], f[4], color); return true;
    case 1: reference_fill_pill(p, w, h, f[0], f[1], f[2], f[3], color); return true;
    case 3: reference_draw_line(p, w, h, f[0], f[1], f[2], f[3], f[4], color); return true;
    case 4: reference_fill_tick(p, w, h, f[0], f[1], f[2], f[3], f[4], f[5], color); return true;
    default: return false;
    }
}

void draw(const Input& in, Guarded* g, Color color, bool skip_hole) {
    const float* f = in.f;
    uint32_t* p = g->pixels();
    int32_t w = g->width, h = g->height;
    switch (in.routine) {
    case 0: fill_round_rect(p, w, h, f[0], f[1], f[2], f[3], f[4], color); break;
    case 1: fill_pill(p, w, h, f[0], f[1], f[2], f[3], color); break;
    case 2: fill_round_triangle(p, w, h, f, f[6], color); break;
    case 3: draw_line(p, w, h, f[0], f[1], f[2], f[3], f[4], color); break;
    case 4: fill_tick(p, w, h, f[0], f[1], f[2], f[3], f[4], f[5], color); break;
    case 5: {
        ArcSpanShape arc = {f[0], f[1], f[2], f[3], f[4], f[5]};
        fill_coverage(p, w, h, f[6], f[7], f[6] + f[2] * 2.0f, f[7] + f[2] * 2.0f,
                      skip_hole ? arc_span_coverage : arc_span_unskipped, &arc, color);
        break;
    }
    case 6: {
        RoundRectShape rect = {f[0], f[1], f[2], f[3], f[4]};
        fill_coverage(p, w, h, f[5], f[6], f[7], f[3], round_rect_coverage, &rect, color);
        TriangleShape tri = {f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
        fill_coverage(p, w, h, f[7], f[6], f[5], f[4], triangle_coverage, &tri, color);
        break;
    }
    default: break;
    }
}

// A ring loop as the dial paints it: the skipped hole must hold only
// pixels that the track and a capped arc leave alone.
void check_ring_loop(const Input& in) {
    const float* f = in.f;
    for (int32_t y = 0; y < in.height; y++) {
        ColumnSpan span = ring_hole_columns(f[0], f[1], f[2], f[3], y, 0, in.width);
        FUZZ_CHECK(0 <= span.begin && span.begin <= span.end && span.end <= in.width);
        for (int32_t x = span.begin; x < span.end; x++) {
            float dx = x + 0.5f - f[0], dy = y + 0.5f - f[1];
            float d = std::sqrt(dx * dx + dy * dy);
            FUZZ_CHECK(static_cast<int32_t>(ring_coverage(d, f[2], f[3]) * 255.0f + 0.5f) == 0);
            float c = arc_capped_coverage(dx, dy, d, f[2], f[3], f[4]);
            FUZZ_CHECK(static_cast<int32_t>(c * 255.0f + 0.5f) == 0);
        }
    }
}

void check_queries(const Input& in) {
    const float* f = in.f;
    FUZZ_CHECK(is_coverage(ring_coverage(f[0], f[1], f[2])));
    FUZZ_CHECK(is_coverage(arc_coverage(f[0], f[1], f[2], f[3], f[4], f[5])));
    FUZZ_CHECK(is_coverage(arc_capped_coverage(f[0], f[1], f[2], f[3], f[4], f[5])));
    int32_t a = disc_alpha(f[0], f[1], f[2], f[3], f[4]);
    FUZZ_CHECK(a >= 0 && a <= 255);
    LineShape line = {f[2], f[3], f[4], f[5], f[6]};
    FUZZ_CHECK(is_coverage(line_coverage(&line, f[0], f[1])));
    ArcSpanShape arc = {f[2], f[3], f[4], f[5], f[6], f[7]};
    FUZZ_CHECK(is_coverage(arc_span_coverage(&arc, f[0], f[1])));
    float dist = segment_distance(f[0], f[1], f[2], f[3], f[4], f[5]);
    FUZZ_CHECK(!(dist < 0.0f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in = read_input(data, size);
    if (in.routine == 7) {
        check_ring_loop(in);
        check_queries(in);
        return 0;
    }
    const Color rgb = 0x00F6A02Eu;
    Guarded opaque(in.width, in.height), own_alpha(in.width, in.height);
    draw(in, &opaque, rgb | 0xFF000000u, true);
    draw(in, &own_alpha, rgb | (static_cast<uint32_t>(in.alpha) << 24), true);
    FUZZ_CHECK(opaque.guard_untouched());
    FUZZ_CHECK(own_alpha.guard_untouched());
    FUZZ_CHECK(opaque.buffer == own_alpha.buffer);
    Guarded plain(in.width, in.height);
    if (draw_reference(in, &plain, rgb | 0xFF000000u)) FUZZ_CHECK(plain.buffer == opaque.buffer);
    if (in.routine == 5) {
        Guarded scanned(in.width, in.height);
        draw(in, &scanned, rgb | 0xFF000000u, false);
        FUZZ_CHECK(scanned.buffer == opaque.buffer);
    }
    return 0;
}

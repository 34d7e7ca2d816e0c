// The fills that skip pixels and fill runs where the answer is certain paint
// exactly what the plain per-pixel rules paint: many random pills, rounded
// rectangles, dial ticks and lines (sub-pixel offsets, edges on pixel
// centres, tiny and oversized shapes, shapes partly or wholly off the canvas,
// far-away geometry), compared word for word with the reference fills,
// guard band included, over a background that shows every blend.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "fill_reference.h"
#include "raster/raster.h"
#include "raster_fixture.h"

namespace {

const int32_t W = 48;
const int32_t H = 36;
const int32_t SHAPES_PER_FILL = 4000;

struct Rng {
    uint64_t state;
};

uint32_t next_bits(Rng* rng) {
    rng->state ^= rng->state << 13;
    rng->state ^= rng->state >> 7;
    rng->state ^= rng->state << 17;
    return (uint32_t)(rng->state >> 32);
}

// Uniform in [lo, hi).
float uniform(Rng* rng, float lo, float hi) {
    return lo + (hi - lo) * (float)(next_bits(rng) >> 8) * (1.0f / 16777216.0f);
}

// A coordinate or size in [lo, hi): often on a grid of 1/2, 1/4 or 1/64
// pixel (edges on pixel centres and boundaries), otherwise any float.
float value(Rng* rng, float lo, float hi) {
    float v = uniform(rng, lo, hi);
    switch (next_bits(rng) % 4) {
    case 0: return std::round(v * 2.0f) / 2.0f;
    case 1: return std::round(v * 4.0f) / 4.0f;
    case 2: return std::round(v * 64.0f) / 64.0f;
    default: return v;
    }
}

// One in eight shapes lies this far off, crossing the canvas from there.
float far_offset(Rng* rng) {
    const float offsets[] = {1e3f, 3e4f, 2e5f};
    float v = offsets[next_bits(rng) % 3];
    return next_bits(rng) % 2 ? v : -v;
}

bool far_shape(Rng* rng) { return next_bits(rng) % 8 == 0; }

typedef void (*FillCall)(uint32_t* p, int32_t w, int32_t h, const float* a);

void random_box(Rng* rng, float* a) {
    a[0] = value(rng, -12.0f, W + 4.0f);
    a[1] = value(rng, -12.0f, H + 4.0f);
    float w = value(rng, -1.0f, 40.0f);
    // Squares (the round buttons) are common: a pill or rounded rectangle
    // over one is a disc.
    float h = next_bits(rng) % 4 == 0 ? w : value(rng, -1.0f, 30.0f);
    a[2] = a[0] + w;
    a[3] = a[1] + h;
    a[4] = next_bits(rng) % 4 == 0 ? 100.0f : value(rng, -1.0f, 14.0f);  // corner radius
    if (far_shape(rng)) {
        // A long bar through the canvas, its ends far away.
        a[0] -= std::fabs(far_offset(rng));
        a[2] += std::fabs(far_offset(rng));
    }
}

void random_tick(Rng* rng, float* a) {
    a[0] = value(rng, -8.0f, W + 8.0f);  // centre
    a[1] = value(rng, -8.0f, H + 8.0f);
    switch (next_bits(rng) % 3) {
    case 0: a[2] = (float)(next_bits(rng) % 60) / 60.0f; break;  // the dial's ticks
    case 1: a[2] = (float)(next_bits(rng) % 8) / 8.0f; break;    // axis-aligned and diagonal
    default: a[2] = uniform(rng, -1.5f, 2.5f); break;
    }
    a[3] = value(rng, 0.0f, 30.0f);                                                // distance
    a[4] = value(rng, 0.0f, 20.0f);                                                // length
    a[5] = next_bits(rng) % 2 ? value(rng, 0.0f, 3.0f) : value(rng, 0.0f, 12.0f);  // thickness
    if (far_shape(rng)) {
        // Far centre, the bar back on the canvas.
        float off = far_offset(rng);
        a[2] = 0.25f;
        a[0] -= off;
        a[3] += off;
    }
}

void random_line(Rng* rng, float* a) {
    a[0] = value(rng, -12.0f, W + 12.0f);
    a[1] = value(rng, -12.0f, H + 12.0f);
    switch (next_bits(rng) % 4) {
    case 0:  // equal ends: a disc
        a[2] = a[0];
        a[3] = a[1];
        break;
    case 1:  // horizontal or vertical
        a[2] = next_bits(rng) % 2 ? a[0] : value(rng, -12.0f, W + 12.0f);
        a[3] = a[2] == a[0] ? value(rng, -12.0f, H + 12.0f) : a[1];
        break;
    default:
        a[2] = value(rng, -12.0f, W + 12.0f);
        a[3] = value(rng, -12.0f, H + 12.0f);
        break;
    }
    a[4] = next_bits(rng) % 2 ? value(rng, 0.0f, 3.0f) : value(rng, -1.0f, 14.0f);  // thickness
    if (far_shape(rng)) {
        // Extended far beyond both ends along its own direction.
        float dx = a[2] - a[0], dy = a[3] - a[1];
        float f = std::fabs(far_offset(rng)) / 40.0f;
        a[0] -= dx * f;
        a[1] -= dy * f;
        a[2] += dx * f;
        a[3] += dy * f;
    }
}

struct FillPair {
    const char* name;
    void (*random_args)(Rng* rng, float* a);
    FillCall library;
    FillCall reference;
};

const FillPair FILLS[] = {
    {"fill_pill", random_box,
     [](uint32_t* p, int32_t w, int32_t h, const float* a) { fill_pill(p, w, h, a[0], a[1], a[2], a[3], RED); },
     [](uint32_t* p, int32_t w, int32_t h, const float* a) {
         reference_fill_pill(p, w, h, a[0], a[1], a[2], a[3], RED);
     }},
    {"fill_round_rect", random_box,
     [](uint32_t* p, int32_t w, int32_t h, const float* a) {
         fill_round_rect(p, w, h, a[0], a[1], a[2], a[3], a[4], RED);
     },
     [](uint32_t* p, int32_t w, int32_t h, const float* a) {
         reference_fill_round_rect(p, w, h, a[0], a[1], a[2], a[3], a[4], RED);
     }},
    {"fill_tick", random_tick,
     [](uint32_t* p, int32_t w, int32_t h, const float* a) {
         fill_tick(p, w, h, a[0], a[1], a[2], a[3], a[4], a[5], RED);
     },
     [](uint32_t* p, int32_t w, int32_t h, const float* a) {
         reference_fill_tick(p, w, h, a[0], a[1], a[2], a[3], a[4], a[5], RED);
     }},
    {"draw_line", random_line,
     [](uint32_t* p, int32_t w, int32_t h, const float* a) { draw_line(p, w, h, a[0], a[1], a[2], a[3], a[4], RED); },
     [](uint32_t* p, int32_t w, int32_t h, const float* a) {
         reference_draw_line(p, w, h, a[0], a[1], a[2], a[3], a[4], RED);
     }},
};

// Every pixel different, with alpha bytes below 0xFF, so that any change of
// which pixels are blended, or by how much, shows.
GuardedCanvas patterned() {
    GuardedCanvas canvas(W, H, 0, 64);
    for (int32_t i = 0; i < W * H; i++) canvas.pixels()[i] = 0x40102030u + (uint32_t)i * 0x01030507u;
    return canvas;
}

}  // namespace

TEST(FillReference, RandomShapesMatchThePerPixelRules) {
    const GuardedCanvas background = patterned();
    for (const FillPair& fill : FILLS) {
        Rng rng = {0x9E3779B97F4A7C15ull};
        int32_t painted = 0, full = 0;
        for (int32_t n = 0; n < SHAPES_PER_FILL; n++) {
            float a[8] = {};
            fill.random_args(&rng, a);
            GuardedCanvas fast = background, plain = background;
            fill.library(fast.pixels(), W, H, a);
            fill.reference(plain.pixels(), W, H, a);
            if (fast.buffer != plain.buffer) {
                size_t i = 0;
                while (fast.buffer[i] == plain.buffer[i]) i++;
                long at = (long)i - plain.guard;
                char args[256];
                snprintf(args, sizeof args, "%.9g %.9g %.9g %.9g %.9g %.9g", a[0], a[1], a[2], a[3], a[4], a[5]);
                FAIL() << fill.name << "(" << args << "): word " << at << " (x " << at % W << ", y " << at / W
                       << ") is " << std::hex << fast.buffer[i] << ", rules give " << plain.buffer[i];
            }
            bool any = false, any_full = false;
            for (int32_t i = 0; i < W * H; i++) {
                any = any || plain.buffer[plain.guard + i] != background.buffer[background.guard + i];
                any_full = any_full || plain.pixels()[i] == RED;
            }
            painted += any;
            full += any_full;
        }
        // The random shapes mostly land on the canvas, and most of those
        // have fully covered pixels besides their edges.
        EXPECT_GT(painted, SHAPES_PER_FILL / 2) << fill.name;
        EXPECT_GT(full, SHAPES_PER_FILL / 4) << fill.name;
    }
}

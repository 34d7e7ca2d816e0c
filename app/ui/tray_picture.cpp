// The tray dial in units of size / 64 about the icon's centre: a disc of
// radius 31 in the window's background colour, so the ring reads on light
// and dark taskbars alike, and the ring (radius 20, 18 wide, round caps)
// inside it. Each pixel is the disc's colour with the track, then the arc,
// blended over it by their coverage; the disc's coverage is its alpha.
#include "ui/tray_picture.h"

#include "shared/palette.h"
#include "raster/raster.h"
#include "ui/app_icon.h"

namespace {

constexpr float TRAY_DISC_RADIUS = 31.0f;
constexpr float TRAY_RING_RADIUS = 20.0f;
constexpr float TRAY_RING_THICKNESS = 18.0f;

struct TrayRing {
    CappedArc arc;
    float fraction;
    Color arc_color;
};

uint32_t ring_color(const void* context, float dx, float dy, float dist) {
    const TrayRing* ring = static_cast<const TrayRing*>(context);
    float track = ring_coverage(dist, ring->arc.radius, ring->arc.thickness);
    uint32_t color = blend_pixel(COLOR_BG, COLOR_TRACK, (int32_t)(track * 255.0f + 0.5f));
    if (ring->fraction <= 0.0f) return color;
    float covered = arc_capped_coverage_of(&ring->arc, dx, dy, dist);
    return blend_pixel(color, ring->arc_color, (int32_t)(covered * 255.0f + 0.5f));
}

}  // namespace

void draw_tray_picture(uint32_t* pixels, int32_t size, const TrayView* view) {
    if (size < 1) return;
    if (view->picture == TRAY_PICTURE_APP) {
        draw_app_icon(pixels, size);
        return;
    }
    float a = (float)size / 64.0f;
    TrayRing ring;
    ring.fraction = (float)view->ring_steps / (float)TRAY_RING_STEPS;
    ring.arc = make_capped_arc(TRAY_RING_RADIUS * a, TRAY_RING_THICKNESS * a, ring.fraction);
    ring.arc_color = view->picture == TRAY_PICTURE_PAUSED ? COLOR_MUTED : COLOR_ACCENT;
    fill_icon_disc(pixels, size, TRAY_DISC_RADIUS * a, ring_color, &ring);
}

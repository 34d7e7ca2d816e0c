// The setup window's shapes. The logo is the app's icon picture, drawn into
// a buffer of its own and then laid over the background by its alpha;
// everything else goes straight into the canvas through the fill routines.
#include "setup/setup_paint.h"

#include <cstdlib>

#include "ui/app_icon.h"

namespace {

constexpr int32_t LOGO_SIZE = 40;
constexpr int32_t LOGO_LEFT = 24;
constexpr int32_t LOGO_TOP = 22;
// Left margin plus logo width is 24 + 40 = 64; downwards 22 + 40 = 62 stays within the same limit.
constexpr int32_t LOGO_MIN_CLIENT = 64;

uint32_t channel(uint32_t color, int32_t shift) { return (color >> shift) & 0xFFu; }

// Blends one pixel whose colour is not premultiplied over an opaque one, channel by channel;
// adding 127 before the division by 255 rounds to the nearest value. White at alpha 128 over black
// gives (255 * 128 + 127) / 255 = 128. The largest result is 255, so a channel cannot spill into
// its neighbour.
void lay_over(uint32_t* dst, uint32_t src) {
    uint32_t a = src >> 24;
    uint32_t out = 0xFF000000u;
    for (int32_t shift = 0; shift < 24; shift += 8) {
        uint32_t mixed = (channel(src, shift) * a + channel(*dst, shift) * (255u - a) + 127u) / 255u;
        out |= mixed << shift;
    }
    *dst = out;
}

void paint_logo(Canvas canvas, int32_t dpi) {
    int32_t minimum = mul_div(LOGO_MIN_CLIENT, dpi, SETUP_DESIGN_DPI);
    if (canvas.width < minimum || canvas.height < minimum) return;
    int32_t size = mul_div(LOGO_SIZE, dpi, SETUP_DESIGN_DPI);
    if (size < 1) return;
    uint32_t* logo = (uint32_t*)malloc((size_t)size * (size_t)size * sizeof(uint32_t));
    if (logo == nullptr) return;
    // malloc leaves the buffer unset and the loops below read it, so draw_app_icon has to fill all
    // size * size pixels.
    draw_app_icon(logo, size);
    int32_t left = mul_div(LOGO_LEFT, dpi, SETUP_DESIGN_DPI);
    int32_t top = mul_div(LOGO_TOP, dpi, SETUP_DESIGN_DPI);
    // Offsets and size are scaled separately, so the loops test the canvas edges themselves
    // instead of relying on the minimum checked above.
    for (int32_t y = 0; y < size && top + y < canvas.height; y++) {
        for (int32_t x = 0; x < size && left + x < canvas.width; x++) {
            lay_over(&canvas.pixels[(size_t)(top + y) * (size_t)canvas.width + (size_t)(left + x)],
                     logo[(size_t)y * (size_t)size + (size_t)x]);
        }
    }
    free(logo);
}

void fill_design_round_rect(Canvas canvas, int32_t dpi, float x0, float y0, float x1, float y1, float radius,
                            Color color) {
    fill_round_rect(canvas.pixels, canvas.width, canvas.height, shape_px(x0, dpi), shape_px(y0, dpi), shape_px(x1, dpi),
                    shape_px(y1, dpi), shape_px(radius, dpi), color);
}

void draw_design_line(Canvas canvas, int32_t dpi, float x0, float y0, float x1, float y1, Color color) {
    // The stroke's 2.2 is a design value too, so the line thickens with the DPI: 4.4 at 192.
    draw_line(canvas.pixels, canvas.width, canvas.height, shape_px(x0, dpi), shape_px(y0, dpi), shape_px(x1, dpi),
              shape_px(y1, dpi), shape_px(2.2f, dpi), color);
}

void paint_checkbox(Canvas canvas, int32_t dpi, float top, bool on, bool hovered) {
    Color box = on ? (hovered ? COLOR_ACCENT_HOVER : COLOR_ACCENT) : (hovered ? COLOR_LINE_HOVER : COLOR_LINE);
    fill_design_round_rect(canvas, dpi, 24.0f, top + 3.0f, 42.0f, top + 21.0f, 4.0f, box);
    if (!on) return;
    // The tick has the background's colour and must follow the box it is drawn on. Its two strokes
    // meet at (31.5, top + 16).
    draw_design_line(canvas, dpi, 28.0f, top + 12.5f, 31.5f, top + 16.0f, COLOR_BG);
    draw_design_line(canvas, dpi, 31.5f, top + 16.0f, 38.0f, top + 8.5f, COLOR_BG);
}

// `rect` is in design units; each edge is scaled as a float and may fall between pixels: 25 at 120
// dpi becomes 31.25.
void paint_button(Canvas canvas, int32_t dpi, Rect rect, Color color) {
    fill_pill(canvas.pixels, canvas.width, canvas.height, shape_px((float)rect.left, dpi),
              shape_px((float)rect.top, dpi), shape_px((float)rect.right, dpi), shape_px((float)rect.bottom, dpi),
              color);
}

}  // namespace

void paint_setup_canvas(Canvas canvas, const SetupState* setup, int32_t dpi, int32_t hover) {
    if (canvas.pixels == nullptr || canvas.width < 1 || canvas.height < 1) return;
    size_t count = (size_t)canvas.width * (size_t)canvas.height;
    // The background has to come first, because lay_over mixes the logo with the pixels already
    // there.
    for (size_t i = 0; i < count; i++) canvas.pixels[i] = COLOR_BG;
    paint_logo(canvas, dpi);
    if (setup->page == PAGE_INSTALL)
        fill_design_round_rect(canvas, dpi, 24.0f, 106.0f, 376.0f, 136.0f, 6.0f, COLOR_PANEL);
    const PageRow* row = page_row(setup->page);
    // The row number serves as control id, index into options and hover value, so the option
    // controls must be numbered from 0 and checkbox_rows must not exceed the two entries of
    // options.
    for (int32_t i = 0; i < row->checkbox_rows; i++) {
        Rect rect;
        control_rect(setup->page, i, &rect);
        paint_checkbox(canvas, dpi, (float)rect.top, setup->options[i] != 0, hover == i);
    }
    Rect rect;
    // control_rect returns false for a button that the page lacks; `rect` is then not read.
    if (control_rect(setup->page, SC_SECONDARY, &rect)) {
        paint_button(canvas, dpi, rect, hover == SC_SECONDARY ? COLOR_LINE_HOVER : COLOR_LINE);
    }
    if (control_rect(setup->page, SC_PRIMARY, &rect)) {
        paint_button(canvas, dpi, rect, hover == SC_PRIMARY ? COLOR_ACCENT_HOVER : COLOR_ACCENT);
    }
    if (setup->page == PAGE_WORKING) {
        fill_design_round_rect(canvas, dpi, (float)WORKING_TRACK.left, (float)WORKING_TRACK.top,
                               (float)WORKING_TRACK.right, (float)WORKING_TRACK.bottom, 3.0f, COLOR_LINE);
        // The bar goes over the track, where working_phase puts it; when working_bar returns
        // false, the bare track remains.
        if (working_bar(setup->working_phase, &rect)) {
            fill_design_round_rect(canvas, dpi, (float)rect.left, (float)rect.top, (float)rect.right,
                                   (float)rect.bottom, 3.0f, COLOR_ACCENT);
        }
    }
}

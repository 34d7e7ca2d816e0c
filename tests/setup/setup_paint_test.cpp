// The setup window's software layer: known pixels of the background, the
// logo, the folder box, checked and unchecked boxes with their hover
// colours, and the pill buttons' edges at 96 and 144 DPI; the logo left out
// of a client too small for it; and the logo identical to the app's icon.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "setup/setup_paint.h"
#include "ui/app_icon.h"

namespace {

// Paints the setup window into memory without opening a window and compares single pixels with the
// colours expected there. Most tests go through paint(), which builds a state record, sizes a
// buffer, has paint_setup_canvas fill it and returns the pixels as a Frame; tables of coordinates
// and colours are then read back from it. The working page needs a state field that paint() does
// not set, so its test builds the record itself. No state is shared between tests, and pixel
// lookups are unchecked, so coordinates must lie inside the frame.
struct Frame {
    int32_t width, height;
    std::vector<uint32_t> pixels;
    uint32_t at(int32_t x, int32_t y) const { return pixels[(size_t)y * (size_t)width + (size_t)x]; }
};

// A width of 0 takes the client size for the DPI from setup_client_size, which replaces height as
// well; a caller that wants its own size must give both.
Frame paint(int32_t page, int32_t option0, int32_t option1, int32_t dpi, int32_t hover = SC_NONE, int32_t width = 0,
            int32_t height = 0) {
    SetupState setup;
    memset(&setup, 0, sizeof(setup));
    setup.page = page;
    // Derived from the page, so a test cannot pair an uninstall page with install mode; this
    // relies on the uninstall pages being numbered from PAGE_UNINSTALL upwards.
    setup.uninstall_mode = page >= PAGE_UNINSTALL ? 1 : 0;
    setup.options[0] = option0;
    setup.options[1] = option1;
    Frame frame;
    if (width == 0) setup_client_size(dpi, &width, &height);
    frame.width = width;
    frame.height = height;
    // A filler value instead of zeros, so that a pixel the painter never writes keeps a
    // recognisable value and fails the background checks too.
    frame.pixels.assign((size_t)width * (size_t)height, 0x12345678u);
    paint_setup_canvas(Canvas{frame.pixels.data(), width, height}, &setup, dpi, hover);
    return frame;
}

struct KnownPixel {
    int32_t x, y;
    uint32_t expected;
    const char* what;
};

// Uses EXPECT, so one wrong pixel does not hide the ones after it; the frame name and the case's
// text tell failures apart.
void expect_pixels(const Frame& frame, const KnownPixel* cases, size_t count, const char* frame_name) {
    for (size_t i = 0; i < count; i++) {
        EXPECT_EQ(frame.at(cases[i].x, cases[i].y), cases[i].expected) << frame_name << ": " << cases[i].what;
    }
}

TEST(SetupPaint, InstallPageAt96Dpi) {
    // Desktop shortcut on, startup off; the main button hovered.
    Frame frame = paint(PAGE_INSTALL, 1, 0, 96, SC_PRIMARY);
    // Three neighbours in row 238 pin the main button's left end: 235 is background, 236 a blend,
    // 237 the full hover colour. A shift by one pixel breaks at least one of them.
    const KnownPixel cases[] = {
        {0, 0, COLOR_BG, "background"},
        {399, 275, COLOR_BG, "last pixel"},
        {24, 22, COLOR_BG, "logo corner, outside its disc"},
        {44, 42, COLOR_ACCENT, "logo centre"},
        {44, 30, 0xFFFFFFFF, "logo ring at 12 o'clock"},
        {200, 120, COLOR_PANEL, "folder box"},
        {24, 106, COLOR_BG, "folder box corner, outside its radius"},
        {39, 156, COLOR_ACCENT, "checked box beside its mark"},
        {29, 163, COLOR_BG, "check mark's first stroke"},
        {33, 164, COLOR_BG, "check mark's second stroke"},
        {39, 188, COLOR_LINE, "unchecked box"},
        {33, 194, COLOR_LINE, "unchecked box has no mark"},
        {178, 238, COLOR_LINE, "second button"},
        {306, 238, COLOR_ACCENT_HOVER, "hovered main button"},
        {236, 238, blend_pixel(COLOR_BG, COLOR_ACCENT_HOVER, 253), "main button's left end, 17.5 px from its centre"},
        {237, 238, COLOR_ACCENT_HOVER, "one pixel further in"},
        {235, 238, COLOR_BG, "left of the main button"},
        {230, 238, COLOR_BG, "between the buttons"},
    };
    expect_pixels(frame, cases, sizeof(cases) / sizeof(cases[0]), "install");
}

TEST(SetupPaint, HoverColoursOfBoxesAndSecondButton) {
    struct Case {
        int32_t hover, option0, option1, x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {SC_OPTION0, 1, 0, 39, 156, COLOR_ACCENT_HOVER},  {SC_OPTION0, 0, 0, 39, 156, COLOR_LINE_HOVER},
        {SC_OPTION1, 0, 1, 39, 188, COLOR_ACCENT_HOVER},  {SC_OPTION1, 0, 0, 39, 188, COLOR_LINE_HOVER},
        {SC_OPTION1, 0, 0, 39, 156, COLOR_LINE},  // only the hovered row changes
        {SC_SECONDARY, 0, 0, 178, 238, COLOR_LINE_HOVER}, {SC_SECONDARY, 0, 0, 306, 238, COLOR_ACCENT},
    };
    for (const Case& c : cases) {
        Frame frame = paint(PAGE_INSTALL, c.option0, c.option1, 96, c.hover);
        EXPECT_EQ(frame.at(c.x, c.y), c.expected) << "hover " << c.hover << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(SetupPaint, PagesWithoutBoxOrSecondButton) {
    // Both options are on, so a missing checkbox can only come from the page, not from cleared
    // options.
    Frame failed = paint(PAGE_FAILED, 1, 1, 96);
    const KnownPixel failed_cases[] = {
        {200, 120, COLOR_BG, "no folder box"},
        {39, 156, COLOR_BG, "no checkbox even with options on"},
        {178, 238, COLOR_BG, "no second button"},
        {306, 238, COLOR_ACCENT, "main button"},
    };
    expect_pixels(failed, failed_cases, sizeof(failed_cases) / sizeof(failed_cases[0]), "failed");

    // The uninstall page's one row starts at 168.
    Frame uninstall = paint(PAGE_UNINSTALL, 0, 1, 96);
    // Option 0 is off and option 1 on, so an unchecked row proves that it follows option 0. Row
    // 206 is 174 + 32, the install page's distance between its rows (156 to 188).
    const KnownPixel uninstall_cases[] = {
        {200, 120, COLOR_BG, "no folder box"},
        {39, 156, COLOR_BG, "nothing where the install page has its first row"},
        {39, 174, COLOR_LINE, "unchecked box of its one row"},
        {39, 206, COLOR_BG, "no second row, whatever option 1 holds"},
        {178, 238, COLOR_LINE, "second button"},
    };
    expect_pixels(uninstall, uninstall_cases, sizeof(uninstall_cases) / sizeof(uninstall_cases[0]), "uninstall");
}

TEST(SetupPaint, WorkingPageHasNoButtonsAndAMovingBar) {
    SetupState setup;
    memset(&setup, 0, sizeof(setup));
    setup.page = PAGE_WORKING;
    setup.working_phase = 12;  // lit from 24 to 120
    // 400 x 276 is the client size at 96 DPI; the buffer, the canvas and the Frame must agree on
    // it.
    std::vector<uint32_t> pixels(400u * 276u, 0);
    paint_setup_canvas(Canvas{pixels.data(), 400, 276}, &setup, 96, SC_PRIMARY);
    // The Frame takes a copy of the pixels, so it has to be made after painting.
    Frame frame{400, 276, pixels};
    const KnownPixel cases[] = {
        {60, 183, COLOR_ACCENT, "lit part of the bar"},
        {300, 183, COLOR_LINE, "rest of the track"},
        {60, 176, COLOR_BG, "above the track"},
        {178, 238, COLOR_BG, "no second button"},
        {306, 238, COLOR_BG, "no main button, even hovered"},
    };
    expect_pixels(frame, cases, sizeof(cases) / sizeof(cases[0]), "working");
}

TEST(SetupPaint, ShapesScaleAt144Dpi) {
    Frame frame = paint(PAGE_INSTALL, 0, 1, 144);
    // ASSERT stops the test on a wrong size, before the lookups below could index with a wrong row
    // width or past the end.
    ASSERT_EQ(frame.width, 600);
    ASSERT_EQ(frame.height, 414);
    // Positions are the 96 DPI ones times 1.5: the button's left end 236 becomes 354, its row 238
    // becomes 357, and the checkbox row 156 becomes 234.
    const KnownPixel cases[] = {
        {66, 63, COLOR_ACCENT, "logo centre (36 + 30, 33 + 30)"},
        {66, 45, 0xFFFFFFFF, "logo ring at 12 o'clock"},
        {354, 357, blend_pixel(COLOR_BG, COLOR_ACCENT, 254), "main button's left end, 26.5 px from its centre"},
        {353, 357, COLOR_BG, "left of the main button"},
        {563, 357, blend_pixel(COLOR_BG, COLOR_ACCENT, 254), "main button's right end"},
        {564, 357, COLOR_BG, "right of the main button"},
        {459, 330, COLOR_ACCENT, "main button's top row"},
        {459, 329, COLOR_BG, "above the main button"},
        {58, 234, COLOR_LINE, "unchecked first box"},
        {58, 282, COLOR_ACCENT, "checked second box beside its mark"},
        {44, 294, COLOR_BG, "second box's mark"},
    };
    expect_pixels(frame, cases, sizeof(cases) / sizeof(cases[0]), "144 DPI");
}

TEST(SetupPaint, NoLogoInATooSmallClient) {
    struct Case {
        int32_t width, height;
        bool logo;
    };
    // The limit of 64 is the logo's left offset plus its size, 24 + 40. Each failing case is one
    // pixel short in one direction only, so width and height are both shown to count.
    const Case cases[] = {{63, 276, false}, {400, 63, false}, {64, 64, true}};
    for (const Case& c : cases) {
        Frame frame = paint(PAGE_FAILED, 0, 0, 96, SC_NONE, c.width, c.height);
        EXPECT_EQ(frame.at(44, 42), c.logo ? COLOR_ACCENT : COLOR_BG) << c.width << " x " << c.height;
        EXPECT_EQ(frame.at(0, 0), COLOR_BG);
    }
    // At 144 DPI the limit is 96 pixels.
    Frame small = paint(PAGE_FAILED, 0, 0, 144, SC_NONE, 95, 200);
    EXPECT_EQ(small.at(66, 63), COLOR_BG);
    Frame enough = paint(PAGE_FAILED, 0, 0, 144, SC_NONE, 96, 96);
    EXPECT_EQ(enough.at(66, 63), COLOR_ACCENT);
}

TEST(SetupPaint, LogoBlendsItsEdgeIntoTheBackground) {
    // The disc's edge pixels are accent over COLOR_BG by their coverage.
    std::vector<uint32_t> logo(40 * 40);
    // Drawn at 40 pixels, the logo's size at 96 DPI, so that icon and frame pixels match one to
    // one.
    draw_app_icon(logo.data(), 40);
    Frame frame = paint(PAGE_FAILED, 0, 0, 96);
    uint32_t edge = logo[20 * 40 + 1];  // left edge of the disc, middle row
    uint32_t alpha = edge >> 24;
    // With an alpha of 0 or 255 the mix below would be plain background or plain icon colour and
    // would prove nothing about blending.
    ASSERT_GT(alpha, 0u);
    ASSERT_LT(alpha, 255u);
    uint32_t expected = 0xFF000000u;
    for (int32_t shift = 0; shift < 24; shift += 8) {
        // The icon's colour is weighted by alpha here, so it is taken as not yet multiplied by it.
        // Adding 127 rounds to nearest: colour 200 over 20 at alpha 128 gives (25600 + 2540 + 127)
        // / 255 = 110.
        uint32_t mixed = (((edge >> shift) & 0xFF) * alpha + ((COLOR_BG >> shift) & 0xFF) * (255 - alpha) + 127) / 255;
        expected |= mixed << shift;
    }
    // The logo starts at (24, 22), so icon pixel (1, 20) lands on (25, 42).
    EXPECT_EQ(frame.at(24 + 1, 22 + 20), expected);
}

}  // namespace

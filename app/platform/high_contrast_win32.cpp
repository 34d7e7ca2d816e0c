// The high-contrast setting of the session and its system colours.
#include "platform/high_contrast_win32.h"

namespace {

struct HighContrastState {
    bool read;
    bool on;
    ContrastColors colors;
};

HighContrastState state = {false, false, {}};
const ContrastColors* overridden = nullptr;

uint32_t color_of(int index) {
    COLORREF c = GetSysColor(index);
    // A COLORREF holds red in its lowest byte, so the channels are reordered: 0x00332211 becomes
    // 0xFF112233.
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

}  // namespace

void refresh_high_contrast() {
    HIGHCONTRASTW contrast = {};
    contrast.cbSize = sizeof(contrast);
    // Set even when the query below fails, so a failure counts as off and is not retried on each
    // call of high_contrast_colors.
    state.read = true;
    state.on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
               (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    state.colors = ContrastColors{color_of(COLOR_WINDOW), color_of(COLOR_WINDOWTEXT), color_of(COLOR_GRAYTEXT),
                                  color_of(COLOR_HIGHLIGHT)};
}

const ContrastColors* high_contrast_colors() {
    if (overridden != nullptr) return overridden;
    if (!state.read) refresh_high_contrast();
    // The pointer leads into the shared state, so a later refresh changes the colours behind a
    // pointer still held.
    return state.on ? &state.colors : nullptr;
}

void override_high_contrast(const ContrastColors* colors) { overridden = colors; }

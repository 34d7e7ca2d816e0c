// The taskbar thumbnail's buttons: the main button (Start Round, Pause or
// Resume) and Finish, composed from the state record alone and drawn with
// the window's own glyphs, so that every state can be checked without a
// taskbar. The shell gives them to ITaskbarList3; their clicks come back as
// the window's CMD_TOGGLE and CMD_FINISH commands.
#pragma once
#include <cstdint>

#include "state/app_state.h"

enum ThumbGlyph {
    THUMB_GLYPH_START = 0,  // the play triangle
    THUMB_GLYPH_PAUSE = 1,  // two bars
    THUMB_GLYPH_FINISH = 2,
};

constexpr int32_t THUMB_BUTTONS = 2;

struct ThumbButtonView {
    int32_t command;      // CommandId the click sends
    int32_t glyph;        // ThumbGlyph
    int32_t enabled;      // 0/1
    const char16_t* tip;  // the tooltip
};

// The two buttons in order: the main button's (play while no Round runs,
// bars while one does; "Start Round", "Pause" or "Resume") and Finish
// ("Finish Round", disabled unless a Round is running or paused). They
// follow `round_state` alone.
void compose_thumb_buttons(const AppState* app, ThumbButtonView (&out)[THUMB_BUTTONS]);

// Writes the `size` x `size` picture of `button` into `pixels` (size * size
// words, rows top to bottom): its glyph in the window's text colour, or the
// disabled colour, as 0xAARRGGBB with straight alpha on a transparent
// ground. Does nothing for a size below 1.
void draw_thumb_button(uint32_t* pixels, int32_t size, const ThumbButtonView* button);

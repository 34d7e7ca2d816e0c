// The thumbnail buttons; see thumb_buttons.h. The glyphs are the window's
// (ui/paint.h), 28 units high in a 32-unit square.
#include "ui/thumb_buttons.h"

#include <cstring>

#include "shared/program_names.h"
#include "state/state_queries.h"
#include "ui/paint.h"

namespace {

const char16_t* toggle_tip(const AppState* app) {
    if (app->round_state == ROUND_RUNNING) return u"Pause";
    if (app->round_state == ROUND_PAUSED) return u"Resume";
    return u"Start Round";
}

// The shapes blend into a transparent ground as into black; their colour is
// made whole again wherever they cover the pixel partly.
void straighten_alpha(uint32_t* pixels, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
        uint32_t alpha = pixels[i] >> 24;
        if (alpha == 0 || alpha == 255) continue;
        uint32_t out = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            uint32_t channel = ((pixels[i] >> shift) & 0xFFu) * 255u / alpha;
            out |= (channel > 255u ? 255u : channel) << shift;
        }
        pixels[i] = out;
    }
}

}  // namespace

void compose_thumb_buttons(const AppState* app, ThumbButtonView (&out)[THUMB_BUTTONS]) {
    int32_t active = round_in_progress(app) ? 1 : 0;
    int32_t glyph = app->round_state == ROUND_RUNNING ? THUMB_GLYPH_PAUSE : THUMB_GLYPH_START;
    out[0] = ThumbButtonView{CMD_TOGGLE, glyph, 1, toggle_tip(app)};
    out[1] = ThumbButtonView{CMD_FINISH, THUMB_GLYPH_FINISH, active, u"Finish Round"};
}

void draw_thumb_button(uint32_t* pixels, int32_t size, const ThumbButtonView* button) {
    if (size < 1) return;
    memset(pixels, 0, (size_t)size * (size_t)size * sizeof(uint32_t));
    Canvas canvas = {pixels, size, size};
    float u = (float)size / 32.0f;
    float c = (float)size / 2.0f;
    Color color = button->enabled ? COLOR_TEXT : COLOR_DISABLED;
    if (button->glyph == THUMB_GLYPH_FINISH) {
        draw_finish_glyph(&canvas, c, c, u, color);
    } else {
        // The triangle's middle lies right of its box's: centred by its extent.
        float shift = button->glyph == THUMB_GLYPH_START ? -3.0f * u : 0.0f;
        draw_start_glyph(&canvas, c + shift, c, u, button->glyph == THUMB_GLYPH_PAUSE ? 1 : 0, color);
    }
    straighten_alpha(pixels, size * size);
}

// The Options tab's snapshot (value texts, the shortcut text, which rows are
// usable and which hints show), its text colours, and the check boxes' and
// value pills' pixels at 96 and 144 DPI.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "data/option_table.h"
#include "data/settings_file.h"
#include "state/app_state.h"
#include "tab_paint_probe.h"
#include "ui/options_paint.h"
#include "ui/paint.h"

namespace {

// These five texts must match the hints in the snapshot character for character, because the tests
// compare contents and not pointers.
const char16_t ROUND_HINT[] = u"Reset or finish the Round to change it.";
const char16_t IDLE_HINT[] =
    u"Without mouse or keyboard input for that long, a running Round pauses (the idle time is not counted) "
    u"and asks.";
const char16_t KEY_HINT[] = u"Turns \"Remind me to start\" on or off from any app.";
const char16_t CAPTURE_HINT[] = u"Two of Ctrl, Alt, Shift and a key. Esc cancels, Del removes.";
const char16_t CONFLICT_HINT[] = u"Another app uses this shortcut. Choose another one.";

std::u16string text_or_none(const char16_t* text) { return text ? std::u16string(text) : u"(none)"; }

class OptionsPaint : public testing::Test {
protected:
    // Both records are shared by the tests of this fixture, so no test may rely on what an earlier
    // one left; SetUp resets them each time.
    static AppState app;  // large; static like the app's own record
    static PaintSnapshot snapshot;

    // The order matters: the record is cleared first, since clearing after load_settings would
    // wipe the default option values. A test then changes only the fields it is about.
    void SetUp() override {
        std::memset(&app, 0, sizeof app);
        std::memset(&snapshot, 0x5A, sizeof snapshot);  // gathering must write what it shows
        load_settings(&app.settings, u"");              // the defaults
        app.tab = TAB_OPTIONS;
        // 1,800,000 ms is 30 minutes.
        app.round_length_ms = 1800000;
    }
    // Returns a reference to the shared snapshot, not a copy. The next call overwrites it, so
    // tests that change the app record gather again before they check.
    const OptionsSnapshot& gather() {
        gather_options_snapshot(&app, &snapshot.options);
        return snapshot.options;
    }
};

AppState OptionsPaint::app;
PaintSnapshot OptionsPaint::snapshot;

TEST(ShortcutText, ModifiersInFixedOrderThenTheKey) {
    struct Case {
        ShortcutCode code;
        const char16_t* text;
    };
    // The low byte is the key; above it 0x100 is Ctrl, 0x200 Alt and 0x400 Shift. So 0x574 is
    // 0x100 + 0x400 + 0x74, and 0x74 is F5 because F1 to F12 take 0x70 to 0x7B. Keys outside that
    // range print as the character with that code.
    const Case cases[] = {
        {0, u"None"},
        {0x350, u"Ctrl + Alt + P"},
        {0x574, u"Ctrl + Shift + F5"},
        {0x67B, u"Alt + Shift + F12"},
        {0x770, u"Ctrl + Alt + Shift + F1"},
        {0x339, u"Ctrl + Alt + 9"},
        {0x36F, u"Ctrl + Alt + o"},  // just below F1..F12: the code itself
        {0x37C, u"Ctrl + Alt + |"},  // just above them
        {0xB41, u"Ctrl + Alt + A"},  // bit 0x800 has no label
    };
    for (const Case& c : cases) {
        char16_t text[SHORTCUT_TEXT_CAPACITY];
        // Filled with nonzero units, so a missing terminator can't be hidden by zeros already in
        // the buffer.
        std::memset(text, 0x5A, sizeof text);
        format_shortcut_text(text, SHORTCUT_TEXT_CAPACITY, c.code);
        EXPECT_EQ(std::u16string(text), c.text) << std::hex << c.code;
    }
    // Eight units hold "Ctrl + " (seven) and the terminator. The full text would go on with Alt,
    // Shift and F1, so this shows that a short buffer gets a cut but terminated text.
    char16_t short_buffer[8];
    format_shortcut_text(short_buffer, 8, 0x770);
    EXPECT_EQ(std::u16string(short_buffer), u"Ctrl + ");
}

TEST_F(OptionsPaint, ValuesAndTheirTexts) {
    // A value and its text for every option row: a new option does not
    // compile without its own.
    const int32_t values[] = {120, 0, 7, 1, 0, 0x574};
    const char16_t* value_texts[] = {u"120 min", u"", u"7 min", u"", u"", u""};
    static_assert(std::size(values) == OPTION_COUNT && std::size(value_texts) == OPTION_COUNT,
                  "a value and a text for every option row");
    std::memcpy(app.settings.option_values, values, sizeof values);
    const OptionsSnapshot& options = gather();
    for (int32_t i = 0; i < OPTION_COUNT; i++) {
        EXPECT_EQ(options.rows[i].value, values[i]) << i;
        EXPECT_EQ(options.rows[i].kind, option_table[i].kind) << i;
        EXPECT_EQ(std::u16string(options.rows[i].label), option_table[i].label) << i;
        EXPECT_EQ(std::u16string(options.rows[i].value_text), value_texts[i]) << i;
    }
    EXPECT_EQ(std::u16string(options.shortcut_text), u"Ctrl + Shift + F5");
    EXPECT_EQ(options.rows[OPT_IDLE].hint, nullptr);
    EXPECT_EQ(options.rows[OPT_AUTOSTART].hint, nullptr);
    EXPECT_EQ(options.rows[OPT_REMIND].hint, nullptr);
}

// Round length is locked while a Round is active: its value turns disabled,
// its label does not, and its hint shows only then. Idle after follows
// Pause when idle, and its hint always shows.
TEST_F(OptionsPaint, DisabledRowsColoursAndTheLockedHint) {
    struct Case {
        int32_t round_state;
        int32_t pause_when_idle;
        Color round_value, round_label;
        const char16_t* round_hint;
        Color idle_value, idle_label;
    };
    // The two conditions vary independently. A paused Round still locks its length, while a
    // finished one frees it like an idle one. Unlike the locked row, the idle minutes row also
    // greys its label when its switch is off.
    const Case cases[] = {
        {ROUND_IDLE, 1, COLOR_TEXT, COLOR_TEXT_DIM, nullptr, COLOR_TEXT, COLOR_TEXT_DIM},
        {ROUND_RUNNING, 1, COLOR_DISABLED, COLOR_TEXT_DIM, ROUND_HINT, COLOR_TEXT, COLOR_TEXT_DIM},
        {ROUND_PAUSED, 0, COLOR_DISABLED, COLOR_TEXT_DIM, ROUND_HINT, COLOR_DISABLED, COLOR_DISABLED},
        {ROUND_FINISHED, 0, COLOR_TEXT, COLOR_TEXT_DIM, nullptr, COLOR_DISABLED, COLOR_DISABLED},
    };
    for (const Case& c : cases) {
        app.round_state = c.round_state;
        app.settings.option_values[OPT_IDLE] = c.pause_when_idle;
        const OptionsSnapshot& options = gather();
        const OptionRowSnapshot* round = &options.rows[OPT_MINUTES];
        const OptionRowSnapshot* idle = &options.rows[OPT_IDLE_MINUTES];
        SCOPED_TRACE(testing::Message() << "state " << c.round_state << " idle " << c.pause_when_idle);
        EXPECT_EQ(option_value_color(round), c.round_value);
        EXPECT_EQ(option_label_color(round), c.round_label);
        EXPECT_EQ(text_or_none(round->hint), text_or_none(c.round_hint));
        EXPECT_EQ(option_value_color(idle), c.idle_value);
        EXPECT_EQ(option_label_color(idle), c.idle_label);
        EXPECT_EQ(text_or_none(idle->hint), text_or_none(IDLE_HINT));
        // The remaining rows depend on neither condition, so their labels keep the normal dim
        // colour in each case.
        for (int32_t row : {OPT_IDLE, OPT_AUTOSTART, OPT_REMIND, OPT_REMIND_KEY}) {
            EXPECT_EQ(option_label_color(&options.rows[row]), COLOR_TEXT_DIM) << row;
        }
    }
}

TEST_F(OptionsPaint, ShortcutFieldAndHint) {
    struct Case {
        ShortcutCode code;
        int32_t capturing;
        int32_t failed;
        const char16_t* field;
        Color color;
        const char16_t* hint;
    };
    // The cases fix an order of precedence. Capturing wins over a failed hotkey and over the
    // stored code; a failure keeps the code visible but mutes it and swaps the hint; an empty
    // shortcut is muted too, yet keeps the normal hint.
    const Case cases[] = {
        {0x350, 0, 0, u"Ctrl + Alt + P", COLOR_TEXT, KEY_HINT},
        {0, 0, 0, u"None", COLOR_MUTED, KEY_HINT},
        {0x350, 0, 1, u"Ctrl + Alt + P", COLOR_MUTED, CONFLICT_HINT},
        {0x350, 1, 1, u"Press the keys\u2026", COLOR_ACCENT, CAPTURE_HINT},
        {0, 1, 0, u"Press the keys\u2026", COLOR_ACCENT, CAPTURE_HINT},
    };
    for (const Case& c : cases) {
        app.settings.option_values[OPT_REMIND_KEY] = c.code;
        app.capturing_shortcut = c.capturing;
        app.hotkey_failed = c.failed;
        const OptionsSnapshot& options = gather();
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " capturing " << c.capturing << " failed "
                                        << c.failed);
        EXPECT_EQ(std::u16string(shortcut_field_text(&options)), c.field);
        EXPECT_EQ(shortcut_field_color(&options), c.color);
        EXPECT_EQ(text_or_none(options.rows[OPT_REMIND_KEY].hint), text_or_none(c.hint));
    }
}

// Pause when idle (row 1) on, Start with Windows (row 3) off. Probes are
// design offsets from the check box's top-left corner.
TEST_F(OptionsPaint, CheckBoxesAndValuePills) {
    // ACCENT, MUTED and BACKGROUND are exact colours. MARK only asks for at least half the mark's
    // ink, as a thin slanted stroke blends with the box at its edges.
    enum Expect {
        ACCENT,
        MARK,
        MUTED,
        BACKGROUND
    };
    struct Probe {
        int32_t row;
        float dx, dy;
        Expect expect;
    };
    // Offsets are scaled by the layout's unit. With 0.75 pixel per unit at 96 DPI, the probe at
    // 4.0, 3.0 lands 3.0 and 2.25 pixels into the box. The border probes at 0.75 stay less than
    // one pixel inside the edge at both DPI values.
    const Probe probes[] = {
        {OPT_IDLE, 4.0f, 3.0f, ACCENT},       // the box, clear of the mark
        {OPT_IDLE, 3.5f, 8.5f, MARK},         // the mark's start,
        {OPT_IDLE, 6.5f, 11.5f, MARK},        // its low point
        {OPT_IDLE, 9.5f, 8.0f, MARK},         // and its long stroke
        {OPT_AUTOSTART, 0.75f, 8.0f, MUTED},  // left border
        {OPT_AUTOSTART, 8.0f, 0.75f, MUTED},  // top border
        {OPT_AUTOSTART, 4.0f, 3.0f, BACKGROUND},
        {OPT_AUTOSTART, 8.0f, 8.0f, BACKGROUND},
        {OPT_AUTOSTART, -1.5f, 8.0f, BACKGROUND},  // outside the box
    };
    app.settings.option_values[OPT_IDLE] = 1;
    app.settings.option_values[OPT_AUTOSTART] = 0;
    // Each DPI needs the layout first, then a new canvas built from it, so no pixels carry over
    // from the previous pass.
    for (int32_t dpi : {96, 144}) {
        compute_layout(&app.layout, dpi, 1.0f);
        gather();
        ProbeCanvas probe(app.layout);
        render_options_software(&app, &snapshot, &probe.canvas);
        float u = app.layout.unit;
        for (const Probe& p : probes) {
            Rect box = app.layout.option_value_rects[p.row];
            // The scaled offset is added to the box's corner before the sum is turned into a
            // pixel, so the fraction is converted only once.
            uint32_t pixel = probe.at(pixel_of((float)box.left + p.dx * u), pixel_of((float)box.top + p.dy * u));
            SCOPED_TRACE(testing::Message() << "dpi " << dpi << " row " << p.row << " at " << p.dx << ", " << p.dy);
            switch (p.expect) {
            case ACCENT: EXPECT_EQ(pixel, COLOR_ACCENT); break;
            case MARK: EXPECT_GE(ink_of(pixel, COLOR_BG, COLOR_ACCENT), 0.5f); break;
            case MUTED: EXPECT_EQ(pixel, COLOR_MUTED); break;
            case BACKGROUND: EXPECT_EQ(pixel, COLOR_BG); break;
            }
        }
        // The value pills of a number row and of the shortcut field: panel
        // colour inside, round ends.
        for (int32_t row : {OPT_MINUTES, OPT_IDLE_MINUTES, OPT_REMIND_KEY}) {
            // The right and bottom edges are exclusive: the last pixel inside is right - 1, bottom
            // - 1.
            Rect pill = app.layout.option_value_rects[row];
            EXPECT_EQ(probe.at((pill.left + pill.right) / 2, (pill.top + pill.bottom) / 2), COLOR_PANEL)
                << "dpi " << dpi << " row " << row;
            // At mid height the panel colour already reaches the second pixel from the left, while
            // the corner pixels below stay background. Together these tell a round end from a
            // square or an inset one.
            EXPECT_EQ(probe.at(pill.left + 1, (pill.top + pill.bottom) / 2), COLOR_PANEL) << row;
            EXPECT_EQ(probe.at(pill.left, pill.top), COLOR_BG) << "dpi " << dpi << " row " << row;
            EXPECT_EQ(probe.at(pill.right - 1, pill.bottom - 1), COLOR_BG) << "dpi " << dpi << " row " << row;
        }
    }
}

}  // namespace

// The setup window's geometry and behaviour: MulDiv rounding, which page
// has which controls where, the hit test's edges at 96 and 144 DPI, what
// Enter, Escape and each control do on each page, press-and-release over
// different controls, and the texts each page shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "setup/setup_layout.h"
#include "shared/version.h"

namespace {

// The version line under the title, from the build's one version number.
constexpr char16_t VERSION_LINE[] = u"Version " QUORIMO_VERSION_TEXT;

// A null pointer becomes "(none)", since building a string from null is undefined. It also keeps a
// null text distinct from an empty one, so a comparison can tell them apart and a failure prints
// something readable.
std::u16string text(const char16_t* value) { return value != nullptr ? std::u16string(value) : u"(none)"; }

// Builds the state of one page with everything else zero: no heading or body, both options off and
// an empty install folder. The zeroing has to come before the fields are set, or it would wipe
// them. Tests that need texts or checked boxes fill them in afterwards.
SetupState state_on(int32_t page, int32_t uninstall_mode = 0) {
    SetupState setup;
    memset(&setup, 0, sizeof(setup));
    setup.page = page;
    setup.uninstall_mode = uninstall_mode;
    return setup;
}

TEST(SetupLayout, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int32_t a, b, c, expected;
    };
    // The result is a * b / c, with the product held in 64 bits and halves rounded away from zero
    // whatever the signs: 13 * 1 / 2 is 6.5 and gives 7. A zero divisor and a quotient outside 32
    // bits both give -1, so a caller can't tell such a failure from a true result of -1.
    const Case cases[] = {
        {400, 96, 96, 400},
        {276, 144, 96, 414},
        {22, 120, 96, 28},  // 27.5 rounds up
        {-22, 120, 96, -28},
        {22, -120, 96, -28},
        {22, 120, -96, -28},
        {-22, -120, 96, 28},
        {13, 1, 2, 7},
        {1, 1, 3, 0},
        {5, 7, 0, -1},                   // no divisor
        {2147483647, 2, 1, -1},          // does not fit
        {2147483647, 2, 2, 2147483647},  // 64-bit product
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mul_div(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
    int32_t width = 0, height = 0;
    // The window is 400 x 276 design units at 96 DPI, so 120 DPI gives 400 * 1.25 = 500 and 276 *
    // 1.25 = 345.
    setup_client_size(120, &width, &height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 345);
}

TEST(SetupLayout, ControlsOfEachPage) {
    struct Case {
        int32_t page, control;
        bool present;
        Rect rect;
    };
    // Rectangles are in design units, which are pixels at 96 DPI; control_rect takes no DPI. The
    // right and bottom values are the first units outside. Control 4 is SC_FOLDER, which is a Tab
    // stop on the install page but has no rectangle here.
    const Case cases[] = {
        {PAGE_INSTALL, SC_OPTION0, true, {24, 150, 376, 174}},
        {PAGE_INSTALL, SC_OPTION1, true, {24, 182, 376, 206}},
        {PAGE_INSTALL, SC_SECONDARY, true, {132, 220, 224, 256}},
        {PAGE_INSTALL, SC_PRIMARY, true, {236, 220, 376, 256}},
        {PAGE_APP_RUNNING, SC_OPTION0, false, {0, 0, 0, 0}},
        {PAGE_APP_RUNNING, SC_SECONDARY, true, {132, 220, 224, 256}},
        {PAGE_INSTALLED, SC_SECONDARY, true, {132, 220, 224, 256}},
        {PAGE_FAILED, SC_SECONDARY, false, {0, 0, 0, 0}},
        {PAGE_FAILED, SC_PRIMARY, true, {236, 220, 376, 256}},
        {PAGE_UNINSTALL, SC_OPTION0, true, {24, 168, 376, 192}},
        {PAGE_UNINSTALL, SC_OPTION1, false, {0, 0, 0, 0}},
        {PAGE_UNINSTALLED, SC_SECONDARY, false, {0, 0, 0, 0}},
        {PAGE_WORKING, SC_SECONDARY, false, {0, 0, 0, 0}},
        {PAGE_WORKING, SC_PRIMARY, false, {0, 0, 0, 0}},
        {PAGE_INSTALL, SC_NONE, false, {0, 0, 0, 0}},
        {PAGE_INSTALL, 4, false, {0, 0, 0, 0}},
        {99, SC_SECONDARY, false, {0, 0, 0, 0}},  // an unknown page offers only "Close"
        {99, SC_PRIMARY, true, {236, 220, 376, 256}},
    };
    for (const Case& c : cases) {
        // Starts from values that no case expects, so an absent control passes only if
        // control_rect really writes zeros into the rectangle and doesn't merely return false.
        Rect rect = {-5, -5, -5, -5};
        EXPECT_EQ(control_rect(c.page, c.control, &rect), c.present) << "page " << c.page << " control " << c.control;
        EXPECT_EQ(rect.left, c.rect.left);
        EXPECT_EQ(rect.top, c.rect.top);
        EXPECT_EQ(rect.right, c.rect.right);
        EXPECT_EQ(rect.bottom, c.rect.bottom);
    }
    // The labels go through text(), so a label missing from the row shows up as "(none)" in a
    // failed comparison.
    EXPECT_EQ(text(page_row(PAGE_INSTALL)->primary_label), u"Install");
    EXPECT_EQ(text(page_row(PAGE_APP_RUNNING)->primary_label), u"Close Quorimo");
    EXPECT_EQ(text(page_row(PAGE_INSTALLED)->secondary_label), u"Close");
    EXPECT_EQ(text(page_row(PAGE_INSTALLED)->primary_label), u"Open Quorimo");
    EXPECT_EQ(text(page_row(PAGE_UNINSTALL)->primary_label), u"Uninstall");
    EXPECT_EQ(text(page_row(PAGE_UNINSTALLED)->primary_label), u"Close");
}

TEST(SetupLayout, HitTestEdgesAtTwoDpis) {
    struct Case {
        int32_t page, dpi, x, y, expected;
    };
    // Each edge is scaled and rounded by itself, then the pixel is compared with it. Scaling the
    // pixel back to design units with mul_div would give other answers: at 120 DPI, y = 187
    // becomes 149.6, rounds to 150 and would hit the first row, although that row is drawn from
    // 188.
    const Case cases[] = {
        {PAGE_INSTALL, 96, 24, 150, SC_OPTION0},   // top left corner is inside
        {PAGE_INSTALL, 96, 375, 173, SC_OPTION0},  // last pixel
        {PAGE_INSTALL, 96, 376, 160, SC_NONE},     // right edge is outside
        {PAGE_INSTALL, 96, 100, 174, SC_NONE},     // bottom edge is outside
        {PAGE_INSTALL, 96, 100, 178, SC_NONE},     // between the rows
        {PAGE_INSTALL, 96, 100, 182, SC_OPTION1},
        {PAGE_INSTALL, 96, 230, 240, SC_NONE},  // between the buttons
        {PAGE_INSTALL, 96, 132, 220, SC_SECONDARY},
        {PAGE_INSTALL, 96, 236, 255, SC_PRIMARY},
        {PAGE_INSTALL, 96, -1, -1, SC_NONE},
        {PAGE_FAILED, 96, 150, 240, SC_NONE},     // no second button there
        {PAGE_FAILED, 96, 100, 160, SC_NONE},     // no checkbox rows
        {PAGE_UNINSTALL, 96, 100, 160, SC_NONE},  // its one row starts at 168
        {PAGE_UNINSTALL, 96, 100, 168, SC_OPTION0},
        {PAGE_UNINSTALL, 96, 100, 200, SC_NONE},  // no second row
        // 144 DPI: the main button is 354..563 x 330..383.
        {PAGE_INSTALL, 144, 353, 340, SC_NONE},
        {PAGE_INSTALL, 144, 354, 340, SC_PRIMARY},
        {PAGE_INSTALL, 144, 563, 383, SC_PRIMARY},
        {PAGE_INSTALL, 144, 564, 340, SC_NONE},
        {PAGE_INSTALL, 144, 36, 261, SC_NONE},  // the first row ends at 261 (174 * 1.5)
        {PAGE_INSTALL, 144, 36, 273, SC_OPTION1},
        // 120 DPI rounds halves up: the first row is 188..217 (187.5 .. 217.5).
        {PAGE_INSTALL, 120, 100, 187, SC_NONE},
        {PAGE_INSTALL, 120, 100, 188, SC_OPTION0},
        {PAGE_INSTALL, 120, 100, 217, SC_OPTION0},
        {PAGE_INSTALL, 120, 100, 218, SC_NONE},
        {PAGE_APP_RUNNING, 120, 164, 300, SC_NONE},
        {PAGE_APP_RUNNING, 120, 165, 300, SC_SECONDARY},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hit_control(c.page, c.dpi, c.x, c.y), c.expected)
            << "page " << c.page << " at " << c.dpi << " DPI, (" << c.x << ", " << c.y << ")";
    }
}

TEST(SetupLayout, EnterAndEscapeReachTheRightButton) {
    struct Case {
        int32_t page, key, expected;
    };
    // Escape goes to the second button where the page has one and otherwise to the main button, so
    // a page with only "Close" can still be dismissed from the keyboard. Space and Tab give
    // SC_NONE because they depend on the focus, which control_for_key isn't told; setup_key_down
    // handles them.
    const Case cases[] = {
        {PAGE_INSTALL, VK_CODE_RETURN, SC_PRIMARY},
        {PAGE_INSTALL, VK_CODE_ESCAPE, SC_SECONDARY},
        {PAGE_APP_RUNNING, VK_CODE_ESCAPE, SC_SECONDARY},
        {PAGE_INSTALLED, VK_CODE_RETURN, SC_PRIMARY},
        {PAGE_INSTALLED, VK_CODE_ESCAPE, SC_SECONDARY},
        {PAGE_FAILED, VK_CODE_ESCAPE, SC_PRIMARY},
        {PAGE_FAILED, VK_CODE_RETURN, SC_PRIMARY},
        {PAGE_UNINSTALL, VK_CODE_ESCAPE, SC_SECONDARY},
        {PAGE_UNINSTALLED, VK_CODE_ESCAPE, SC_PRIMARY},
        {PAGE_INSTALL, 0x20, SC_NONE},  // space
        {PAGE_FAILED, 0x09, SC_NONE},   // tab
        {PAGE_WORKING, VK_CODE_RETURN, SC_NONE},
        {PAGE_WORKING, VK_CODE_ESCAPE, SC_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control_for_key(c.page, c.key), c.expected) << "page " << c.page << " key " << c.key;
    }
}

TEST(SetupLayout, WhatEachControlDoes) {
    struct Case {
        int32_t page, control, step;
    };
    // A control that the page doesn't have gives STEP_NONE, the same answer as SC_NONE, so a stale
    // or wrong control number starts nothing. The main button's step depends on the page: it runs
    // the action, opens the app or closes the window.
    const Case cases[] = {
        {PAGE_INSTALL, SC_PRIMARY, STEP_RUN},        {PAGE_INSTALL, SC_SECONDARY, STEP_CLOSE},
        {PAGE_APP_RUNNING, SC_PRIMARY, STEP_RUN},    {PAGE_APP_RUNNING, SC_SECONDARY, STEP_CLOSE},
        {PAGE_INSTALLED, SC_PRIMARY, STEP_OPEN_APP}, {PAGE_INSTALLED, SC_SECONDARY, STEP_CLOSE},
        {PAGE_FAILED, SC_PRIMARY, STEP_CLOSE},       {PAGE_FAILED, SC_SECONDARY, STEP_NONE},
        {PAGE_UNINSTALL, SC_PRIMARY, STEP_RUN},      {PAGE_UNINSTALL, SC_SECONDARY, STEP_CLOSE},
        {PAGE_UNINSTALLED, SC_PRIMARY, STEP_CLOSE},  {PAGE_UNINSTALLED, SC_OPTION0, STEP_NONE},
        {PAGE_INSTALLED, SC_OPTION0, STEP_NONE},     {PAGE_INSTALL, SC_NONE, STEP_NONE},
        {PAGE_WORKING, SC_PRIMARY, STEP_NONE},       {PAGE_WORKING, SC_SECONDARY, STEP_NONE},
    };
    for (const Case& c : cases) {
        // Uninstall mode follows from the numbering of the pages: PAGE_UNINSTALL and every page
        // numbered above it count as uninstall pages. Renumbering or inserting pages can change
        // the mode a case runs in.
        SetupState setup = state_on(c.page, c.page >= PAGE_UNINSTALL ? 1 : 0);
        // The two options start out different, 1 and 0, so the checks below notice a flip of
        // either one as well as a write of the same value to both.
        setup.options[0] = 1;
        // activate_control only returns the step to take; carrying it out is left to the caller,
        // which is why the page must still be the same afterwards.
        EXPECT_EQ(activate_control(&setup, c.control), c.step) << "page " << c.page << " control " << c.control;
        EXPECT_EQ(setup.page, c.page) << "only the action changes the page";
        EXPECT_EQ(setup.options[0], 1);
        EXPECT_EQ(setup.options[1], 0);
    }
}

TEST(SetupLayout, CheckboxesFlipOnlyTheirOwnOption) {
    SetupState install = state_on(PAGE_INSTALL);
    install.options[0] = 1;
    EXPECT_EQ(activate_control(&install, SC_OPTION1), STEP_REPAINT);
    EXPECT_EQ(install.options[0], 1);
    EXPECT_EQ(install.options[1], 1);
    // Flipped twice, the first option goes 1, 0, 1 while the second stays at 1. Both flips must
    // ask for a repaint, the one that clears the box as well as the one that sets it.
    EXPECT_EQ(activate_control(&install, SC_OPTION0), STEP_REPAINT);
    EXPECT_EQ(activate_control(&install, SC_OPTION0), STEP_REPAINT);
    EXPECT_EQ(install.options[0], 1);
    EXPECT_EQ(install.options[1], 1);

    // The same options[0] backs a different box on each page: the desktop shortcut when
    // installing, the deletion of the user's data when uninstalling. It is off here because
    // state_on zeroes it.
    SetupState uninstall = state_on(PAGE_UNINSTALL, 1);
    EXPECT_EQ(activate_control(&uninstall, SC_OPTION1), STEP_NONE);  // the page has one row
    EXPECT_EQ(activate_control(&uninstall, SC_OPTION0), STEP_REPAINT);
    EXPECT_EQ(uninstall.options[0], 1);
    EXPECT_EQ(uninstall.options[1], 0);
}

TEST(SetupLayout, ReleaseOverAnotherControlDoesNothing) {
    struct Case {
        int32_t down, up, activated;
    };
    // A control is activated only if the press and the release are both on it. Equality alone
    // isn't enough to act on: SC_NONE pressed and released matches too, and must still activate
    // nothing.
    const Case cases[] = {
        {SC_PRIMARY, SC_PRIMARY, SC_PRIMARY}, {SC_OPTION0, SC_OPTION0, SC_OPTION0}, {SC_PRIMARY, SC_SECONDARY, SC_NONE},
        {SC_OPTION0, SC_NONE, SC_NONE},       {SC_NONE, SC_PRIMARY, SC_NONE},       {SC_NONE, SC_NONE, SC_NONE},
    };
    for (const Case& c : cases) {
        // SC_NONE has to be written out for both fields. A zeroed pointer would name SC_OPTION0,
        // whose value is 0, as hovered and pressed.
        SetupPointer pointer = {SC_NONE, SC_NONE};
        button_down(&pointer, c.down);
        EXPECT_EQ(button_up(&pointer, c.up), c.activated) << c.down << " then " << c.up;
        // The press is forgotten after each release, even one that activated nothing, so a later
        // release can't complete an old press.
        EXPECT_EQ(pointer.pressed, SC_NONE);
    }
    // A release without a press (the press went to another window).
    SetupPointer pointer = {SC_NONE, SC_NONE};
    EXPECT_EQ(button_up(&pointer, SC_PRIMARY), SC_NONE);
}

TEST(SetupLayout, HoverChangesOnlyWhenTheControlChanges) {
    SetupPointer pointer = {SC_NONE, SC_NONE};
    // The return value says whether the hovered control changed. Going straight from one control
    // to another counts as a change, while moving within one control or leaving when nothing is
    // hovered doesn't.
    EXPECT_TRUE(pointer_moved(&pointer, SC_PRIMARY));
    EXPECT_FALSE(pointer_moved(&pointer, SC_PRIMARY));
    EXPECT_TRUE(pointer_moved(&pointer, SC_OPTION1));
    EXPECT_EQ(pointer.hover, SC_OPTION1);
    EXPECT_TRUE(pointer_left(&pointer));
    EXPECT_EQ(pointer.hover, SC_NONE);
    EXPECT_FALSE(pointer_left(&pointer));
}

// One expected entry of the list that setup_texts fills, with its rectangle in design units. It
// holds only a pointer to the text, so the string must outlive the entry; the contents are
// compared, not the addresses.
struct ExpectedText {
    const char16_t* text;
    int32_t font;
    uint32_t color;
    Rect rect;
    int32_t fit;
};

// Compares the list entry by entry, so the order of the texts matters as well as their contents.
// The count must equal the length of the expected array, since the loop reads that many entries
// from it.
void expect_texts(const SetupState* setup, const ExpectedText* expected, int32_t count) {
    SetupText texts[SETUP_TEXT_CAPACITY];
    // A wrong count ends this helper before the loop can read entries that were not filled. It
    // returns only from the helper; the calling test carries on with its next page.
    ASSERT_EQ(setup_texts(setup, texts), count) << "page " << setup->page;
    for (int32_t i = 0; i < count; i++) {
        EXPECT_EQ(text(texts[i].text), text(expected[i].text)) << "page " << setup->page << " text " << i;
        EXPECT_EQ(texts[i].font, expected[i].font) << i;
        EXPECT_EQ(texts[i].color, expected[i].color) << i;
        EXPECT_EQ(texts[i].rect.left, expected[i].rect.left) << i;
        EXPECT_EQ(texts[i].rect.top, expected[i].rect.top) << i;
        EXPECT_EQ(texts[i].rect.right, expected[i].rect.right) << i;
        EXPECT_EQ(texts[i].rect.bottom, expected[i].rect.bottom) << i;
        EXPECT_EQ(texts[i].fit, expected[i].fit) << i;
    }
}

TEST(SetupLayout, TextsOfTheInstallAndUninstallPages) {
    SetupState install = state_on(PAGE_INSTALL);
    const char16_t folder[] = u"C:\\Users\\Ann\\AppData\\Local\\Programs\\Quorimo";
    // The size is in bytes and includes the terminator, so the copied folder ends properly.
    memcpy(install.install_dir, folder, sizeof(folder));
    // A check box label has the top, bottom and right edge of its control but starts 28 units
    // further right, at 52 instead of 24, which leaves room for the box. A button label has the
    // whole rectangle of its button and is centred in it.
    const ExpectedText install_texts[] = {
        {u"Quorimo", SETUP_FONT_TITLE, COLOR_TEXT, {76, 22, 376, 46}, FIT_LEFT},
        {VERSION_LINE, SETUP_FONT_SMALL, COLOR_MUTED, {76, 46, 376, 64}, FIT_LEFT},
        {u"Install folder", SETUP_FONT_SMALL, COLOR_MUTED, {24, 84, 376, 102}, FIT_LEFT},
        {folder, SETUP_FONT_BODY, COLOR_TEXT_DIM, {36, 106, 364, 136}, FIT_PATH},
        {u"Desktop shortcut", SETUP_FONT_BODY, COLOR_TEXT, {52, 150, 376, 174}, FIT_LEFT},
        {u"Start with Windows", SETUP_FONT_BODY, COLOR_TEXT, {52, 182, 376, 206}, FIT_LEFT},
        {u"Cancel", SETUP_FONT_BUTTON, COLOR_TEXT, {132, 220, 224, 256}, FIT_CENTER},
        {u"Install", SETUP_FONT_BUTTON, COLOR_BG, {236, 220, 376, 256}, FIT_CENTER},
    };
    expect_texts(&install, install_texts, 8);

    SetupState uninstall = state_on(PAGE_UNINSTALL, 1);
    uninstall.heading = u"Uninstall Quorimo?";
    uninstall.body = u"Removes the app, its shortcuts and its startup entry.";
    // Heading and body take the place of the folder's label and path. The body ends at 164, so
    // this page's check box row starts at 168; at 150, where the install page has its first row,
    // it would overlap the body.
    const ExpectedText uninstall_texts[] = {
        {u"Quorimo", SETUP_FONT_TITLE, COLOR_TEXT, {76, 22, 376, 46}, FIT_LEFT},
        {VERSION_LINE, SETUP_FONT_SMALL, COLOR_MUTED, {76, 46, 376, 64}, FIT_LEFT},
        {u"Uninstall Quorimo?", SETUP_FONT_HEADING, COLOR_TEXT, {24, 86, 376, 114}, FIT_LEFT},
        {u"Removes the app, its shortcuts and its startup entry.",
         SETUP_FONT_BODY,
         COLOR_TEXT_DIM,
         {24, 118, 376, 164},
         FIT_WRAP},
        {u"Also delete my data (rounds, projects, settings)",
         SETUP_FONT_BODY,
         COLOR_TEXT,
         {52, 168, 376, 192},
         FIT_LEFT},
        {u"Cancel", SETUP_FONT_BUTTON, COLOR_TEXT, {132, 220, 224, 256}, FIT_CENTER},
        {u"Uninstall", SETUP_FONT_BUTTON, COLOR_BG, {236, 220, 376, 256}, FIT_CENTER},
    };
    expect_texts(&uninstall, uninstall_texts, 7);
}

TEST(SetupLayout, TextsOfTheResultPages) {
    // A page without a second button has one button label; a missing body
    // (as after an install with --no-shell) is an empty text.
    SetupState failed = state_on(PAGE_FAILED);
    failed.heading = u"Couldn't install";
    failed.body = u"The install folder can't be created.";
    const ExpectedText failed_texts[] = {
        {u"Quorimo", SETUP_FONT_TITLE, COLOR_TEXT, {76, 22, 376, 46}, FIT_LEFT},
        {VERSION_LINE, SETUP_FONT_SMALL, COLOR_MUTED, {76, 46, 376, 64}, FIT_LEFT},
        {u"Couldn't install", SETUP_FONT_HEADING, COLOR_TEXT, {24, 86, 376, 114}, FIT_LEFT},
        {u"The install folder can't be created.", SETUP_FONT_BODY, COLOR_TEXT_DIM, {24, 118, 376, 164}, FIT_WRAP},
        {u"Close", SETUP_FONT_BUTTON, COLOR_BG, {236, 220, 376, 256}, FIT_CENTER},
    };
    expect_texts(&failed, failed_texts, 5);

    SetupState installed = state_on(PAGE_INSTALLED);
    installed.heading = u"Installed";
    SetupText texts[SETUP_TEXT_CAPACITY];
    // Two title lines, heading, body and two button labels make six. The body pointer is null here
    // but still takes entry 3, so the labels stay at 4 and 5.
    ASSERT_EQ(setup_texts(&installed, texts), 6);
    EXPECT_EQ(text(texts[3].text), u"");
    EXPECT_EQ(text(texts[4].text), u"Close");
    EXPECT_EQ(text(texts[5].text), u"Open Quorimo");

    // While the action runs: its heading and body, no button labels.
    SetupState working = state_on(PAGE_WORKING);
    working.heading = u"Installing\u2026";
    working.body = u"This takes a few seconds.";
    // The array still comes from the page before, so the count of 4 is what shows that there are
    // no button labels; entries from 4 on don't belong to this page.
    ASSERT_EQ(setup_texts(&working, texts), 4);
    EXPECT_EQ(text(texts[2].text), u"Installing\u2026");
    EXPECT_EQ(text(texts[3].text), u"This takes a few seconds.");
}

TEST(SetupLayout, WorkingBarCrossesTheTrackAndStartsAgain) {
    struct Case {
        int32_t phase;
        bool lit;
        // The bar moves 8 units a phase and is 96 wide, clipped to 24..376. Its right end is 24 +
        // 8 * phase and its left end 96 less: phase 13 gives 32..128, and phase 55 gives 368..464,
        // cut to 376. At 56 the left end reaches 376 and nothing is left, so the cycle has 56
        // phases. Negative phases wrap too: -1 is the same as 55.
        int32_t left, right;
    } cases[] = {
        {0, false, 0, 0},     {1, true, 24, 32}, {12, true, 24, 120}, {13, true, 32, 128},
        {55, true, 368, 376}, {56, false, 0, 0}, {57, true, 24, 32},  {-1, true, 368, 376},
    };
    for (const Case& c : cases) {
        Rect rect;
        EXPECT_EQ(working_bar(c.phase, &rect), c.lit) << c.phase;
        // Top and bottom are filled in even when no bar is lit. Left and right are compared only
        // for a lit bar, so the zeros in the unlit cases are never checked.
        EXPECT_EQ(rect.top, WORKING_TRACK.top);
        EXPECT_EQ(rect.bottom, WORKING_TRACK.bottom);
        if (c.lit) {
            EXPECT_EQ(rect.left, c.left) << c.phase;
            EXPECT_EQ(rect.right, c.right) << c.phase;
        }
    }
}

}  // namespace

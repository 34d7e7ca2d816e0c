// The setup window's pages, rectangles, hit test, control actions and
// texts. Every pixel rectangle comes from its design rectangle through
// scale_rect, so the painted controls and the hit test agree at any DPI.
#include "setup/setup_layout.h"

#include "shared/version.h"

namespace {

// Lays out the setup window and decides what its controls do, driven by one table row per page.
// page_row picks the row, page_has tells which controls it offers, and control_rect,
// activate_control and the key handling all follow that answer, so drawing, clicking and typing
// see the same controls. Positions stay in design units until scale_rect turns them into pixels.
// The pointer functions narrow a press and release to one control, which activate_control turns
// into a flipped option or a step for the window.
constexpr int32_t CHECKBOX_LEFT = 24;
constexpr int32_t CHECKBOX_RIGHT = 376;
constexpr int32_t CHECKBOX_HEIGHT = 24;
constexpr int32_t CHECKBOX_PITCH = 32;
constexpr Rect SECONDARY_BUTTON = {132, 220, 224, 256};
constexpr Rect PRIMARY_BUTTON = {236, 220, 376, 256};
// Label text starts 28 units right of the row's left edge, leaving that space for the box, while
// the whole row stays clickable.
constexpr int32_t LABEL_LEFT = 52;

constexpr Rect TITLE_RECT = {76, 22, 376, 46};
constexpr Rect VERSION_RECT = {76, 46, 376, 64};
constexpr Rect FOLDER_LABEL_RECT = {24, 84, 376, 102};
constexpr Rect FOLDER_PATH_RECT = {36, 106, 364, 136};
constexpr Rect HEADING_RECT = {24, 86, 376, 114};
// Ends at 164, just above the uninstall page's check box row at 168; a taller body would run into
// it.
constexpr Rect BODY_RECT = {24, 118, 376, 164};

constexpr int32_t WORKING_BAR_LENGTH = 96;
constexpr int32_t WORKING_BAR_STEP = 8;  // design units per phase

// Checkbox rows fill from SC_OPTION0 up, so a count of 1 offers just the first. SC_NONE and
// SC_FOLDER end up false.
bool page_has(const PageRow* row, int32_t control) {
    if (control == SC_OPTION0 || control == SC_OPTION1) return control < row->checkbox_rows;
    if (control == SC_SECONDARY) return row->secondary_label != nullptr;
    return control == SC_PRIMARY && row->primary_label != nullptr;
}

}  // namespace

// Indexed directly by page number, so the order must follow SetupPage. A null label removes the
// button from painting, hit test and keyboard alike.
const PageRow page_table[SETUP_PAGE_COUNT] = {
    {u"Cancel", u"Install", 2, 150},      // PAGE_INSTALL
    {u"Cancel", u"Close Quorimo", 0, 0},  // PAGE_APP_RUNNING
    {u"Close", u"Open Quorimo", 0, 0},    // PAGE_INSTALLED
    {nullptr, u"Close", 0, 0},            // PAGE_FAILED
    {u"Cancel", u"Uninstall", 1, 168},    // PAGE_UNINSTALL
    {nullptr, u"Close", 0, 0},            // PAGE_UNINSTALLED
    {nullptr, nullptr, 0, 0},             // PAGE_WORKING
};

const char16_t* const option_labels[3] = {
    u"Desktop shortcut",
    u"Start with Windows",
    u"Also delete my data (rounds, projects, settings)",
};

const SetupFontStyle setup_fonts[SETUP_FONT_COUNT] = {
    {22, 700},  // title
    {18, 600},  // heading
    {14, 400},  // body
    {12, 400},  // small
    {14, 600},  // button
};

const PageRow* page_row(int32_t page) {
    if (page < 0 || page >= SETUP_PAGE_COUNT) return &page_table[PAGE_FAILED];
    return &page_table[page];
}

const char16_t* option_label(const SetupState* setup, int32_t row) {
    // Any nonzero mode counts as 1: row 0 gives label 2 when uninstalling, and row 1 would give 3,
    // past the table, hence the empty text.
    int32_t index = 2 * (setup->uninstall_mode != 0 ? 1 : 0) + row;
    if (row < 0 || index > 2) return u"";
    return option_labels[index];
}

int32_t mul_div(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    // Widening before the multiplication keeps the product from overflowing: two 32-bit factors
    // reach at most 2^62.
    int64_t numerator = (int64_t)a * (int64_t)b;
    int64_t divisor = c;
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    // Division truncates toward zero, so half the divisor is added away from zero first: 46 * 120
    // / 96 is 57.5 and becomes 58, and -57.5 becomes -58.
    int64_t result = numerator >= 0 ? (numerator + divisor / 2) / divisor : (numerator - divisor / 2) / divisor;
    if (result > 2147483647 || result < -2147483647) return -1;
    return (int32_t)result;
}

// Edges are scaled rather than widths, so rectangles that share an edge still meet: the title's
// bottom and the version's top, both 46, land on 58 at 120 DPI.
Rect scale_rect(Rect design, int32_t dpi) {
    return Rect{mul_div(design.left, dpi, SETUP_DESIGN_DPI), mul_div(design.top, dpi, SETUP_DESIGN_DPI),
                mul_div(design.right, dpi, SETUP_DESIGN_DPI), mul_div(design.bottom, dpi, SETUP_DESIGN_DPI)};
}

float shape_px(float v, int32_t dpi) { return v * (float)dpi / (float)SETUP_DESIGN_DPI; }

void setup_client_size(int32_t dpi, int32_t* width, int32_t* height) {
    *width = mul_div(SETUP_CLIENT_WIDTH, dpi, SETUP_DESIGN_DPI);
    *height = mul_div(SETUP_CLIENT_HEIGHT, dpi, SETUP_DESIGN_DPI);
}

bool control_rect(int32_t page, int32_t control, Rect* out) {
    *out = Rect{0, 0, 0, 0};
    const PageRow* row = page_row(page);
    if (!page_has(row, control)) return false;
    if (control == SC_SECONDARY) {
        *out = SECONDARY_BUTTON;
    } else if (control == SC_PRIMARY) {
        *out = PRIMARY_BUTTON;
    } else {
        // The second row of the install page runs from 150 + 32 = 182 to 206, clear of the buttons
        // at 220.
        int32_t top = row->first_row_top + CHECKBOX_PITCH * control;
        *out = Rect{CHECKBOX_LEFT, top, CHECKBOX_RIGHT, top + CHECKBOX_HEIGHT};
    }
    return true;
}

int32_t hit_control(int32_t page, int32_t dpi, int32_t x, int32_t y) {
    for (int32_t control = 0; control < SETUP_CONTROL_COUNT; control++) {
        Rect design;
        if (!control_rect(page, control, &design)) continue;
        // Uses the same rounding as the painting, so a click on an edge pixel agrees with what is
        // seen.
        Rect rect = scale_rect(design, dpi);
        if (rect_contains(rect, x, y)) return control;
    }
    return SC_NONE;
}

int32_t control_for_key(int32_t page, int32_t virtual_key) {
    const PageRow* row = page_row(page);
    int32_t primary = row->primary_label != nullptr ? SC_PRIMARY : SC_NONE;
    if (virtual_key == VK_CODE_RETURN) return primary;
    if (virtual_key == VK_CODE_ESCAPE) return row->secondary_label != nullptr ? SC_SECONDARY : primary;
    return SC_NONE;
}

SetupStep activate_control(SetupState* setup, int32_t control) {
    // Refusing absent controls first also keeps the index into options within the rows the page
    // has.
    if (!page_has(page_row(setup->page), control)) return STEP_NONE;
    switch (control) {
    case SC_OPTION0:
    case SC_OPTION1: setup->options[control] = setup->options[control] != 0 ? 0 : 1; return STEP_REPAINT;
    case SC_SECONDARY: return STEP_CLOSE;
    default: break;
    }
    switch (setup->page) {
    case PAGE_INSTALL:
    case PAGE_APP_RUNNING:
    case PAGE_UNINSTALL: return STEP_RUN;
    case PAGE_INSTALLED: return STEP_OPEN_APP;
    // The finished and failed pages close here, and so does a page number out of range, matching
    // the Close button that page_row lends it.
    default: return STEP_CLOSE;
    }
}

bool pointer_moved(SetupPointer* pointer, int32_t hit) {
    // Reporting unchanged moves as false spares the window a repaint for each mouse message over
    // the same control.
    if (hit == pointer->hover) return false;
    pointer->hover = hit;
    return true;
}

bool pointer_left(SetupPointer* pointer) { return pointer_moved(pointer, SC_NONE); }

void button_down(SetupPointer* pointer, int32_t hit) { pointer->pressed = hit; }

int32_t button_up(SetupPointer* pointer, int32_t hit) {
    // Dragging off a control before releasing cancels the click. A press and release both outside
    // the controls compare equal, but yield SC_NONE anyway.
    int32_t activated = hit == pointer->pressed ? hit : SC_NONE;
    pointer->pressed = SC_NONE;
    return activated;
}

// The install page fills all eight entries: two title lines, two folder texts, two checkbox labels
// and two buttons. Another row or text there needs a larger SETUP_TEXT_CAPACITY.
int32_t setup_texts(const SetupState* setup, SetupText* out) {
    int32_t count = 0;
    out[count++] = SetupText{u"Quorimo", SETUP_FONT_TITLE, COLOR_TEXT, TITLE_RECT, FIT_LEFT, SC_NONE};
    out[count++] =
        SetupText{u"Version " QUORIMO_VERSION_TEXT, SETUP_FONT_SMALL, COLOR_MUTED, VERSION_RECT, FIT_LEFT, SC_NONE};
    if (setup->page == PAGE_INSTALL) {
        out[count++] =
            SetupText{u"Install folder", SETUP_FONT_SMALL, COLOR_MUTED, FOLDER_LABEL_RECT, FIT_LEFT, SC_FOLDER};
        // Points at the folder buffer inside setup, so the entry is valid only while setup lives
        // and shows later changes to that buffer.
        out[count++] =
            SetupText{setup->install_dir, SETUP_FONT_BODY, COLOR_TEXT_DIM, FOLDER_PATH_RECT, FIT_PATH, SC_FOLDER};
    } else {
        // A missing heading or body becomes an empty text, so these entries never carry a null
        // pointer.
        const char16_t* heading = setup->heading != nullptr ? setup->heading : u"";
        const char16_t* body = setup->body != nullptr ? setup->body : u"";
        out[count++] = SetupText{heading, SETUP_FONT_HEADING, COLOR_TEXT, HEADING_RECT, FIT_LEFT, SC_NONE};
        out[count++] = SetupText{body, SETUP_FONT_BODY, COLOR_TEXT_DIM, BODY_RECT, FIT_WRAP, SC_NONE};
    }
    const PageRow* row = page_row(setup->page);
    for (int32_t i = 0; i < row->checkbox_rows; i++) {
        Rect box;
        control_rect(setup->page, i, &box);
        box.left = LABEL_LEFT;
        out[count++] = SetupText{option_label(setup, i), SETUP_FONT_BODY, COLOR_TEXT, box, FIT_LEFT, i};
    }
    if (row->secondary_label != nullptr) {
        out[count++] =
            SetupText{row->secondary_label, SETUP_FONT_BUTTON, COLOR_TEXT, SECONDARY_BUTTON, FIT_CENTER, SC_SECONDARY};
    }
    if (row->primary_label != nullptr) {
        out[count++] =
            SetupText{row->primary_label, SETUP_FONT_BUTTON, COLOR_BG, PRIMARY_BUTTON, FIT_CENTER, SC_PRIMARY};
    }
    return count;
}

bool working_bar(int32_t phase, Rect* out) {
    // The lit part enters at the left, crosses the track and leaves at the
    // right, then starts again.
    int32_t width = WORKING_TRACK.right - WORKING_TRACK.left;
    // With a track of 352 and a bar of 96, moving 8 a phase, a cycle is 448 / 8 = 56 phases.
    int32_t cycle = (width + WORKING_BAR_LENGTH) / WORKING_BAR_STEP;
    int32_t step = phase % cycle;
    // The remainder of a negative phase is negative in C++; -1 becomes 55, the last step of the
    // cycle.
    if (step < 0) step += cycle;
    // Step 0 puts the bar at -72 to 24, wholly left of the track; step 12 shows it in full from 24
    // to 120, and step 55 leaves 368 to 376 lit.
    int32_t left = WORKING_TRACK.left - WORKING_BAR_LENGTH + step * WORKING_BAR_STEP;
    int32_t right = left + WORKING_BAR_LENGTH;
    *out = Rect{left < WORKING_TRACK.left ? WORKING_TRACK.left : left, WORKING_TRACK.top,
                right > WORKING_TRACK.right ? WORKING_TRACK.right : right, WORKING_TRACK.bottom};
    // Clipping leaves an empty rectangle at step 0, the one step in a cycle that returns false.
    return out->right > out->left;
}

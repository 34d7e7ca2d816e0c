// Keyboard use of the setup window. Access keys are found in the labels
// themselves, so a label and its underlined letter can never disagree.
#include "setup/setup_keys.h"

#include "platform/key_codes.h"
#include "text/wide_text.h"

namespace {

// Turns key presses and typed characters on the setup window into a focus change, a control to
// activate, or both. setup_focus_order builds the list of tab stops from control_rect, and the
// other functions check a control against that list, so a page's row in page_table decides what
// the keyboard reaches. The functions write the focus and its cues into SetupFocus but leave
// SetupState alone; the caller carries out the returned activation. settle_setup_focus has to run
// after a page change for the focus to start on the new page's main button.
constexpr Rect FOLDER_PANEL = {24, 106, 376, 136};
constexpr char16_t FOLDER_LABEL[] = u"Install folder";

// Each label's access letter, as an index into the label.
struct AccessLetter {
    const char16_t* label;
    int32_t index;
};
// Rows are matched by the whole label text, so a label reworded in setup_layout.cpp loses its
// access key until its row here changes too. Letters must differ between controls that share a
// page, because setup_access_key takes the first match in tab order.
const AccessLetter ACCESS_LETTERS[] = {
    {u"Desktop shortcut", 0},
    {u"Start with Windows", 11},                                // W
    {u"Also delete my data (rounds, projects, settings)", 15},  // d of "data"
    {u"Install", 0},
    {u"Cancel", 0},
    {u"Close Quorimo", 6},  // Q: C is Cancel's on the same page
    {u"Close", 0},
    {u"Open Quorimo", 0},
    {u"Uninstall", 0},
    {FOLDER_LABEL, 8},  // f of "folder"
};

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool in_order(int32_t page, int32_t control) {
    int32_t order[5];
    int32_t count = setup_focus_order(page, order);
    for (int32_t i = 0; i < count; i++) {
        if (order[i] == control) return true;
    }
    return false;
}

// The in_order check returns null for a control the page lacks, which leaves SC_FOLDER as the one
// value that can reach the default case.
const char16_t* label_of(const SetupState* setup, int32_t control) {
    const PageRow* row = page_row(setup->page);
    if (!in_order(setup->page, control)) return nullptr;
    switch (control) {
    case SC_OPTION0:
    case SC_OPTION1: return option_label(setup, control);
    case SC_SECONDARY: return row->secondary_label;
    case SC_PRIMARY: return row->primary_label;
    default: return FOLDER_LABEL;
    }
}

bool is_button(int32_t control) { return control == SC_SECONDARY || control == SC_PRIMARY; }
bool is_check_box(int32_t control) { return control == SC_OPTION0 || control == SC_OPTION1; }

}  // namespace

int32_t setup_focus_order(int32_t page, int32_t* out) {
    int32_t count = 0;
    // The folder is added separately because control_rect knows no rectangle for SC_FOLDER; the
    // install page gives 4, 0, 1, 2, 3, which fills all five entries.
    if (page == PAGE_INSTALL) out[count++] = SC_FOLDER;
    Rect unused;
    for (int32_t control = SC_OPTION0; control <= SC_PRIMARY; control++) {
        if (control_rect(page, control, &unused)) out[count++] = control;
    }
    return count;
}

void settle_setup_focus(int32_t page, SetupFocus* focus) {
    if (focus->page != page) {
        focus->page = page;
        focus->control = in_order(page, SC_PRIMARY) ? SC_PRIMARY : SC_NONE;
    } else if (focus->control != SC_NONE && !in_order(page, focus->control)) {
        focus->control = SC_PRIMARY;
    }
}

int32_t access_key_index(const char16_t* label) {
    if (label == nullptr) return -1;
    for (const AccessLetter& letter : ACCESS_LETTERS) {
        if (texts_equal(letter.label, label)) return letter.index;
    }
    return -1;
}

char16_t access_key_of(const SetupState* setup, int32_t control) {
    const char16_t* label = label_of(setup, control);
    int32_t index = access_key_index(label);
    // An absent control has a null label and so index -1, which keeps the label from being read.
    return index >= 0 ? upper(label[index]) : 0;
}

SetupKeyAnswer setup_key_down(const SetupState* setup, SetupFocus* focus, int32_t vk, bool shift, bool repeat) {
    int32_t page = setup->page;
    // Tab is handled before the repeat check so that holding it keeps moving the focus.
    if (vk == VK_CODE_TAB) {
        int32_t order[5];
        int32_t count = setup_focus_order(page, order);
        if (count == 0) return SetupKeyAnswer{SC_NONE, false};  // the working page has nothing to focus
        int32_t at = -1;
        for (int32_t i = 0; i < count; i++) {
            if (order[i] == focus->control) at = i;
        }
        if (at < 0) {
            focus->control = shift ? order[count - 1] : order[0];
        } else {
            // Adding count before the second remainder keeps the index from going negative:
            // Shift+Tab from 0 of 5 gives -1, then 4, the last stop.
            focus->control = order[((at + (shift ? -1 : 1)) % count + count) % count];
        }
        focus->cues = 1;
        return SetupKeyAnswer{SC_NONE, true};
    }
    if (repeat) return SetupKeyAnswer{SC_NONE, false};
    if (vk == VK_CODE_SPACE) {
        bool acts = in_order(page, focus->control) && (is_button(focus->control) || is_check_box(focus->control));
        return SetupKeyAnswer{acts ? focus->control : SC_NONE, false};
    }
    // A focused second button takes Enter here; with the focus on a check box or the folder, Enter
    // falls through to control_for_key and presses the main button.
    if (vk == VK_CODE_RETURN && is_button(focus->control) && in_order(page, focus->control)) {
        return SetupKeyAnswer{focus->control, false};
    }
    return SetupKeyAnswer{control_for_key(page, vk), false};
}

SetupKeyAnswer setup_access_key(const SetupState* setup, SetupFocus* focus, char16_t ch, bool repeat) {
    // Zero is refused because access_key_of returns 0 for a control without a key, which would
    // otherwise match.
    if (repeat || ch == 0) return SetupKeyAnswer{SC_NONE, false};
    int32_t order[5];
    int32_t count = setup_focus_order(setup->page, order);
    for (int32_t i = 0; i < count; i++) {
        if (access_key_of(setup, order[i]) != upper(ch)) continue;
        focus->control = order[i];
        focus->cues = 1;
        return SetupKeyAnswer{order[i] == SC_FOLDER ? SC_NONE : order[i], true};
    }
    return SetupKeyAnswer{SC_NONE, false};
}

Rect setup_folder_rect() { return FOLDER_PANEL; }

int32_t setup_focus_edges(const SetupState* setup, const SetupFocus* focus, int32_t dpi, Rect* out) {
    if (!focus->cues || !in_order(setup->page, focus->control)) return 0;
    Rect design = FOLDER_PANEL;
    if (focus->control != SC_FOLDER) control_rect(setup->page, focus->control, &design);
    Rect r = scale_rect(design, dpi);
    // The thickness scales with the DPI: 2 pixels at 96, 3 at 144.
    return focus_ring_edges_in(r, mul_div(2, dpi, SETUP_DESIGN_DPI), out);
}

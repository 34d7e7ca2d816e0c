// The setup window's tree from the texts the page draws (setup_texts) and
// the control rectangles the hit test uses.
#include "setup/setup_tree.h"

namespace {

constexpr uint32_t STATE_DEFAULT_BUTTON = 0x100;  // the button Enter presses

// Takes the rectangle in design units and returns the new node's index, which the shortcut, value,
// action and focus calls need.
int32_t add(AccessibleTree* tree, int32_t role, const char16_t* name, uint32_t states, SetupRect design, int32_t dpi) {
    SetupRect r = scale_rect(design, dpi);
    return add_accessible_node(tree, 0, role, name, states, r.left, r.top, r.right, r.bottom);
}

void add_shortcut(const SetupState* setup, AccessibleTree* tree, int32_t node, int32_t control) {
    char16_t key = access_key_of(setup, control);
    // A control without an access key leaves its node without a shortcut.
    if (key == 0) return;
    // The array is a writable copy of the literal, and index 4 is the '?': key 'I' gives "Alt+I".
    char16_t shortcut[] = u"Alt+?";
    shortcut[4] = key;
    set_accessible_shortcut(tree, node, shortcut);
}

}  // namespace

void describe_setup_window(const SetupState* setup, int32_t dpi, const SetupFocus* focus, const char16_t* title,
                           AccessibleTree* out) {
    int32_t width = 0, height = 0;
    setup_client_size(dpi, &width, &height);
    begin_accessible_tree(out, ROLE_CLIENT, title, width, height);
    SetupText texts[SETUP_TEXT_CAPACITY];
    int32_t count = setup_texts(setup, texts);
    // Stays -1 when no node added below belongs to the focused control; the tree then gets no
    // focus.
    int32_t focused = -1;
    for (int32_t i = 0; i < count; i++) {
        const SetupText* text = &texts[i];
        int32_t node = -1;
        if (text->control == SC_FOLDER) {
            // The label and the path it names are one node: name and value.
            if (text->fit != FIT_PATH) continue;
            // The name is fixed, and the rectangle is the whole folder field's, not that of the
            // path text. Unlike the buttons, this node gets no action.
            node = add(out, ROLE_STATIC_TEXT, u"Install folder", STATE_READ_ONLY | STATE_FOCUSABLE, setup_folder_rect(),
                       dpi);
            set_accessible_value(out, node, text->text);
        } else if (text->control == SC_NONE) {
            add(out, ROLE_STATIC_TEXT, text->text, STATE_READ_ONLY, text->rect, dpi);
            // Skips the focus test below: focus->control is SC_NONE while nothing has the focus,
            // and a plain text would match it.
            continue;
        } else {
            SetupRect design;
            control_rect(setup->page, text->control, &design);
            bool box = text->control == SC_OPTION0 || text->control == SC_OPTION1;
            uint32_t states = STATE_FOCUSABLE;
            // box is tested first because the control's number doubles as the index into options,
            // which holds only for the check boxes.
            if (box && setup->options[text->control]) states |= STATE_CHECKED;
            if (text->control == SC_PRIMARY) states |= STATE_DEFAULT_BUTTON;
            node = add(out, box ? ROLE_CHECK_BUTTON : ROLE_PUSH_BUTTON, text->text, states, design, dpi);
            // The verb says what activating will do now, so a checked box offers "Uncheck".
            const char16_t* verb = !box ? u"Press" : setup->options[text->control] ? u"Uncheck" : u"Check";
            // The control's number is the action's id; the window gets it back when a reader
            // activates the node and passes it to activate_control.
            set_accessible_action(out, node, text->control, verb);
        }
        add_shortcut(setup, out, node, text->control);
        if (text->control == focus->control) focused = node;
    }
    if (focused >= 0) set_accessible_focus(out, focused);
}

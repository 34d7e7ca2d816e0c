// The setup window's tree from the texts the page draws (setup_texts) and
// the control rectangles the hit test uses.
#include "setup/setup_tree.h"

#include "text/text_format.h"

namespace {

constexpr uint32_t STATE_DEFAULT_BUTTON = 0x100;  // the button Enter presses

// A node keyed by its page and `part` (the control, or the text's place):
// the same button on another page is another element.
int32_t add(AccessibleTree* tree, const SetupState* setup, int32_t part, int32_t role, const char16_t* name,
            uint32_t states, Rect design, int32_t dpi) {
    Rect r = scale_rect(design, dpi);
    int32_t node = add_accessible_node(tree, 0, role, name, states, r.left, r.top, r.right, r.bottom);
    set_accessible_key(tree, node, setup->page * SETUP_TEXT_CAPACITY * 2 + part);
    return node;
}

void describe_page(const SetupState* setup, AccessibleTree* tree) {
    const char16_t* heading = setup->heading != nullptr ? setup->heading : u"";
    const char16_t* body = setup->body != nullptr ? setup->body : u"";
    char16_t description[ACCESSIBLE_NAME_CAPACITY];
    format_text(description, ACCESSIBLE_NAME_CAPACITY, heading[0] != 0 && body[0] != 0 ? u"%ls\n%ls" : u"%ls%ls",
                heading, body);
    set_accessible_description(tree, description);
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
    begin_accessible_tree(out, ROLE_DIALOG, title, width, height);
    describe_page(setup, out);
    SetupText texts[SETUP_TEXT_CAPACITY];
    int32_t count = setup_texts(setup, texts);
    const char16_t* folder_label = u"";
    for (int32_t i = 0; i < count; i++) {
        if (texts[i].control == SC_FOLDER && texts[i].fit != FIT_PATH) folder_label = texts[i].text;
    }
    int32_t focused = -1;
    for (int32_t i = 0; i < count; i++) {
        const SetupText* text = &texts[i];
        int32_t node = -1;
        if (text->control == SC_FOLDER) {
            // The label and the path it names are one node, a field that can
            // be read but not changed: name and value.
            if (text->fit != FIT_PATH) continue;
            node = add(out, setup, SC_FOLDER, ROLE_EDITABLE_TEXT, folder_label, STATE_READ_ONLY | STATE_FOCUSABLE,
                       setup_folder_rect(), dpi);
            set_accessible_value(out, node, text->text);
        } else if (text->control == SC_NONE) {
            add(out, setup, SETUP_TEXT_CAPACITY + i, ROLE_STATIC_TEXT, text->text, STATE_READ_ONLY, text->rect, dpi);
            continue;
        } else {
            Rect design;
            control_rect(setup->page, text->control, &design);
            bool box = text->control == SC_OPTION0 || text->control == SC_OPTION1;
            uint32_t states = STATE_FOCUSABLE;
            if (box && setup->options[text->control]) states |= STATE_CHECKED;
            if (text->control == SC_PRIMARY) states |= STATE_DEFAULT_BUTTON;
            node = add(out, setup, text->control, box ? ROLE_CHECK_BUTTON : ROLE_PUSH_BUTTON, text->text, states,
                       design, dpi);
            const char16_t* verb = !box ? u"Press" : setup->options[text->control] ? u"Uncheck" : u"Check";
            set_accessible_action(out, node, text->control, verb);
        }
        add_shortcut(setup, out, node, text->control);
        if (text->control == focus->control) focused = node;
    }
    if (focused >= 0) set_accessible_focus(out, focused);
}

// The popup's accessible tree from its layout and texts.
#include "ui/popup_tree.h"

#include "ui/popup_layout.h"

namespace {

// The returned value identifies the new node to the set_accessible calls; add_button needs it to
// attach the command and the shortcut to the node it has just added.
int32_t add(AccessibleTree* tree, int32_t role, const char16_t* name, uint32_t states, Rect r) {
    return add_accessible_node(tree, 0, role, name, states, r.left, r.top, r.right, r.bottom);
}

void add_button(AccessibleTree* tree, const char16_t* name, Rect r, int32_t command, const char16_t* shortcut) {
    int32_t button = add(tree, ROLE_PUSH_BUTTON, name, 0, r);
    set_accessible_action(tree, button, command, u"Press");
    set_accessible_shortcut(tree, button, shortcut);
}

}  // namespace

void describe_popup(int32_t dpi, const PopupText* text, AccessibleTree* out) {
    PopupLayout layout = layout_popup(dpi, text);
    begin_accessible_tree(out, ROLE_ALERT, text->title, layout.width, layout.height);
    add(out, ROLE_STATIC_TEXT, text->title, STATE_READ_ONLY, layout.title_rect);
    add(out, ROLE_STATIC_TEXT, text->body, STATE_READ_ONLY, layout.body_rect);
    // The same test as in layout_popup, which leaves both button rectangles and the keys rectangle
    // all zero for such a notice. Going on would add nodes without a place or a name, so the two
    // tests must stay alike.
    if (text->button1[0] == 0) return;
    // The pairing of rectangle and command matches popup_command_at, so an action here does what a
    // click there does.
    add_button(out, text->button1, layout.button1_rect, CMD_NOTICE_PRIMARY, POPUP_PRIMARY_SHORTCUT);
    add_button(out, text->button2, layout.button2_rect, CMD_NOTICE_SECONDARY, POPUP_SECONDARY_SHORTCUT);
    char16_t keys[POPUP_KEYS_TEXT_CAPACITY];
    compose_popup_keys_text(keys);
    add(out, ROLE_STATIC_TEXT, keys, STATE_READ_ONLY, layout.keys_rect);
}

// The popup as a screen reader reads it: its buttons carry the main
// window's keys for them, and the line under them names the same keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/accessible_tree.h"
#include "text/wide_text.h"
#include "ui/popup_layout.h"
#include "ui/popup_tree.h"

namespace {

TEST(PopupTree, TheKeysLineNamesTheButtonsShortcuts) {
    PopupText text = {};
    text_copy(text.title, POPUP_TITLE_CAPACITY, u"Time's up!");
    text_copy(text.body, POPUP_BODY_CAPACITY, u"25 min on Writing.");
    text_copy(text.button1, POPUP_BUTTON_CAPACITY, u"Break");
    text_copy(text.button2, POPUP_BUTTON_CAPACITY, u"Skip");
    auto tree = std::make_unique<AccessibleTree>();
    describe_popup(96, &text, tree.get());
    ASSERT_EQ(tree->count, 6);  // the client, title, body, two buttons and the keys line
    const AccessibleNode& primary = tree->nodes[3];
    const AccessibleNode& secondary = tree->nodes[4];
    EXPECT_EQ(std::u16string(primary.name), u"Break");
    EXPECT_EQ(std::u16string(primary.shortcut), u"Ctrl+1");
    EXPECT_EQ(std::u16string(secondary.shortcut), u"Ctrl+2");
    EXPECT_EQ(std::u16string(tree->nodes[5].name), u"Or in the Quorimo window: " + std::u16string(primary.shortcut) +
                                                       u", " + std::u16string(secondary.shortcut));

    text.button1[0] = 0;  // a notice without buttons names no keys
    describe_popup(96, &text, tree.get());
    EXPECT_EQ(tree->count, 3);
}

}  // namespace

// The setup window by keyboard and by screen reader: each page's tab order,
// what Tab, Space, Enter and Escape do on it, access keys, auto-repeat that
// never presses anything, the focus after a page change, and the tree a
// reader gets, placed where the controls are hit at 96 and 144 DPI.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "setup/setup_keys.h"
#include "setup/setup_tree.h"
#include "text/wide_text.h"

namespace {

SetupState state_on(int32_t page, int32_t uninstall_mode = 0) {
    SetupState setup;
    memset(&setup, 0, sizeof(setup));
    setup.page = page;
    setup.uninstall_mode = uninstall_mode;
    text_copy(setup.install_dir, SETUP_PATH_CAPACITY, u"C:\\Users\\a\\AppData\\Local\\Programs\\Quorimo");
    return setup;
}

std::vector<int32_t> order_of(int32_t page) {
    int32_t order[5];
    int32_t count = setup_focus_order(page, order);
    return std::vector<int32_t>(order, order + count);
}

}  // namespace

TEST(SetupKeys, EachPageOrdersItsStopsAndNamesItsAccessKeys) {
    EXPECT_EQ(order_of(PAGE_INSTALL),
              (std::vector<int32_t>{SC_FOLDER, SC_OPTION0, SC_OPTION1, SC_SECONDARY, SC_PRIMARY}));
    EXPECT_EQ(order_of(PAGE_UNINSTALL), (std::vector<int32_t>{SC_OPTION0, SC_SECONDARY, SC_PRIMARY}));
    EXPECT_EQ(order_of(PAGE_FAILED), (std::vector<int32_t>{SC_PRIMARY}));
    EXPECT_EQ(order_of(PAGE_WORKING), (std::vector<int32_t>{}));

    struct Case {
        int32_t page, uninstall_mode;
        const char* keys;  // per control SC_OPTION0, SC_OPTION1, SC_SECONDARY, SC_PRIMARY, SC_FOLDER; '-' none
    } cases[] = {
        {PAGE_INSTALL, 0, "DWCIF"}, {PAGE_APP_RUNNING, 0, "--CQ-"}, {PAGE_INSTALLED, 0, "--CO-"},
        {PAGE_FAILED, 0, "---C-"},  {PAGE_UNINSTALL, 1, "D-CU-"},   {PAGE_UNINSTALLED, 1, "---C-"},
    };
    for (const Case& c : cases) {
        SetupState setup = state_on(c.page, c.uninstall_mode);
        std::set<char16_t> seen;
        for (int32_t control = SC_OPTION0; control <= SC_FOLDER; control++) {
            char16_t key = access_key_of(&setup, control);
            EXPECT_EQ(key, c.keys[control] == '-' ? 0 : c.keys[control]) << "page " << c.page << " control " << control;
            if (key != 0) {
                EXPECT_TRUE(seen.insert(key).second) << "two controls share " << (char)key;
            }
        }
    }
}

TEST(SetupKeys, ThePageDecidesTheFocusAsADialogDoes) {
    struct Case {
        const char* what;
        int32_t settled_page, control, page, expected;
    } cases[] = {
        {"the window opens", -1, SC_NONE, PAGE_INSTALL, SC_PRIMARY},
        {"a new page", PAGE_INSTALL, SC_OPTION0, PAGE_INSTALLED, SC_PRIMARY},
        {"a page without buttons", PAGE_INSTALL, SC_PRIMARY, PAGE_WORKING, SC_NONE},
        {"out of the working page", PAGE_WORKING, SC_NONE, PAGE_INSTALLED, SC_PRIMARY},
        {"the same page keeps it", PAGE_INSTALL, SC_OPTION0, PAGE_INSTALL, SC_OPTION0},
        {"the same page without it", PAGE_INSTALLED, SC_OPTION0, PAGE_INSTALLED, SC_PRIMARY},
    };
    for (const Case& c : cases) {
        SetupFocus focus = {c.control, 0, c.settled_page};
        settle_setup_focus(c.page, &focus);
        EXPECT_EQ(focus.control, c.expected) << c.what;
        EXPECT_EQ(focus.page, c.page) << c.what;
    }
}

TEST(SetupKeys, KeysMoveTheFocusAndPressWhatItHolds) {
    SetupState setup = state_on(PAGE_INSTALL);
    SetupFocus focus = {SC_NONE, 0, PAGE_INSTALL};
    SetupKeyAnswer a = setup_key_down(&setup, &focus, VK_CODE_SPACE, false, false);
    EXPECT_EQ(a.activate, SC_NONE);  // nothing has the focus yet
    a = setup_key_down(&setup, &focus, VK_CODE_TAB, false, false);
    EXPECT_TRUE(a.repaint);
    EXPECT_EQ(focus.control, SC_FOLDER);
    EXPECT_EQ(focus.cues, 1);
    setup_key_down(&setup, &focus, VK_CODE_TAB, false, false);
    EXPECT_EQ(setup_key_down(&setup, &focus, VK_CODE_SPACE, false, false).activate, SC_OPTION0);
    // Enter on a check box presses the main button, as the default button.
    EXPECT_EQ(setup_key_down(&setup, &focus, VK_CODE_RETURN, false, false).activate, SC_PRIMARY);
    setup_key_down(&setup, &focus, VK_CODE_TAB, true, false);
    setup_key_down(&setup, &focus, VK_CODE_TAB, true, false);  // back past the folder: wraps to the last
    EXPECT_EQ(focus.control, SC_PRIMARY);
    setup_key_down(&setup, &focus, VK_CODE_TAB, true, false);
    EXPECT_EQ(focus.control, SC_SECONDARY);
    EXPECT_EQ(setup_key_down(&setup, &focus, VK_CODE_RETURN, false, false).activate, SC_SECONDARY);
    EXPECT_EQ(setup_key_down(&setup, &focus, VK_CODE_ESCAPE, false, false).activate, SC_SECONDARY);

    // A held key repeats: it moves the focus but presses nothing.
    for (int32_t vk : {VK_CODE_RETURN, VK_CODE_SPACE, VK_CODE_ESCAPE})
        EXPECT_EQ(setup_key_down(&setup, &focus, vk, false, true).activate, SC_NONE) << vk;
    EXPECT_TRUE(setup_key_down(&setup, &focus, VK_CODE_TAB, false, true).repaint);
    EXPECT_EQ(setup_access_key(&setup, &focus, u'i', true).activate, SC_NONE);

    struct Access {
        char16_t ch;
        int32_t activate, focus;
    } access[] = {
        {u'w', SC_OPTION1, SC_OPTION1},
        {u'I', SC_PRIMARY, SC_PRIMARY},
        {u'f', SC_NONE, SC_FOLDER},
        {u'x', SC_NONE, SC_FOLDER},  // no such key: nothing changes
    };
    for (const Access& c : access) {
        EXPECT_EQ(setup_access_key(&setup, &focus, c.ch, false).activate, c.activate) << (char)c.ch;
        EXPECT_EQ(focus.control, c.focus) << (char)c.ch;
    }

    // The install done, the page has no folder and no check boxes.
    setup.page = PAGE_INSTALLED;
    settle_setup_focus(setup.page, &focus);
    EXPECT_EQ(focus.control, SC_PRIMARY);
    Rect edges[4];
    ASSERT_EQ(setup_focus_edges(&setup, &focus, 144, edges), 4);
    EXPECT_EQ(edges[0].left, mul_div(236, 144, 96));
    EXPECT_EQ(edges[1].bottom, mul_div(256, 144, 96));
    // Where two design units round to no pixel the ring still shows, one pixel thick.
    ASSERT_EQ(setup_focus_edges(&setup, &focus, 20, edges), 4);
    EXPECT_EQ(edges[0].bottom - edges[0].top, 1);
    focus.cues = 0;
    EXPECT_EQ(setup_focus_edges(&setup, &focus, 144, edges), 0);

    // While the action runs no key reaches a control, and Tab has nothing
    // to move to.
    setup.page = PAGE_WORKING;
    focus.cues = 1;
    for (int32_t vk : {VK_CODE_TAB, VK_CODE_SPACE, VK_CODE_RETURN, VK_CODE_ESCAPE}) {
        for (bool shift : {false, true}) {
            SetupKeyAnswer answer = setup_key_down(&setup, &focus, vk, shift, false);
            EXPECT_EQ(answer.activate, SC_NONE) << vk;
            EXPECT_FALSE(answer.repaint) << vk;
        }
    }
    EXPECT_EQ(setup_access_key(&setup, &focus, u'c', false).activate, SC_NONE);
    EXPECT_EQ(setup_focus_edges(&setup, &focus, 96, edges), 0);
}

TEST(SetupTree, NodesAreTheDrawnControlsWithTheirStates) {
    for (int32_t dpi : {96, 144}) {
        SetupState setup = state_on(PAGE_INSTALL);
        setup.options[1] = 1;
        SetupFocus focus = {SC_OPTION1, 1, PAGE_INSTALL};
        AccessibleTree tree;
        describe_setup_window(&setup, dpi, &focus, u"Quorimo Setup", &tree);
        EXPECT_EQ(std::u16string(tree.nodes[0].name), u"Quorimo Setup");
        int32_t boxes = 0, buttons = 0, acted = 0;
        for (int32_t i = 1; i < tree.count; i++) {
            const AccessibleNode* n = &tree.nodes[i];
            std::u16string name(n->name);
            if (n->role == ROLE_CHECK_BUTTON) boxes++;
            if (n->role == ROLE_PUSH_BUTTON) buttons++;
            if (name == u"Install folder") {
                EXPECT_EQ(std::u16string(n->value), std::u16string(setup.install_dir));
                EXPECT_EQ(n->left, mul_div(24, dpi, 96));
            }
            if (name == u"Start with Windows") {
                EXPECT_NE(n->states & STATE_CHECKED, 0u);
                EXPECT_EQ(tree.focus, i);
                EXPECT_EQ(std::u16string(n->shortcut), u"Alt+W");
            }
            if (name == u"Desktop shortcut") {
                EXPECT_EQ(n->states & STATE_CHECKED, 0u);
            }
            if (n->action == ACCESSIBLE_NO_ACTION) continue;
            // A click at the node's middle reaches the control it stands for.
            EXPECT_EQ(hit_control(setup.page, dpi, (n->left + n->right) / 2, (n->top + n->bottom) / 2), n->action)
                << dpi << " DPI, node " << i;
            acted++;
        }
        EXPECT_EQ(boxes, 2);
        EXPECT_EQ(buttons, 2);
        EXPECT_EQ(acted, 4);
    }
    SetupState failed = state_on(PAGE_FAILED);
    failed.heading = u"Couldn't install";
    failed.body = u"The install folder can't be created.";
    SetupFocus none = {SC_NONE, 0, PAGE_FAILED};
    AccessibleTree tree;
    describe_setup_window(&failed, 96, &none, u"Quorimo Setup", &tree);
    EXPECT_EQ(tree.focus, 0);
    bool heading = false;
    for (int32_t i = 1; i < tree.count; i++) {
        heading =
            heading || (tree.nodes[i].role == ROLE_STATIC_TEXT && std::u16string(tree.nodes[i].name) == failed.heading);
    }
    EXPECT_TRUE(heading);
    // A dialog whose description is what the page says.
    EXPECT_EQ(tree.nodes[0].role, ROLE_DIALOG);
    EXPECT_EQ(std::u16string(tree.description), u"Couldn't install\nThe install folder can't be created.");
}

TEST(SetupTree, TheFolderIsAReadOnlyFieldAndEveryPageHasItsOwnElements) {
    SetupState install = state_on(PAGE_INSTALL), installed = state_on(PAGE_INSTALLED);
    SetupFocus focus = {SC_NONE, 0, -1};
    AccessibleTree before, after;
    settle_setup_focus(install.page, &focus);
    describe_setup_window(&install, 96, &focus, u"Quorimo Setup", &before);
    settle_setup_focus(installed.page, &focus);
    describe_setup_window(&installed, 96, &focus, u"Quorimo Setup", &after);
    assign_accessible_identities(&before);
    assign_accessible_identities(&after);
    int32_t folder = -1;
    for (int32_t i = 1; i < before.count; i++) {
        if (before.nodes[i].role == ROLE_EDITABLE_TEXT) folder = i;
        // No element of the install page lives on into the next page.
        EXPECT_EQ(accessible_node_of_identity(&after, before.nodes[i].identity), -1) << "node " << i;
    }
    ASSERT_GT(folder, 0);
    EXPECT_EQ(std::u16string(before.nodes[folder].name), u"Install folder");
    EXPECT_NE(before.nodes[folder].states & STATE_READ_ONLY, 0u);
    EXPECT_EQ(before.nodes[folder].action, ACCESSIBLE_NO_ACTION);
    // Each page opens with its main button focused, as a dialog does.
    EXPECT_EQ(before.nodes[before.focus].action, SC_PRIMARY);
    EXPECT_EQ(after.nodes[after.focus].action, SC_PRIMARY);
}

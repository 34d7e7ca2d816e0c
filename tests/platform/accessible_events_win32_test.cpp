// The server's WinEvents under Wine: a window whose tree the test changes
// announces each change once, with the child id that names the node
// (the negated identity of the node), the focus
// only while the window has the keyboard focus, and never a quiet value.
#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/accessible_server_win32.h"

namespace {

struct Event {
    DWORD event;
    LONG child;
};

std::vector<Event> heard;
HWND watched = nullptr;

void CALLBACK on_event(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == watched && object == OBJID_CLIENT) heard.push_back(Event{event, child});
}

// The tree the window shows: a list holding two entries and a clock.
struct Shown {
    const char16_t* second_name;
    const char16_t* clock;
    uint32_t first_states;
    int32_t focus;
};
Shown shown = {u"B", u"10:00", 0, 0};

void describe(void*, AccessibleTree* tree) {
    begin_accessible_tree(tree, ROLE_CLIENT, u"Window", 100, 100);
    int32_t list = add_accessible_node(tree, 0, ROLE_LIST, u"List", 0, 0, 0, 100, 50);
    add_accessible_node(tree, list, ROLE_LIST_ITEM, u"A", shown.first_states, 0, 0, 100, 25);
    add_accessible_node(tree, list, ROLE_LIST_ITEM, shown.second_name, 0, 0, 25, 100, 50);
    int32_t clock = add_accessible_node(tree, 0, ROLE_STATIC_TEXT, u"Time", 0, 0, 50, 100, 100);
    set_accessible_value(tree, clock, shown.clock);
    tree->nodes[clock].quiet_value = 1;
    if (shown.focus > 0) set_accessible_focus(tree, shown.focus);
}
void act(void*, int32_t) {}
const AccessibleSource SOURCE = {nullptr, describe, act, nullptr};

std::vector<Event> announce(HWND window) {
    heard.clear();
    announce_accessible_changes(window);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    return heard;
}

}  // namespace

TEST(AccessibleEvents, EachChangeIsAnnouncedOnceForItsNode) {
    HWND window = CreateWindowExW(0, L"STATIC", L"events", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    watched = window;
    SetForegroundWindow(window);
    SetFocus(window);
    ASSERT_EQ(GetFocus(), window);
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, on_event, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(attach_accessible_source(window, &SOURCE));

    EXPECT_TRUE(announce(window).empty());  // nothing changed since the attach
    shown.clock = u"09:59";
    EXPECT_TRUE(announce(window).empty());  // the clock is read on demand only

    struct Case {
        const char* what;
        void (*change)();
        DWORD event;
        int32_t node;  // 0: the client, CHILDID_SELF
    } cases[] = {
        {"a name below the list", [] { shown.second_name = u"B2"; }, EVENT_OBJECT_NAMECHANGE, 3},
        {"a state", [] { shown.first_states = STATE_CHECKED; }, EVENT_OBJECT_STATECHANGE, 2},
        {"a selection", [] { shown.first_states = STATE_CHECKED | STATE_SELECTED; }, EVENT_OBJECT_SELECTION, 2},
        {"the focus", [] { shown.focus = 3; }, EVENT_OBJECT_FOCUS, 3},
        {"the focus back to the client", [] { shown.focus = 0; }, EVENT_OBJECT_FOCUS, 0},
    };
    for (const Case& c : cases) {
        c.change();
        std::vector<Event> events = announce(window);
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(events[0].event, c.event) << c.what;
        // The id is the node's identity, the one its object answers to.
        AccessibleTree tree;
        describe(nullptr, &tree);
        assign_accessible_identities(&tree);
        EXPECT_EQ(events[0].child, c.node == 0 ? CHILDID_SELF : -tree.nodes[c.node].identity) << c.what;
    }

    // Without the keyboard focus the window announces no focus of its own.
    SetFocus(nullptr);
    shown.focus = 2;
    EXPECT_TRUE(announce(window).empty());

    UnhookWinEvent(hook);
    detach_accessible_source(window);
    DestroyWindow(window);
}

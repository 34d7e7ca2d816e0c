// The IAccessible server against what a reader may hand it: child ids that
// name no node, VARIANTs of other types, missing out-pointers, and calls
// that come after the window is gone. Each gets an error and none reads or
// acts on a node that is not there. Needs a display (under Wine: an X
// server) and oleacc.
#include "platform/win32_api.h"

#include <ole2.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/accessible_server_win32.h"

namespace {

// Must stay the id of the interface that `client` is declared as: the pointer comes back through a
// void** cast, so nothing else checks the type.
const IID ACCESSIBLE_IID = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The client, a list holding two selectable entries (only the first with
// an action), and a button with an action; on the other page a check box takes the button's place.
bool other_page = false;
void describe(void*, AccessibleTree* tree) {
    begin_accessible_tree(tree, ROLE_CLIENT, u"Window", 100, 100);
    int32_t list = add_accessible_node(tree, 0, ROLE_LIST, u"List", 0, 0, 0, 100, 50);
    int32_t a = add_accessible_node(tree, list, ROLE_LIST_ITEM, u"A", STATE_SELECTABLE, 0, 0, 100, 25);
    set_accessible_action(tree, a, 1, u"Choose");
    add_accessible_node(tree, list, ROLE_LIST_ITEM, u"B", STATE_SELECTABLE, 0, 25, 100, 50);
    int32_t button = add_accessible_node(tree, 0, other_page ? ROLE_CHECK_BUTTON : ROLE_PUSH_BUTTON,
                                         other_page ? u"Other" : u"Go", 0, 0, 50, 100, 100);
    set_accessible_action(tree, button, other_page ? 8 : 7, u"Press");
}
// The identity of node `index` of the tree as it is now.
LONG identity_of(int32_t index) {
    AccessibleTree tree;
    describe(nullptr, &tree);
    assign_accessible_identities(&tree);
    return tree.nodes[index].identity;
}
std::vector<int32_t> acted;
void act(void*, int32_t action) { acted.push_back(action); }
std::vector<int32_t> selected;
void select(void*, int32_t action, int32_t flags) { selected.push_back(action * 10 + flags); }
const AccessibleSource SOURCE = {nullptr, describe, act, select};

// The server is reached through WM_GETOBJECT alone, so a window procedure that does not pass this
// message on shows a reader nothing of the tree.
LRESULT CALLBACK serve(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_GETOBJECT) return answer_get_object(window, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

VARIANT child_id(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

class AccessibleServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        typedef HRESULT(WINAPI * FromLresult)(LRESULT, REFIID, WPARAM, void**);
        HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        auto from_lresult =
            oleacc != nullptr
                ? reinterpret_cast<FromLresult>(reinterpret_cast<void*>(GetProcAddress(oleacc, "ObjectFromLresult")))
                : nullptr;
        if (from_lresult == nullptr) GTEST_SKIP() << "no oleacc";
        WNDCLASSW window_class = {};
        window_class.lpfnWndProc = serve;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"QuorimoAccessibleServerTest";
        RegisterClassW(&window_class);
        window = CreateWindowExW(0, L"QuorimoAccessibleServerTest", L"server", WS_POPUP, 0, 0, 100, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr) << "no window could be made";
        ASSERT_TRUE(attach_accessible_source(window, &SOURCE));
        LRESULT result = SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
        ASSERT_GT(result, 0);
        ASSERT_EQ(from_lresult(result, ACCESSIBLE_IID, 0, reinterpret_cast<void**>(&client)), S_OK);
        acted.clear();
        selected.clear();
        other_page = false;
    }
    void TearDown() override {
        if (client != nullptr) client->Release();
        if (window != nullptr && IsWindow(window)) {
            detach_accessible_source(window);
            DestroyWindow(window);
        }
        CoUninitialize();
    }

    HWND window = nullptr;
    IAccessible* client = nullptr;
};

}  // namespace

TEST_F(AccessibleServerTest, AChildIdThatNamesNoNodeIsRefused) {
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    VARIANT empty;
    VariantInit(&empty);
    struct Case {
        const char* name;
        VARIANT child;
        HRESULT expected;
        const wchar_t* expected_name;  // with S_OK
    };
    const Case cases[] = {
        {"the client itself", child_id(CHILDID_SELF), S_OK, L"Window"},
        {"its first child", child_id(1), S_OK, L"List"},
        {"a node below it by identity", child_id(-identity_of(3)), S_OK, L"B"},
        {"a position for an identity", child_id(-3), E_INVALIDARG, nullptr},
        {"a child past the last", child_id(3), E_INVALIDARG, nullptr},
        {"a node past the last", child_id(-5), E_INVALIDARG, nullptr},
        {"the lowest id", child_id(LONG_MIN), E_INVALIDARG, nullptr},
        {"the highest id", child_id(LONG_MAX), E_INVALIDARG, nullptr},
        {"a text", text, E_INVALIDARG, nullptr},
        {"no value", empty, E_INVALIDARG, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BSTR name = nullptr;
        EXPECT_EQ(client->get_accName(c.child, &name), c.expected);
        if (c.expected == S_OK) {
            ASSERT_NE(name, nullptr);
            EXPECT_STREQ(name, c.expected_name);
        } else {
            EXPECT_EQ(name, nullptr);
        }
        SysFreeString(name);
        EXPECT_EQ(client->accDoDefaultAction(c.child), c.expected == S_OK ? DISP_E_MEMBERNOTFOUND : c.expected);
    }
    EXPECT_TRUE(acted.empty());
    EXPECT_EQ(client->accDoDefaultAction(child_id(2)), S_OK);  // the button
    EXPECT_EQ(acted, std::vector<int32_t>{7});
}

TEST_F(AccessibleServerTest, AMissingOutPointerIsRefused) {
    VARIANT self = child_id(CHILDID_SELF);
    LONG left = 0, top = 0, height = 0;
    EXPECT_EQ(client->get_accName(self, nullptr), E_POINTER);
    EXPECT_EQ(client->get_accRole(self, nullptr), E_POINTER);
    EXPECT_EQ(client->get_accChildCount(nullptr), E_POINTER);
    EXPECT_EQ(client->get_accChild(child_id(1), nullptr), E_POINTER);
    EXPECT_EQ(client->get_accParent(nullptr), E_POINTER);
    EXPECT_EQ(client->get_accFocus(nullptr), E_POINTER);
    EXPECT_EQ(client->accNavigate(NAVDIR_FIRSTCHILD, self, nullptr), E_POINTER);
    EXPECT_EQ(client->accHitTest(10, 10, nullptr), E_POINTER);
    // Only the width is missing: one null among four out-pointers is enough for a refusal.
    EXPECT_EQ(client->accLocation(&left, &top, nullptr, &height, self), E_POINTER);
    EXPECT_EQ(client->QueryInterface(ACCESSIBLE_IID, nullptr), E_POINTER);
}

// A reader may keep an object after the window went: every call then
// answers that the object is gone, and no action reaches the program.
TEST_F(AccessibleServerTest, AnObjectOfAWindowThatIsGoneAnswersAsGone) {
    // `client` still holds its reference here, so the calls below reach a live object whose window
    // is gone.
    detach_accessible_source(window);
    DestroyWindow(window);
    VARIANT self = child_id(CHILDID_SELF);
    BSTR name = nullptr;
    LONG count = -1;
    EXPECT_EQ(client->get_accName(self, &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(client->get_accChildCount(&count), RPC_E_DISCONNECTED);
    EXPECT_EQ(client->accDoDefaultAction(child_id(2)), RPC_E_DISCONNECTED);
    EXPECT_TRUE(acted.empty());
}

// A reader holds an object for a control: it reads that control after the
// tree changed around it, answers as gone while the control is not shown
// (and presses nothing), and is the one object for it while held.
TEST_F(AccessibleServerTest, AHeldObjectIsItsControlOrGone) {
    IDispatch* held = nullptr;
    ASSERT_EQ(client->get_accChild(child_id(2), &held), S_OK);
    IDispatch* again = nullptr;
    ASSERT_EQ(client->get_accChild(child_id(-identity_of(4)), &again), S_OK);
    EXPECT_EQ(again, held) << "one object per element";
    again->Release();
    IAccessible* go = nullptr;
    ASSERT_EQ(held->QueryInterface(ACCESSIBLE_IID, reinterpret_cast<void**>(&go)), S_OK);
    held->Release();

    VARIANT self = child_id(CHILDID_SELF);
    BSTR name = nullptr;
    other_page = true;
    EXPECT_EQ(go->get_accName(self, &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(go->accDoDefaultAction(self), RPC_E_DISCONNECTED);
    EXPECT_TRUE(acted.empty());

    other_page = false;
    ASSERT_EQ(go->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"Go");
    SysFreeString(name);
    EXPECT_EQ(go->accDoDefaultAction(self), S_OK);
    EXPECT_EQ(acted, std::vector<int32_t>{7});
    EXPECT_EQ(go->Release(), 0u);

    // Released for good, the element gets a new object that works.
    ASSERT_EQ(client->get_accChild(child_id(2), &held), S_OK);
    ASSERT_EQ(held->QueryInterface(ACCESSIBLE_IID, reinterpret_cast<void**>(&go)), S_OK);
    held->Release();
    ASSERT_EQ(go->get_accName(self, &name), S_OK);
    EXPECT_STREQ(name, L"Go");
    SysFreeString(name);
    go->Release();
}

TEST_F(AccessibleServerTest, SelectAndNavigateByTheScreen) {
    VARIANT a = child_id(-identity_of(2)), b = child_id(-identity_of(3));
    struct Case {
        LONG flags;
        VARIANT child;
        HRESULT expected;
    } cases[] = {
        {SELFLAG_TAKESELECTION, a, S_OK},
        {SELFLAG_TAKESELECTION, b, DISP_E_MEMBERNOTFOUND},                      // nothing to carry it out
        {SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, a, DISP_E_MEMBERNOTFOUND},  // not focusable
        {SELFLAG_ADDSELECTION, a, E_INVALIDARG},
        {0, a, E_INVALIDARG},
        {SELFLAG_TAKESELECTION, child_id(2), DISP_E_MEMBERNOTFOUND},  // the button is no selectable node
    };
    for (const Case& c : cases) EXPECT_EQ(client->accSelect(c.flags, c.child), c.expected) << c.flags;
    EXPECT_EQ(selected, std::vector<int32_t>{1 * 10 + SELFLAG_TAKESELECTION});
    EXPECT_TRUE(acted.empty());

    VARIANT found;
    VariantInit(&found);
    ASSERT_EQ(client->accNavigate(NAVDIR_DOWN, a, &found), S_OK);
    ASSERT_EQ(found.vt, VT_DISPATCH);
    IAccessible* below = nullptr;
    ASSERT_EQ(found.pdispVal->QueryInterface(ACCESSIBLE_IID, reinterpret_cast<void**>(&below)), S_OK);
    found.pdispVal->Release();
    BSTR name = nullptr;
    ASSERT_EQ(below->get_accName(child_id(CHILDID_SELF), &name), S_OK);
    EXPECT_STREQ(name, L"B");
    SysFreeString(name);
    below->Release();
    EXPECT_EQ(client->accNavigate(NAVDIR_UP, a, &found), S_FALSE);
    EXPECT_EQ(client->accNavigate(NAVDIR_LASTCHILD + 1, a, &found), E_INVALIDARG);
}

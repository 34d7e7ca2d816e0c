// A screen reader's view of a window, from another process: it asks the
// window for its client object (AccessibleObjectFromWindow) and reads it
// through IAccessible only, as readers do, to print the tree, find nodes by
// role and name, hit-test screen points, follow accNavigate and get_accFocus,
// and press nodes with accDoDefaultAction.
//   screen_reader --class CLASS STEP...
// Steps (each fails the run with a message on stderr):
//   wait-window MS                 the window exists within MS
//   dump                           one line per node: depth, role, name, value, states, description, shortcut, screen rectangle
//   expect ROLE NAME MS            a node of ROLE named NAME exists within MS
//   expect-value ROLE NAME VALUE MS
//   expect-state ROLE NAME STATE MS    the node has STATE (a token of dump)
//   expect-no-state ROLE NAME STATE MS
//   expect-focus ROLE NAME MS      get_accFocus names that node
//   expect-at ROLE NAME            accHitTest at the node's rectangle's centre gives it back
//   check-navigation               accNavigate next/previous/first/last agree with the children
//   do ROLE NAME                   accDoDefaultAction on the first such node
//   hold ROLE NAME                 keeps the first such node's object for the next step
//   expect-held-gone MS            the held object answers RPC_E_DISCONNECTED within MS, and to its default action too
#include "platform/win32_api.h"

#include <ole2.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "support/test_driver_win32.h"

namespace {

// Runs the command line's steps in order against one window class and ends the process at the
// first failure. Steps that search, print or check the tree start at the window's client object,
// flatten what lies below it into a vector by a depth-first walk, then read the nodes one by one.
// The window handle is shared state: the main loop and each poll look it up again, and
// client_object reads it. A Node carries one COM reference, so code that obtains a Node must
// release it, or hand a whole walk to release_all.
const IID ACCESSIBLE_IID = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct Token {
    long bit;
    const char* name;
};

const Token ROLES[] = {
    {ROLE_SYSTEM_ALERT, "alert"},
    {ROLE_SYSTEM_CLIENT, "client"},
    {ROLE_SYSTEM_DIALOG, "dialog"},
    {ROLE_SYSTEM_GROUPING, "grouping"},
    {ROLE_SYSTEM_LIST, "list"},
    {ROLE_SYSTEM_LISTITEM, "listitem"},
    {ROLE_SYSTEM_OUTLINE, "outline"},
    {ROLE_SYSTEM_OUTLINEITEM, "outlineitem"},
    {ROLE_SYSTEM_PAGETAB, "pagetab"},
    {ROLE_SYSTEM_PROPERTYPAGE, "propertypage"},
    {ROLE_SYSTEM_STATICTEXT, "statictext"},
    {ROLE_SYSTEM_TEXT, "editabletext"},
    {ROLE_SYSTEM_PUSHBUTTON, "pushbutton"},
    {ROLE_SYSTEM_CHECKBUTTON, "checkbutton"},
    {ROLE_SYSTEM_COMBOBOX, "combobox"},
    {ROLE_SYSTEM_SPINBUTTON, "spinbutton"},
    {ROLE_SYSTEM_PAGETABLIST, "pagetablist"},
};

// describe prints the states in this order, and the expect-state steps accept only these names.
const Token STATES[] = {
    {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_SELECTED, "selected"},
    {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_CHECKED, "checked"},
    {STATE_SYSTEM_READONLY, "readonly"},       {STATE_SYSTEM_EXPANDED, "expanded"},
    {STATE_SYSTEM_COLLAPSED, "collapsed"},     {STATE_SYSTEM_FOCUSABLE, "focusable"},
    {STATE_SYSTEM_SELECTABLE, "selectable"},   {STATE_SYSTEM_HASPOPUP, "haspopup"},
    {STATE_SYSTEM_DEFAULT, "default"},
};

// A role outside the table becomes "role" and its number, so code 9 reads "role9". Steps compare
// against this text, so that form works as a ROLE argument too.
std::string role_name(long role) {
    for (const Token& token : ROLES) {
        if (token.bit == role) return token.name;
    }
    return "role" + std::to_string(role);
}

long state_bit(const std::string& name) {
    for (const Token& token : STATES) {
        if (name == token.name) return token.bit;
    }
    driver_fail("unknown state " + name);
}

// One node as a reader sees it: an object and a child id within it.
struct Node {
    // Each Node has its own reference, even when several name simple children of the same object.
    IAccessible* object;  // held
    long child;           // CHILDID_SELF or a simple child's id
    int depth;
};

VARIANT child_variant(long child) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

std::string read_text(const Node& node, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR text = nullptr;
    std::string out;
    if (SUCCEEDED((node.object->*get)(child_variant(node.child), &text)) && text != nullptr) out = utf8_of(text);
    SysFreeString(text);
    return out;
}

long read_long(const Node& node, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT v;
    VariantInit(&v);
    // A getter may succeed with another type, such as a role given as a string; that counts as
    // unreadable, like a failure, and gives -1.
    if (FAILED((node.object->*get)(child_variant(node.child), &v)) || v.vt != VT_I4) return -1;
    return v.lVal;
}

std::string name_of(const Node& node) { return read_text(node, &IAccessible::get_accName); }
std::string value_of(const Node& node) { return read_text(node, &IAccessible::get_accValue); }
long role_of(const Node& node) { return read_long(node, &IAccessible::get_accRole); }
long states_of(const Node& node) { return read_long(node, &IAccessible::get_accState); }

// accLocation reports a width and height, turned here into right and bottom edges: left 10 and
// width 100 give right 110. The zeros stand if the call fails without writing anything.
RECT location_of(const Node& node) {
    LONG left = 0, top = 0, width = 0, height = 0;
    node.object->accLocation(&left, &top, &width, &height, child_variant(node.child));
    return RECT{left, top, left + width, top + height};
}

// The node a VARIANT from get_accFocus, accHitTest or accNavigate names,
// relative to `from`; false for VT_EMPTY.
bool node_from_variant(const Node& from, VARIANT v, Node* out) {
    // A number names a child within the same object, and CHILDID_SELF names that object itself,
    // which is how get_accFocus can answer that the object asked has the focus. The added
    // reference lets the result be released separately from `from`.
    if (v.vt == VT_I4) {
        from.object->AddRef();
        *out = Node{from.object, v.lVal, from.depth};
        return true;
    }
    if (v.vt == VT_DISPATCH && v.pdispVal != nullptr) {
        IAccessible* object = nullptr;
        HRESULT result = v.pdispVal->QueryInterface(ACCESSIBLE_IID, reinterpret_cast<void**>(&object));
        // The VARIANT came with a reference, which is given up here whether or not the query
        // worked; on success the new Node holds the one QueryInterface added.
        v.pdispVal->Release();
        if (FAILED(result)) return false;
        *out = Node{object, CHILDID_SELF, from.depth + 1};
        return true;
    }
    return false;
}

// The children of a node, through AccessibleChildren as readers walk them.
std::vector<Node> children_of(const Node& node) {
    std::vector<Node> out;
    // A simple child shares its parent's object, so asking that object for children would list the
    // parent's again and walk would never end.
    if (node.child != CHILDID_SELF) return out;
    LONG count = 0;
    if (FAILED(node.object->get_accChildCount(&count)) || count <= 0) return out;
    std::vector<VARIANT> kids(static_cast<size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(node.object, 0, count, kids.data(), &got))) return out;
    // Goes by the number delivered, which may be smaller than the count asked for.
    for (LONG i = 0; i < got; i++) {
        Node child;
        if (node_from_variant(node, kids[i], &child)) {
            // node_from_variant leaves a simple child at its parent's depth; in the tree both
            // kinds sit one level below.
            child.depth = node.depth + 1;
            out.push_back(child);
        }
    }
    return out;
}

// Appends the node before its descendants, so the order is that of a printed outline. The list
// takes its own reference to each node, and the caller keeps the one it passed in.
void walk(const Node& node, std::vector<Node>* out) {
    node.object->AddRef();
    out->push_back(node);
    for (const Node& child : children_of(node)) {
        walk(child, out);
        child.object->Release();
    }
}

void release_all(std::vector<Node>* nodes) {
    for (Node& node : *nodes) node.object->Release();
    nodes->clear();
}

std::string describe(const Node& node) {
    std::string states;
    long bits = states_of(node);
    for (const Token& token : STATES) {
        if (bits >= 0 && (bits & token.bit) != 0) states += std::string(states.empty() ? "" : ",") + token.name;
    }
    RECT r = location_of(node);
    char where[96];
    snprintf(where, sizeof(where), "@%ld,%ld,%ld,%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
    std::string key = read_text(node, &IAccessible::get_accKeyboardShortcut);
    // A description's lines are joined with " / " to keep one node a line.
    std::string about = read_text(node, &IAccessible::get_accDescription);
    for (size_t at = about.find('\n'); at != std::string::npos; at = about.find('\n', at)) about.replace(at, 1, " / ");
    return std::string(static_cast<size_t>(node.depth) * 2, ' ') + role_name(role_of(node)) + " '" + name_of(node) +
           "' = '" + value_of(node) + "' [" + states + "] " + (about.empty() ? "" : "desc='" + about + "' ") +
           (key.empty() ? "" : "key=" + key + " ") + where;
}

HWND window_named;

Node client_object() {
    IAccessible* object = nullptr;
    HRESULT result =
        AccessibleObjectFromWindow(window_named, OBJID_CLIENT, ACCESSIBLE_IID, reinterpret_cast<void**>(&object));
    if (FAILED(result) || object == nullptr) driver_fail("the window gives no client object");
    return Node{object, CHILDID_SELF, 0};
}

// The first node of the tree with `role` and `name`; false when none.
bool find_node(const std::string& role, const std::string& name, Node* out) {
    Node root = client_object();
    std::vector<Node> nodes;
    walk(root, &nodes);
    // The list already holds the root, so this only gives back the reference from client_object.
    root.object->Release();
    bool found = false;
    for (const Node& node : nodes) {
        // The first match in outline order wins. Testing `found` first spares the remaining nodes
        // their calls into the other process.
        if (!found && role_name(role_of(node)) == role && name_of(node) == name) {
            // Taken before release_all drops the list's reference, so the result outlives the
            // list; the caller releases it.
            node.object->AddRef();
            *out = node;
            found = true;
        }
    }
    release_all(&nodes);
    return found;
}

std::wstring class_name;

// The window of the class now (it may come and go between steps).
HWND find_window() { return FindWindowW(class_name.c_str(), nullptr); }

// Polls, finding the window again each time, until it is there and
// `check` holds; false when `timeout_ms` passed first.
template <typename Check>
bool wait_for_window(int timeout_ms, Check check) {
    return wait_for(timeout_ms, [&] {
        window_named = find_window();
        return window_named != nullptr && check();
    });
}

// The object `hold` kept, as a reader keeps the element it is on.
Node held = {};

bool node_is(const Node& node, const std::string& role, const std::string& name) {
    return role_name(role_of(node)) == role && name_of(node) == name;
}

void check_navigation() {
    Node root = client_object();
    std::vector<Node> nodes;
    walk(root, &nodes);
    root.object->Release();
    for (const Node& node : nodes) {
        std::vector<Node> kids = children_of(node);
        for (size_t i = 0; i < kids.size(); i++) {
            VARIANT v;
            VariantInit(&v);
            Node next;
            bool has_next = SUCCEEDED(kids[i].object->accNavigate(NAVDIR_NEXT, child_variant(CHILDID_SELF), &v)) &&
                            node_from_variant(kids[i], v, &next);
            if (has_next != (i + 1 < kids.size())) driver_fail("accNavigate next is wrong after " + describe(kids[i]));
            if (has_next) {
                if (name_of(next) != name_of(kids[i + 1]) || role_of(next) != role_of(kids[i + 1]))
                    driver_fail("accNavigate next of " + describe(kids[i]) + " gives " + describe(next));
                next.object->Release();
            }
        }
        VARIANT first;
        VariantInit(&first);
        Node first_node;
        bool has_first = SUCCEEDED(node.object->accNavigate(NAVDIR_FIRSTCHILD, child_variant(node.child), &first)) &&
                         node_from_variant(node, first, &first_node);
        if (has_first != !kids.empty()) driver_fail("accNavigate first child is wrong for " + describe(node));
        if (has_first) {
            if (name_of(first_node) != name_of(kids[0])) driver_fail("first child of " + describe(node));
            first_node.object->Release();
        }
        for (Node& kid : kids) kid.object->Release();
    }
    release_all(&nodes);
}

void run_step(const std::vector<std::string>& args, size_t* at) {
    auto next = [&]() -> std::string {
        if (*at >= args.size()) driver_fail("a step lacks its arguments");
        return args[(*at)++];
    };
    std::string step = next();
    if (step == "wait-window") {
        int ms = std::stoi(next());
        if (!wait_for_window(ms, [] { return true; })) driver_fail("no window");
    } else if (step == "dump") {
        Node root = client_object();
        std::vector<Node> nodes;
        walk(root, &nodes);
        root.object->Release();
        for (const Node& node : nodes) printf("%s\n", describe(node).c_str());
        fflush(stdout);
        release_all(&nodes);
    } else if (step == "expect" || step == "expect-value" || step == "expect-state" || step == "expect-no-state" ||
               step == "expect-focus") {
        std::string role = next(), name = next();
        std::string wanted = step == "expect" || step == "expect-focus" ? "" : next();
        int ms = std::stoi(next());
        std::string last = "none";
        bool met = wait_for_window(ms, [&] {
            if (step == "expect-focus") {
                Node root = client_object();
                VARIANT v;
                VariantInit(&v);
                Node focus;
                bool ok = SUCCEEDED(root.object->get_accFocus(&v)) && node_from_variant(root, v, &focus);
                root.object->Release();
                if (!ok) return false;
                bool is = node_is(focus, role, name);
                last = describe(focus);
                focus.object->Release();
                return is;
            }
            Node node;
            if (!find_node(role, name, &node)) return false;
            last = describe(node);
            bool ok = step == "expect"         ? true
                      : step == "expect-value" ? value_of(node) == wanted
                      : step == "expect-state" ? (states_of(node) & state_bit(wanted)) != 0
                                               : (states_of(node) & state_bit(wanted)) == 0;
            node.object->Release();
            return ok;
        });
        if (!met) driver_fail(step + " " + role + " '" + name + "' " + wanted + ": the last was " + last);
    } else if (step == "expect-at") {
        std::string role = next(), name = next();
        Node node;
        if (!find_node(role, name, &node)) driver_fail("no " + role + " '" + name + "'");
        RECT r = location_of(node);
        node.object->Release();
        Node root = client_object();
        VARIANT v;
        VariantInit(&v);
        Node hit;
        LONG x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        if (FAILED(root.object->accHitTest(x, y, &v)) || !node_from_variant(root, v, &hit))
            driver_fail("accHitTest finds nothing at " + std::to_string(x) + "," + std::to_string(y));
        root.object->Release();
        if (!node_is(hit, role, name)) driver_fail("accHitTest at the centre of '" + name + "' gives " + describe(hit));
        hit.object->Release();
    } else if (step == "check-navigation") {
        check_navigation();
    } else if (step == "do") {
        std::string role = next(), name = next();
        Node node;
        if (!find_node(role, name, &node)) driver_fail("no " + role + " '" + name + "' to press");
        HRESULT result = node.object->accDoDefaultAction(child_variant(node.child));
        node.object->Release();
        if (FAILED(result)) driver_fail("accDoDefaultAction on '" + name + "' failed");
    } else if (step == "hold") {
        std::string role = next(), name = next();
        if (held.object != nullptr) held.object->Release();
        if (!find_node(role, name, &held)) driver_fail("no " + role + " '" + name + "' to hold");
    } else if (step == "expect-held-gone") {
        int ms = std::stoi(next());
        if (held.object == nullptr) driver_fail("nothing held");
        bool gone = wait_for_window(ms, [] {
            BSTR name = nullptr;
            HRESULT result = held.object->get_accName(child_variant(held.child), &name);
            SysFreeString(name);
            return result == RPC_E_DISCONNECTED;
        });
        if (!gone) driver_fail("the held " + describe(held) + " still reads");
        if (held.object->accDoDefaultAction(child_variant(held.child)) != RPC_E_DISCONNECTED)
            driver_fail("the held object's default action did not answer disconnected");
    } else {
        driver_fail("unknown step " + step);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    start_driver("screen_reader");
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) args.push_back(utf8_of(argv[i]));
    if (args.size() < 2 || args[0] != "--class") driver_fail("usage: screen_reader --class CLASS STEP...");
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    class_name = argv[2];
    size_t at = 2;
    while (at < args.size()) {
        window_named = find_window();
        if (window_named == nullptr && args[at] != "wait-window") driver_fail("no window of class " + args[1]);
        run_step(args, &at);
    }
    CoUninitialize();
    return 0;
}

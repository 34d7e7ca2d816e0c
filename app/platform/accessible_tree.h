// What a self-drawn window tells screen readers: a tree of nodes, each with
// a role, a name, a value, states, a rectangle in client pixels and the
// action its default action carries out, rebuilt from the program's state
// whenever a reader asks. Roles and state bits are the numbers of the
// platform's accessibility interface, so the one Win32 server
// (accessible_server_win32.h) passes them on unchanged. Nodes are stored in
// document order; node 0 is the window's client area and every other node
// names its parent, which comes before it. A node's identity is the control
// it stands for, not its place: a tree built again after a change gives the
// same control the same identity, so a reader's object keeps reading it.
#pragma once
#include <cstdint>

enum AccessibleRole : int32_t {
    ROLE_GRIP = 0x04,
    ROLE_ALERT = 0x08,
    ROLE_CLIENT = 0x0A,
    ROLE_DIALOG = 0x12,
    ROLE_LIST = 0x21,
    ROLE_LIST_ITEM = 0x22,
    ROLE_OUTLINE = 0x23,
    ROLE_OUTLINE_ITEM = 0x24,
    ROLE_PAGE_TAB = 0x25,
    ROLE_PROPERTY_PAGE = 0x26,
    ROLE_STATIC_TEXT = 0x29,
    ROLE_EDITABLE_TEXT = 0x2A,
    ROLE_PUSH_BUTTON = 0x2B,
    ROLE_CHECK_BUTTON = 0x2C,
    ROLE_COMBO_BOX = 0x2E,
    ROLE_SPIN_BUTTON = 0x34,
    ROLE_PAGE_TAB_LIST = 0x3C,
};

// State bits.
constexpr uint32_t STATE_UNAVAILABLE = 0x1;
constexpr uint32_t STATE_SELECTED = 0x2;
constexpr uint32_t STATE_FOCUSED = 0x4;
constexpr uint32_t STATE_CHECKED = 0x10;
constexpr uint32_t STATE_READ_ONLY = 0x40;
constexpr uint32_t STATE_EXPANDED = 0x200;
constexpr uint32_t STATE_COLLAPSED = 0x400;
constexpr uint32_t STATE_FOCUSABLE = 0x100000;
constexpr uint32_t STATE_SELECTABLE = 0x200000;
constexpr uint32_t STATE_HAS_POPUP = 0x40000000;

constexpr int32_t ACCESSIBLE_NODE_CAPACITY = 64;
constexpr int32_t ACCESSIBLE_NAME_CAPACITY = 320;   // a page text that names a folder
constexpr int32_t ACCESSIBLE_VALUE_CAPACITY = 264;  // a whole path
constexpr int32_t ACCESSIBLE_SHORTCUT_CAPACITY = 16;
constexpr int32_t ACCESSIBLE_NO_ACTION = -1;
constexpr int32_t ACCESSIBLE_NO_KEY = -1;

struct AccessibleNode {
    int32_t parent;  // index of the parent node; -1 for node 0
    int32_t role;    // AccessibleRole
    uint32_t states;
    int32_t left, top, right, bottom;  // client pixels, right and bottom exclusive
    int32_t action;                    // handed back to the window by the default action; ACCESSIBLE_NO_ACTION for none
    int32_t key;                       // what the node stands for among its siblings; ACCESSIBLE_NO_KEY for none
    int32_t identity;                  // positive, unique in the tree; set by assign_accessible_identities
    // A value that changes by itself (a running clock) is read on demand
    // and never announced.
    int32_t quiet_value;
    char16_t name[ACCESSIBLE_NAME_CAPACITY];
    char16_t value[ACCESSIBLE_VALUE_CAPACITY];
    char16_t default_action[ACCESSIBLE_SHORTCUT_CAPACITY];  // "Press", "Check", "Open"...; empty for none
    char16_t shortcut[ACCESSIBLE_SHORTCUT_CAPACITY];        // "Alt+I", "Ctrl+1"; empty for none
};

struct AccessibleTree {
    int32_t count;
    int32_t focus;  // node with the keyboard focus; 0 (the client) when no control has it
    char16_t description[ACCESSIBLE_NAME_CAPACITY];  // node 0's: what a dialog says; empty for none
    AccessibleNode nodes[ACCESSIBLE_NODE_CAPACITY];
};

// Empties `tree` and makes node 0, the client area of `width` x `height`
// pixels, with `role` and `name` (none counts as empty).
void begin_accessible_tree(AccessibleTree* tree, int32_t role, const char16_t* name, int32_t width, int32_t height);

// Appends a child of node `parent` with `role`, `name`, `states` and the
// rectangle; no value, action or shortcut yet. Returns its index, or -1
// (nothing added) when the tree is full or `parent` is not a node yet; the
// setters below ignore -1, so a full tree is cut short without harm.
int32_t add_accessible_node(AccessibleTree* tree, int32_t parent, int32_t role, const char16_t* name, uint32_t states,
                            int32_t left, int32_t top, int32_t right, int32_t bottom);

// Sets node `index`'s value (cut to capacity), default action with its
// verb, and keyboard shortcut; nothing for -1 or an index past the end.
void set_accessible_value(AccessibleTree* tree, int32_t index, const char16_t* value);
void set_accessible_action(AccessibleTree* tree, int32_t index, int32_t action, const char16_t* verb);
void set_accessible_shortcut(AccessibleTree* tree, int32_t index, const char16_t* shortcut);

// Sets what node `index` stands for when that is not its action (a page
// for its tab, a list for its kind); nothing for -1.
void set_accessible_key(AccessibleTree* tree, int32_t index, int32_t key);

// Sets node 0's description (cut to capacity).
void set_accessible_description(AccessibleTree* tree, const char16_t* description);

// Gives node `index` the keyboard focus (STATE_FOCUSED, tree->focus).
void set_accessible_focus(AccessibleTree* tree, int32_t index);

// Number of children of node `index`.
int32_t accessible_child_count(const AccessibleTree* tree, int32_t index);

// The `k`-th child (1-based, in document order) of node `index`; -1 when
// there is none.
int32_t accessible_child(const AccessibleTree* tree, int32_t index, int32_t k);

// The deepest node under client pixel (x, y) within node `index`: of
// overlapping siblings the later one (drawn over the earlier), then its own
// children; `index` itself when no child holds the point; -1 when `index`
// does not hold it either.
int32_t accessible_node_at(const AccessibleTree* tree, int32_t index, int32_t x, int32_t y);

enum AccessibleDirection : int32_t {
    ACCESSIBLE_NEXT = 0,
    ACCESSIBLE_PREVIOUS = 1,
    ACCESSIBLE_FIRST_CHILD = 2,
    ACCESSIBLE_LAST_CHILD = 3,
    ACCESSIBLE_UP = 4,
    ACCESSIBLE_DOWN = 5,
    ACCESSIBLE_LEFT = 6,
    ACCESSIBLE_RIGHT = 7,
};

// The sibling after or before node `index` in document order, or its first
// or last child; for up, down, left and right the sibling nearest on screen
// whose rectangle lies wholly on that side of the node's (the gap counts
// once, the offset across it twice; a tie goes to the earlier node). -1 when
// there is none.
int32_t accessible_neighbour(const AccessibleTree* tree, int32_t index, int32_t direction);

// Gives every node its identity: from its parent's identity, its role and
// its key (its action when it has no key); a node with neither counts among
// the keyless siblings of its role. Identities are positive, and a rare
// collision is moved on until each is unique in the tree.
void assign_accessible_identities(AccessibleTree* tree);

// The node of `identity` (after assign_accessible_identities); -1 when the
// tree has none.
int32_t accessible_node_of_identity(const AccessibleTree* tree, int32_t identity);

// The event a change from `before` to `after` raises, one of them per call.
enum AccessibleChangeKind : int32_t {
    CHANGE_STRUCTURE = 1,  // nodes came, went or changed role or parent: the whole tree
    CHANGE_FOCUS = 2,
    CHANGE_SELECTION = 3,  // a node became selected
    CHANGE_STATE = 4,
    CHANGE_NAME = 5,
    CHANGE_VALUE = 6,
};

struct AccessibleChange {
    int32_t kind;  // AccessibleChangeKind
    int32_t node;
};

constexpr int32_t ACCESSIBLE_CHANGE_CAPACITY = 16;

// What changed from `before` to `after` (both with identities), into `out`
// (at most `capacity`): a changed structure (or any identity) gives CHANGE_STRUCTURE for node 0 and then the focus;
// otherwise each node's selection, state, name and value changes (values
// marked quiet are left out), then the focus when it moved. Returns how
// many.
int32_t accessible_changes(const AccessibleTree* before, const AccessibleTree* after, AccessibleChange* out,
                           int32_t capacity);

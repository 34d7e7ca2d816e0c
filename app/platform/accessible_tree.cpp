// The accessible tree's record and the queries the Win32 server answers
// from it. Children are found by scanning for their parent: trees are a
// few dozen nodes, rebuilt per question, so nothing is indexed. Identities
// are hashes of a node's path of roles and keys, so they need no table
// that outlives a tree.
#include "platform/accessible_tree.h"

#include "text/wide_text.h"

namespace {

bool is_node(const AccessibleTree* tree, int32_t index) { return index >= 0 && index < tree->count; }

// Half-open on both axes, so a point on an edge shared by two adjoining rectangles belongs to the
// right or lower one, and an empty rectangle holds nothing.
bool holds(const AccessibleNode* node, int32_t x, int32_t y) {
    return node->left <= x && x < node->right && node->top <= y && y < node->bottom;
}

// Rectangles are left out here and in accessible_changes, so a node that only moved or resized
// raises no change.
bool same_shape(const AccessibleNode* a, const AccessibleNode* b) {
    return a->parent == b->parent && a->role == b->role && a->identity == b->identity;
}

// The multiplication makes the order of the mixed values matter; doing it unsigned lets it wrap,
// where signed overflow would be undefined.
uint32_t mix(uint32_t hash, int32_t value) { return (hash ^ static_cast<uint32_t>(value)) * 16777619u; }

// The node's key, or its action standing for it; ACCESSIBLE_NO_KEY for none.
int32_t key_of(const AccessibleNode* node) { return node->key != ACCESSIBLE_NO_KEY ? node->key : node->action; }

// Looks only below `before`: later nodes have not been given their identity yet in the current
// pass.
bool identity_taken(const AccessibleTree* tree, int32_t before, int32_t identity) {
    for (int32_t i = 0; i < before; i++) {
        if (tree->nodes[i].identity == identity) return true;
    }
    return false;
}

// How many earlier siblings of node `index` share its role and lack a key.
int32_t keyless_rank(const AccessibleTree* tree, int32_t index) {
    const AccessibleNode* node = &tree->nodes[index];
    int32_t rank = 0;
    // A parent comes before its children, so siblings start right after it; for node 0 the parent
    // is -1 and the loop is empty.
    for (int32_t i = node->parent + 1; i < index; i++) {
        const AccessibleNode* other = &tree->nodes[i];
        if (other->parent == node->parent && other->role == node->role && key_of(other) == ACCESSIBLE_NO_KEY) rank++;
    }
    return rank;
}

int32_t centre(int32_t low, int32_t high) { return low + (high - low) / 2; }

// How far `to` lies from `from` in `direction` (the gap, plus twice the
// offset across); -1 when it does not lie wholly on that side.
int32_t distance_towards(const AccessibleNode* from, const AccessibleNode* to, int32_t direction) {
    int32_t gap = -1, across = 0;
    if (direction == ACCESSIBLE_UP || direction == ACCESSIBLE_DOWN) {
        gap = direction == ACCESSIBLE_UP ? from->top - to->bottom : to->top - from->bottom;
        across = centre(to->left, to->right) - centre(from->left, from->right);
    } else {
        gap = direction == ACCESSIBLE_LEFT ? from->left - to->right : to->left - from->right;
        across = centre(to->top, to->bottom) - centre(from->top, from->bottom);
    }
    // Touching edges give a gap of 0 and still count; an overlap gives a negative gap and is
    // refused.
    if (gap < 0) return -1;
    // Going down from a node spanning x 0..20 with bottom 20 to one spanning x 10..40 with top 26:
    // the gap is 6, the centres 10 and 25 lie 15 apart, so 6 + 2 * 15 = 36. A node straight below
    // with a gap of 30 scores 30 and wins.
    return gap + 2 * (across < 0 ? -across : across);
}

int32_t nearest_towards(const AccessibleTree* tree, int32_t index, int32_t direction) {
    const AccessibleNode* from = &tree->nodes[index];
    int32_t best = -1, best_distance = 0;
    for (int32_t i = from->parent + 1; i < tree->count; i++) {
        if (i == index || tree->nodes[i].parent != from->parent) continue;
        int32_t distance = distance_towards(from, &tree->nodes[i], direction);
        if (distance >= 0 && (best < 0 || distance < best_distance)) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace

void begin_accessible_tree(AccessibleTree* tree, int32_t role, const char16_t* name, int32_t width, int32_t height) {
    // Emptying the count first lets the call below accept parent -1 and fill slot 0. Old nodes
    // stay in memory past the count, where no query looks.
    tree->count = 0;
    tree->focus = 0;
    tree->description[0] = 0;
    add_accessible_node(tree, -1, role, name, 0, 0, 0, width, height);
}

int32_t add_accessible_node(AccessibleTree* tree, int32_t parent, int32_t role, const char16_t* name, uint32_t states,
                            int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (tree->count >= ACCESSIBLE_NODE_CAPACITY) return -1;
    // Only the first node may lack a valid parent. Requiring an existing one keeps a parent's
    // index below its child's, which the scans from index + 1 and the single pass of
    // assign_accessible_identities rely on.
    if (tree->count > 0 && !is_node(tree, parent)) return -1;
    int32_t index = tree->count++;
    AccessibleNode* node = &tree->nodes[index];
    *node = AccessibleNode{};
    node->parent = index == 0 ? -1 : parent;
    node->role = role;
    node->states = states;
    node->left = left;
    node->top = top;
    node->right = right;
    node->bottom = bottom;
    node->action = ACCESSIBLE_NO_ACTION;
    node->key = ACCESSIBLE_NO_KEY;
    text_copy(node->name, ACCESSIBLE_NAME_CAPACITY, name != nullptr ? name : u"");
    return index;
}

void set_accessible_value(AccessibleTree* tree, int32_t index, const char16_t* value) {
    if (!is_node(tree, index)) return;
    text_copy(tree->nodes[index].value, ACCESSIBLE_VALUE_CAPACITY, value != nullptr ? value : u"");
}

void set_accessible_action(AccessibleTree* tree, int32_t index, int32_t action, const char16_t* verb) {
    if (!is_node(tree, index)) return;
    // With no key set, the action also feeds the node's identity, so it has to be in place before
    // assign_accessible_identities runs.
    tree->nodes[index].action = action;
    text_copy(tree->nodes[index].default_action, ACCESSIBLE_SHORTCUT_CAPACITY, verb != nullptr ? verb : u"");
}

void set_accessible_shortcut(AccessibleTree* tree, int32_t index, const char16_t* shortcut) {
    if (!is_node(tree, index)) return;
    text_copy(tree->nodes[index].shortcut, ACCESSIBLE_SHORTCUT_CAPACITY, shortcut != nullptr ? shortcut : u"");
}

void set_accessible_key(AccessibleTree* tree, int32_t index, int32_t key) {
    if (is_node(tree, index)) tree->nodes[index].key = key;
}

void set_accessible_description(AccessibleTree* tree, const char16_t* description) {
    text_copy(tree->description, ACCESSIBLE_NAME_CAPACITY, description != nullptr ? description : u"");
}

void set_accessible_focus(AccessibleTree* tree, int32_t index) {
    if (!is_node(tree, index)) return;
    tree->focus = index;
    tree->nodes[index].states |= STATE_FOCUSED;
}

int32_t accessible_child_count(const AccessibleTree* tree, int32_t index) {
    int32_t count = 0;
    for (int32_t i = index + 1; i < tree->count; i++) {
        if (tree->nodes[i].parent == index) count++;
    }
    return count;
}

int32_t accessible_child(const AccessibleTree* tree, int32_t index, int32_t k) {
    if (!is_node(tree, index) || k < 1) return -1;
    for (int32_t i = index + 1; i < tree->count; i++) {
        // The && skips the decrement for other nodes, so k counts down on children of `index`
        // alone.
        if (tree->nodes[i].parent == index && --k == 0) return i;
    }
    return -1;
}

int32_t accessible_node_at(const AccessibleTree* tree, int32_t index, int32_t x, int32_t y) {
    if (!is_node(tree, index) || !holds(&tree->nodes[index], x, y)) return -1;
    // Backwards, so the first hit is the topmost sibling. The search then goes into that child
    // alone: earlier siblings beneath it are not tried, and a child's part outside its parent's
    // rectangle is not reached through the parent.
    for (int32_t i = tree->count - 1; i > index; i--) {
        if (tree->nodes[i].parent == index && holds(&tree->nodes[i], x, y)) return accessible_node_at(tree, i, x, y);
    }
    return index;
}

int32_t accessible_neighbour(const AccessibleTree* tree, int32_t index, int32_t direction) {
    if (!is_node(tree, index)) return -1;
    if (direction == ACCESSIBLE_FIRST_CHILD) return accessible_child(tree, index, 1);
    // A leaf has a count of 0, which accessible_child refuses as k < 1, so the answer is -1.
    if (direction == ACCESSIBLE_LAST_CHILD) return accessible_child(tree, index, accessible_child_count(tree, index));
    int32_t parent = tree->nodes[index].parent;
    if (parent < 0) return -1;
    if (direction >= ACCESSIBLE_UP && direction <= ACCESSIBLE_RIGHT) return nearest_towards(tree, index, direction);
    if (direction == ACCESSIBLE_NEXT) {
        for (int32_t i = index + 1; i < tree->count; i++) {
            if (tree->nodes[i].parent == parent) return i;
        }
    } else if (direction == ACCESSIBLE_PREVIOUS) {
        for (int32_t i = index - 1; i > parent; i--) {
            if (tree->nodes[i].parent == parent) return i;
        }
    }
    return -1;
}

void assign_accessible_identities(AccessibleTree* tree) {
    for (int32_t i = 0; i < tree->count; i++) {
        AccessibleNode* node = &tree->nodes[i];
        // The parent's identity is already final because the pass runs in index order; through it
        // the hash covers the whole path up to node 0.
        uint32_t hash = mix(2166136261u, node->parent < 0 ? 0 : tree->nodes[node->parent].identity);
        hash = mix(hash, node->role);
        // A node with neither key nor action yields ACCESSIBLE_NO_KEY here only because
        // ACCESSIBLE_NO_ACTION has the same value, -1; the two constants must stay equal.
        int32_t key = key_of(node);
        // The 1 and 2 keep the cases apart: key 3 and rank 3 would otherwise mix the same numbers.
        // A rank shifts when an earlier keyless sibling of the role comes or goes, and the
        // identity with it.
        hash = key != ACCESSIBLE_NO_KEY ? mix(mix(hash, 1), key) : mix(mix(hash, 2), keyless_rank(tree, i));
        // Dropping the top bit keeps the cast from going negative. The loop below then steps past
        // 0 and past identities already given, wrapping from 0x7fffffff to 0.
        int32_t identity = static_cast<int32_t>(hash & 0x7fffffffu);
        while (identity == 0 || identity_taken(tree, i, identity)) identity = (identity + 1) & 0x7fffffff;
        node->identity = identity;
    }
}

int32_t accessible_node_of_identity(const AccessibleTree* tree, int32_t identity) {
    for (int32_t i = 0; i < tree->count; i++) {
        if (tree->nodes[i].identity == identity) return i;
    }
    return -1;
}

int32_t accessible_changes(const AccessibleTree* before, const AccessibleTree* after, AccessibleChange* out,
                           int32_t capacity) {
    int32_t count = 0;
    auto add = [&](int32_t kind, int32_t node) {
        if (count < capacity) out[count++] = AccessibleChange{kind, node};
    };
    bool same = before->count == after->count;
    // `same` starts as the count test and is checked before each pair, so trees of different sizes
    // are not compared node by node.
    for (int32_t i = 0; same && i < after->count; i++) same = same_shape(&before->nodes[i], &after->nodes[i]);
    if (!same) {
        add(CHANGE_STRUCTURE, 0);
        // Added even when the index is unchanged, as the same index may now stand for another
        // control.
        add(CHANGE_FOCUS, after->focus);
        return count;
    }
    for (int32_t i = 0; i < after->count; i++) {
        const AccessibleNode* was = &before->nodes[i];
        const AccessibleNode* now = &after->nodes[i];
        // The focus moving is announced once, below, not as a state change.
        uint32_t was_states = was->states & ~STATE_FOCUSED;
        uint32_t now_states = now->states & ~STATE_FOCUSED;
        // Gaining the selection hides the node's other state changes: becoming selected and
        // checked together gives CHANGE_SELECTION alone, while losing the selection gives
        // CHANGE_STATE.
        if ((now_states & STATE_SELECTED) != 0 && (was_states & STATE_SELECTED) == 0) {
            add(CHANGE_SELECTION, i);
        } else if (now_states != was_states) {
            add(CHANGE_STATE, i);
        }
        if (!texts_equal(was->name, now->name)) add(CHANGE_NAME, i);
        if (!now->quiet_value && !texts_equal(was->value, now->value)) add(CHANGE_VALUE, i);
    }
    // Plain indices can be compared because the shapes matched above.
    if (before->focus != after->focus) add(CHANGE_FOCUS, after->focus);
    return count;
}

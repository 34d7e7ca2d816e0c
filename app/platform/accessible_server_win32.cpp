// IAccessible over an AccessibleTree. Every object is one node of one
// window, named by the node's identity; each call describes the window anew
// and finds the node again by it, so an object keeps reading its control
// after the tree changed, and one whose control is gone answers
// RPC_E_DISCONNECTED instead of reading a stranger. One live object per
// node: a request for a node that a reader already holds hands out that
// object again. All calls arrive on the window's thread (the COM apartment
// of the UI thread).
#include "platform/accessible_server_win32.h"

#include <ole2.h>
#include <oleacc.h>

#include <climits>
#include <cstdlib>
#include <new>

#include "platform/system_calls_win32.h"
#include "platform/win32_text.h"

namespace {

// Defined here: with static MinGW builds the import libraries' copies of
// these identifiers can resolve to garbage.
const IID ACCESSIBLE_IID = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const IID DISPATCH_IID = {0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID UNKNOWN_IID = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr int32_t SLOT_COUNT = 4;  // the app's window and popup, the setup window

// The trees are taken from the heap when a window is attached: they are
// large, and a program that never shows a window needs none.
struct Slot {
    HWND window;
    const AccessibleSource* source;
    AccessibleTree* announced;  // the tree as the last events left it
};

Slot slots[SLOT_COUNT];
// The tree of the call being answered; one for all windows, since calls
// come one at a time on the UI thread.
AccessibleTree* scratch_tree = nullptr;

typedef LRESULT(WINAPI* LresultFromObjectFn)(REFIID, WPARAM, LPUNKNOWN);
typedef HRESULT(WINAPI* CreateStdAccessibleObjectFn)(HWND, LONG, REFIID, void**);

struct Oleacc {
    bool tried;
    LresultFromObjectFn lresult_from_object;
    CreateStdAccessibleObjectFn create_std_accessible_object;
};

Oleacc oleacc = {false, nullptr, nullptr};

// Loaded once and kept: objects handed out live as long as readers hold them.
const Oleacc* load_oleacc() {
    if (!oleacc.tried) {
        oleacc.tried = true;
        oleacc.lresult_from_object =
            reinterpret_cast<LresultFromObjectFn>(system_function(L"oleacc.dll", "LresultFromObject"));
        oleacc.create_std_accessible_object =
            reinterpret_cast<CreateStdAccessibleObjectFn>(system_function(L"oleacc.dll", "CreateStdAccessibleObject"));
    }
    return &oleacc;
}

Slot* slot_of(HWND window) {
    for (Slot& slot : slots) {
        if (slot.window == window && window != nullptr) return &slot;
    }
    return nullptr;
}

BSTR bstr_or_null(const char16_t* text) { return text[0] != 0 ? SysAllocString(as_wchar(text)) : nullptr; }

HRESULT text_result(const char16_t* text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = bstr_or_null(text);
    return *out != nullptr ? S_OK : S_FALSE;
}

class AccessibleElement;
// Every object handed out and not yet released, of every window.
AccessibleElement* live_elements = nullptr;

class AccessibleElement : public IAccessible {
public:
    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(riid, UNKNOWN_IID) || IsEqualIID(riid, DISPATCH_IID) || IsEqualIID(riid, ACCESSIBLE_IID)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&refs_);
        if (left == 0) {
            unlink();
            this->~AccessibleElement();
            HeapFree(GetProcessHeap(), 0, this);
        }
        return static_cast<ULONG>(left);
    }

    // The object of node `identity` of `window`, with a reference for the
    // caller: the live one when there is one, else a new one from the
    // process heap; none when out of memory. The C++ allocator is left out
    // on purpose: it would bring the runtime's exception machinery into
    // both programs.
    static AccessibleElement* make(HWND window, int32_t identity) {
        for (AccessibleElement* e = live_elements; e != nullptr; e = e->next_) {
            if (e->window_ == window && e->identity_ == identity) {
                e->AddRef();
                return e;
            }
        }
        void* memory = HeapAlloc(GetProcessHeap(), 0, sizeof(AccessibleElement));
        if (memory == nullptr) return nullptr;
        AccessibleElement* made = new (memory) AccessibleElement(window, identity);
        made->next_ = live_elements;
        live_elements = made;
        return made;
    }

    // Every object of `window` answers as gone from now on, and a window
    // that later takes the same handle gets objects of its own.
    static void disconnect_all(HWND window) {
        for (AccessibleElement* e = live_elements; e != nullptr; e = e->next_) {
            if (e->window_ == window) e->window_ = nullptr;
        }
    }

    // IDispatch: no type information; readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        const AccessibleTree* tree = describe();
        if (tree == nullptr) return RPC_E_DISCONNECTED;
        if (node_ == 0) {
            // The client's parent is the window's frame, which the system serves.
            const Oleacc* ole = load_oleacc();
            if (ole->create_std_accessible_object == nullptr) return S_FALSE;
            return ole->create_std_accessible_object(window_, OBJID_WINDOW, DISPATCH_IID,
                                                     reinterpret_cast<void**>(out));
        }
        *out = element(tree, tree->nodes[node_].parent);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
        if (out == nullptr) return E_POINTER;
        const AccessibleTree* tree = describe();
        if (tree == nullptr) return RPC_E_DISCONNECTED;
        *out = accessible_child_count(tree, node_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        int32_t node = -1;
        HRESULT result = resolve(child, &node);
        if (result != S_OK) return result;
        if (node == node_) return E_INVALIDARG;
        *out = element(scratch_tree, node);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return text_of(child, &AccessibleNode::name, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return text_of(child, &AccessibleNode::value, out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        if (out != nullptr) *out = nullptr;
        int32_t node = -1;
        HRESULT result = resolve(child, &node);
        if (result != S_OK) return result;
        return text_result(node == 0 ? scratch_tree->description : u"", out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        return number_of(
            child, [](const AccessibleNode* node) { return static_cast<LONG>(node->role); }, out);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        return number_of(
            child, [](const AccessibleNode* node) { return static_cast<LONG>(node->states); }, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override {
        if (out != nullptr) *out = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file != nullptr) *file = nullptr;
        if (topic != nullptr) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return text_of(child, &AccessibleNode::shortcut, out);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        out->vt = VT_EMPTY;
        const AccessibleTree* tree = describe();
        if (tree == nullptr) return RPC_E_DISCONNECTED;
        if (GetForegroundWindow() != window_ && GetFocus() != window_) return S_FALSE;
        return put_node(tree, tree->focus, out);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        out->vt = VT_EMPTY;
        const AccessibleTree* tree = describe();
        if (tree == nullptr) return RPC_E_DISCONNECTED;
        for (int32_t k = 1;; k++) {
            int32_t child = accessible_child(tree, node_, k);
            if (child < 0) return S_FALSE;
            if ((tree->nodes[child].states & STATE_SELECTED) != 0) return put_node(tree, child, out);
        }
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return text_of(child, &AccessibleNode::default_action, out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        const AccessibleNode* node = nullptr;
        HRESULT result = node_of(child, &node);
        if (result != S_OK) return result;
        // One item at a time: adding to, taking from or extending a selection
        // has no meaning here.
        if (flags == 0 || (flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0) return E_INVALIDARG;
        const AccessibleSource* source = slot_of(window_)->source;
        bool may = node->action != ACCESSIBLE_NO_ACTION && source->select != nullptr;
        if ((flags & SELFLAG_TAKESELECTION) != 0) may = may && (node->states & STATE_SELECTABLE) != 0;
        if ((flags & SELFLAG_TAKEFOCUS) != 0) may = may && (node->states & STATE_FOCUSABLE) != 0;
        if (!may || (node->states & STATE_UNAVAILABLE) != 0) return DISP_E_MEMBERNOTFOUND;
        source->select(source->context, node->action, static_cast<int32_t>(flags));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        const AccessibleNode* node = nullptr;
        HRESULT result = node_of(child, &node);
        if (result != S_OK) return result;
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        POINT origin = {node->left, node->top};
        ClientToScreen(window_, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = node->right - node->left;
        *height = node->bottom - node->top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        out->vt = VT_EMPTY;
        int32_t from = -1;
        HRESULT result = resolve(start, &from);
        if (result != S_OK) return result;
        if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD) return E_INVALIDARG;
        // In the order of the NAVDIR_ numbers, NAVDIR_UP first.
        static const int32_t WAYS[] = {ACCESSIBLE_UP,          ACCESSIBLE_DOWN,      ACCESSIBLE_LEFT,
                                       ACCESSIBLE_RIGHT,       ACCESSIBLE_NEXT,      ACCESSIBLE_PREVIOUS,
                                       ACCESSIBLE_FIRST_CHILD, ACCESSIBLE_LAST_CHILD};
        static_assert(NAVDIR_LASTCHILD - NAVDIR_UP + 1 == sizeof WAYS / sizeof WAYS[0], "one way per direction");
        int32_t way = WAYS[direction - NAVDIR_UP];
        const AccessibleTree* tree = scratch_tree;
        int32_t found = accessible_neighbour(tree, from, way);
        if (found < 0) return S_FALSE;
        return put_node(tree, found, out);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        out->vt = VT_EMPTY;
        const AccessibleTree* tree = describe();
        if (tree == nullptr) return RPC_E_DISCONNECTED;
        POINT point = {x, y};
        ScreenToClient(window_, &point);
        int32_t found = accessible_node_at(tree, node_, point.x, point.y);
        if (found < 0) return S_FALSE;
        return put_node(tree, found, out);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const AccessibleNode* node = nullptr;
        HRESULT result = node_of(child, &node);
        if (result != S_OK) return result;
        if (node->action == ACCESSIBLE_NO_ACTION) return DISP_E_MEMBERNOTFOUND;
        const AccessibleSource* source = slot_of(window_)->source;
        source->act(source->context, node->action);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    AccessibleElement(HWND window, int32_t identity)
        : refs_(1), window_(window), identity_(identity), node_(-1), next_(nullptr) {}
    ~AccessibleElement() = default;

    void unlink() {
        for (AccessibleElement** at = &live_elements; *at != nullptr; at = &(*at)->next_) {
            if (*at == this) {
                *at = next_;
                return;
            }
        }
    }

    // The window's tree as it is now, with node_ this object's node in it;
    // none when the window is gone or its tree no longer has the node.
    const AccessibleTree* describe() {
        Slot* slot = slot_of(window_);
        if (slot == nullptr || !IsWindow(window_)) return nullptr;
        slot->source->describe(slot->source->context, scratch_tree);
        assign_accessible_identities(scratch_tree);
        node_ = accessible_node_of_identity(scratch_tree, identity_);
        return node_ >= 0 ? scratch_tree : nullptr;
    }

    // The node a VARIANT child id names, relative to this object.
    HRESULT resolve(VARIANT child, int32_t* out) {
        const AccessibleTree* tree = describe();
        if (tree == nullptr) return RPC_E_DISCONNECTED;
        if (child.vt != VT_I4) return E_INVALIDARG;
        LONG id = child.lVal;
        // The lowest id has no positive counterpart: it names no identity.
        if (id == LONG_MIN) return E_INVALIDARG;
        int32_t node = id == CHILDID_SELF ? node_
                       : id > 0           ? accessible_child(tree, node_, id)
                                          : accessible_node_of_identity(tree, static_cast<int32_t>(-id));
        if (node < 0 || node >= tree->count) return E_INVALIDARG;
        *out = node;
        return S_OK;
    }

    HRESULT node_of(VARIANT child, const AccessibleNode** out) {
        int32_t node = -1;
        HRESULT result = resolve(child, &node);
        if (result != S_OK) return result;
        *out = &scratch_tree->nodes[node];
        return S_OK;
    }

    // One of the node's texts, as a BSTR (S_FALSE and none when empty).
    template <size_t N>
    HRESULT text_of(VARIANT child, char16_t (AccessibleNode::*field)[N], BSTR* out) {
        const AccessibleNode* node = nullptr;
        HRESULT result = node_of(child, &node);
        if (result != S_OK) return result;
        return text_result(node->*field, out);
    }

    // A number of the node, as VT_I4.
    template <typename Read>
    HRESULT number_of(VARIANT child, Read read, VARIANT* out) {
        const AccessibleNode* node = nullptr;
        HRESULT result = node_of(child, &node);
        if (result != S_OK) return result;
        if (out == nullptr) return E_POINTER;
        out->vt = VT_I4;
        out->lVal = read(node);
        return S_OK;
    }

    // The object of `node` of `tree`; out of memory gives none, and callers
    // answer E_OUTOFMEMORY.
    IDispatch* element(const AccessibleTree* tree, int32_t node) const {
        return make(window_, tree->nodes[node].identity);
    }

    // This object itself as CHILDID_SELF, any other node as its own object.
    HRESULT put_node(const AccessibleTree* tree, int32_t node, VARIANT* out) const {
        if (node < 0 || node >= tree->count) return S_FALSE;
        if (node == node_) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
        } else {
            out->pdispVal = element(tree, node);
            if (out->pdispVal == nullptr) return E_OUTOFMEMORY;
            out->vt = VT_DISPATCH;
        }
        return S_OK;
    }

    LONG refs_;
    HWND window_;
    int32_t identity_;
    int32_t node_;  // where identity_ stands in the tree of the current call
    AccessibleElement* next_;
};

LONG child_id_of(const AccessibleTree* tree, int32_t node) {
    return node == 0 ? CHILDID_SELF : -static_cast<LONG>(tree->nodes[node].identity);
}

DWORD event_of(int32_t kind) {
    switch (kind) {
    case CHANGE_STRUCTURE: return EVENT_OBJECT_REORDER;
    case CHANGE_FOCUS: return EVENT_OBJECT_FOCUS;
    case CHANGE_SELECTION: return EVENT_OBJECT_SELECTION;
    case CHANGE_STATE: return EVENT_OBJECT_STATECHANGE;
    case CHANGE_NAME: return EVENT_OBJECT_NAMECHANGE;
    default: return EVENT_OBJECT_VALUECHANGE;
    }
}

}  // namespace

bool attach_accessible_source(HWND window, const AccessibleSource* source) {
    Slot* slot = slot_of(window);
    for (Slot& free_slot : slots) {
        if (slot == nullptr && free_slot.window == nullptr) slot = &free_slot;
    }
    if (slot == nullptr) return false;
    if (scratch_tree == nullptr) scratch_tree = static_cast<AccessibleTree*>(calloc(1, sizeof(AccessibleTree)));
    if (slot->announced == nullptr) slot->announced = static_cast<AccessibleTree*>(calloc(1, sizeof(AccessibleTree)));
    if (scratch_tree == nullptr || slot->announced == nullptr) return false;
    slot->window = window;
    slot->source = source;
    source->describe(source->context, slot->announced);
    assign_accessible_identities(slot->announced);
    return true;
}

void detach_accessible_source(HWND window) {
    Slot* slot = slot_of(window);
    if (slot == nullptr) return;
    AccessibleElement::disconnect_all(window);
    free(slot->announced);
    *slot = Slot{nullptr, nullptr, nullptr};
}

LRESULT answer_get_object(HWND window, WPARAM wparam, LPARAM lparam) {
    // Wine can hand lParam over zero-extended: only its low 32 bits count.
    Slot* slot = slot_of(window);
    const Oleacc* ole = load_oleacc();
    if (slot == nullptr || static_cast<LONG>(lparam) != OBJID_CLIENT || ole->lresult_from_object == nullptr)
        return DefWindowProcW(window, WM_GETOBJECT, wparam, lparam);
    AccessibleElement* client = AccessibleElement::make(window, slot->announced->nodes[0].identity);
    if (client == nullptr) return DefWindowProcW(window, WM_GETOBJECT, wparam, lparam);
    LRESULT result = ole->lresult_from_object(ACCESSIBLE_IID, wparam, static_cast<IAccessible*>(client));
    client->Release();
    return result;
}

void announce_accessible_changes(HWND window) {
    Slot* slot = slot_of(window);
    if (slot == nullptr) return;
    slot->source->describe(slot->source->context, scratch_tree);
    assign_accessible_identities(scratch_tree);
    AccessibleChange changes[ACCESSIBLE_CHANGE_CAPACITY];
    int32_t count = accessible_changes(slot->announced, scratch_tree, changes, ACCESSIBLE_CHANGE_CAPACITY);
    *slot->announced = *scratch_tree;
    bool has_focus = GetFocus() == window;
    for (int32_t i = 0; i < count; i++) {
        // A window without the keyboard focus announces no focus of its own.
        if (changes[i].kind == CHANGE_FOCUS && !has_focus) continue;
        NotifyWinEvent(event_of(changes[i].kind), window, OBJID_CLIENT, child_id_of(slot->announced, changes[i].node));
    }
}

void announce_accessible_alert(HWND window) { NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF); }

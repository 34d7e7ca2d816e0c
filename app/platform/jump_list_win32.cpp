// The shell's own destination list for jump_list.h. The GUIDs are spelled
// out, as the taskbar's are, so that no GUID library has to define them.
#include "platform/win32_api.h"
#include "platform/win32_text.h"

#include <objectarray.h>
#include <shobjidl.h>

#include "platform/jump_list.h"
#include "platform/link_property_win32.h"

namespace {

// Each class ID is passed to create() with the interface ID below it. OBJECT_ARRAY_INTERFACE has
// no class here: the collection and BeginList are asked for it.
const CLSID DESTINATION_LIST_CLASS = {0x77F10CF0, 0x3DB5, 0x4966, {0xB5, 0x20, 0xB7, 0xC5, 0x4F, 0xD3, 0x5E, 0xD6}};
const IID DESTINATION_LIST_INTERFACE = {0x6332DEBF, 0x87B5, 0x4670, {0x90, 0xC0, 0x5E, 0x57, 0xB4, 0x08, 0xA4, 0x9E}};
const CLSID OBJECT_COLLECTION_CLASS = {0x2D3468C1, 0x36A7, 0x43B6, {0xAC, 0x24, 0xD3, 0xF0, 0x2F, 0xD9, 0x60, 0x7A}};
const IID OBJECT_COLLECTION_INTERFACE = {0x5632B1A4, 0xE38A, 0x400A, {0x92, 0x8A, 0xD4, 0xCD, 0x63, 0x23, 0x02, 0x95}};
const IID OBJECT_ARRAY_INTERFACE = {0x92CA9DCD, 0x5622, 0x4BBA, {0xA8, 0x05, 0x5E, 0x9F, 0x54, 0x1B, 0xD8, 0xC9}};
const CLSID SHELL_LINK_CLASS = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID SHELL_LINK_INTERFACE = {0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Clears the caller's pointer after the release, so releasing none, or the same pointer twice,
// does nothing. The cleanup below relies on this and releases unconditionally.
template <typename T>
void release(T** object) {
    if (*object != nullptr) (*object)->Release();
    *object = nullptr;
}

// T must be the interface that `interface_id` names, because the pointer is filled in through an
// untyped void**. The caller owns the one reference returned. COM must already be initialized on
// the calling thread, otherwise creation fails and none is returned.
template <typename T>
T* create(const CLSID& object_class, const IID& interface_id) {
    T* object = nullptr;
    if (FAILED(CoCreateInstance(object_class, nullptr, CLSCTX_INPROC_SERVER, interface_id,
                                reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// The task's shell link, or none when any of its calls failed.
IShellLinkW* make_task_link(const wchar_t* exe_path, const JumpLink* link) {
    IShellLinkW* shell_link = create<IShellLinkW>(SHELL_LINK_CLASS, SHELL_LINK_INTERFACE);
    if (shell_link == nullptr) return nullptr;
    // The chain stops at the first call that fails. Icon index 0 is the first icon in the program.
    bool made = SUCCEEDED(shell_link->SetPath(exe_path)) &&
                SUCCEEDED(shell_link->SetArguments(as_wchar(link->arguments))) &&
                SUCCEEDED(shell_link->SetIconLocation(exe_path, 0)) &&
                set_link_text_property(shell_link, LINK_TITLE_KEY, link->title);
    // release() also sets shell_link to nullptr, so the return below hands out none after a
    // failure.
    if (!made) release(&shell_link);
    return shell_link;
}

// The tasks' links as the array the list takes, or none when one failed.
IObjectArray* make_task_array(const wchar_t* exe_path, const JumpLink* links, int32_t count) {
    IObjectCollection* collection = create<IObjectCollection>(OBJECT_COLLECTION_CLASS, OBJECT_COLLECTION_INTERFACE);
    if (collection == nullptr) return nullptr;
    bool made = true;
    // Stops at the first link that fails, so a partial set of tasks is never returned. With a
    // count of 0 the array is simply empty.
    for (int32_t i = 0; i < count && made; i++) {
        IShellLinkW* link = make_task_link(exe_path, &links[i]);
        // The collection takes its own reference, so the release below gives up only this
        // function's.
        made = link != nullptr && SUCCEEDED(collection->AddObject(link));
        release(&link);
    }
    IObjectArray* array = nullptr;
    // The query adds a reference of its own, which keeps the object alive once the collection
    // pointer is released.
    if (made && FAILED(collection->QueryInterface(OBJECT_ARRAY_INTERFACE, reinterpret_cast<void**>(&array))))
        array = nullptr;
    release(&collection);
    return array;
}

// The ID has to be set before BeginList, so it is done on opening. When it is refused the list is
// released and none is returned.
ICustomDestinationList* open_list(const char16_t* app_id) {
    ICustomDestinationList* list = create<ICustomDestinationList>(DESTINATION_LIST_CLASS, DESTINATION_LIST_INTERFACE);
    if (list != nullptr && FAILED(list->SetAppID(as_wchar(app_id)))) release(&list);
    return list;
}

}  // namespace

// The tasks are built in full before BeginList, so a link that cannot be made fails the call
// without a list ever being begun.
bool platform_write_jump_list(const char16_t* app_id, const char16_t* exe_path, const JumpLink* links, int32_t count) {
    ICustomDestinationList* list = open_list(app_id);
    if (list == nullptr) return false;
    IObjectArray* tasks = make_task_array(as_wchar(exe_path), links, count);
    UINT slots = 0;
    IObjectArray* removed = nullptr;  // what the user took off the list; tasks are never among it
    bool begun = tasks != nullptr &&
                 SUCCEEDED(list->BeginList(&slots, OBJECT_ARRAY_INTERFACE, reinterpret_cast<void**>(&removed)));
    // Nothing replaces the shell's list until CommitList succeeds.
    bool written = begun && SUCCEEDED(list->AddUserTasks(tasks)) && SUCCEEDED(list->CommitList());
    // Only a list that was begun has anything to abort.
    if (begun && !written) list->AbortList();
    release(&removed);
    release(&tasks);
    release(&list);
    return written;
}

// DeleteList takes the ID itself, so open_list and its SetAppID are not needed.
bool platform_delete_jump_list(const char16_t* app_id) {
    ICustomDestinationList* list = create<ICustomDestinationList>(DESTINATION_LIST_CLASS, DESTINATION_LIST_INTERFACE);
    if (list == nullptr) return false;
    bool deleted = SUCCEEDED(list->DeleteList(as_wchar(app_id)));
    release(&list);
    return deleted;
}

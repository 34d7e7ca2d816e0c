// The install steps and what they write besides the app's file: the
// uninstaller copy, the shortcuts, the startup entry (data/startup_entry.h,
// as the app writes it) and the uninstall entry, all for the current user
// only. The app is the program's own RCDATA 1 resource, unpacked and checked
// before anything is written. Only a damaged app, a missing folder or
// executable fails an install; shortcut and registry failures are absorbed.
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdlib>

#include "data/startup_entry.h"
#include "platform/link_property_win32.h"
#include "setup/payload.h"
#include "setup/setup_command_line.h"
#include "setup/setup_operations.h"
#include "setup/setup_win32.h"
#include "shared/program_names.h"
#include "shared/version.h"
#include "text/device_path.h"
#include "text/text_format.h"
#include "text/wide_text.h"

namespace {

constexpr char16_t SHORTCUT_NAME[] = u"Quorimo.lnk";
constexpr char16_t SHORTCUT_DESCRIPTION[] = u"Quorimo timer";
constexpr char16_t PUBLISHER[] = u"Quorimo";
constexpr int32_t UNINSTALL_COMMAND_CAPACITY = 300;
constexpr int32_t INSTALL_DATE_CAPACITY = 9;

struct Payload {
    uint8_t* data;  // the app's bytes, freed with free(); null when there are none
    uint32_t size;
};

// The app, unpacked from the program's resource RCDATA 1 and checked
// (setup/payload.h); none when the resource is missing or damaged.
Payload unpacked_payload() {
    Payload payload = {nullptr, 0};
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = resource != nullptr ? LoadResource(nullptr, resource) : nullptr;
    const uint8_t* packed = loaded != nullptr ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (packed == nullptr) return payload;
    uint32_t packed_size = SizeofResource(nullptr, resource);
    uint32_t size = payload_app_length(packed, packed_size);
    uint8_t* data = size > 0 ? static_cast<uint8_t*>(malloc(size)) : nullptr;
    if (data != nullptr && unpack_payload(data, size, packed, packed_size)) return Payload{data, size};
    free(data);
    return payload;
}

// The install folder with its missing parents; true when it is a folder
// afterwards (a file of that name fails here rather than in the app's write).
bool make_install_folder(const char16_t* folder) {
    int result = SHCreateDirectoryExW(nullptr, as_wchar(folder), nullptr);
    if (result != ERROR_SUCCESS && result != ERROR_ALREADY_EXISTS) return false;
    DWORD attributes = GetFileAttributesW(as_wchar(folder));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool set_string_value(HKEY key, const char16_t* name, const char16_t* text) {
    DWORD bytes = static_cast<DWORD>(2 * text_length(text) + 2);  // the terminator is stored too
    return RegSetValueExW(key, as_wchar(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) == ERROR_SUCCESS;
}

bool set_number_value(HKEY key, const char16_t* name, DWORD number) {
    return RegSetValueExW(key, as_wchar(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number)) ==
           ERROR_SUCCESS;
}

// The values of the uninstall entry, in their fixed order: the ten that
// Apps & Features and the uninstall tools read first, then the install date
// (local, yyyymmdd) and the version's parts as numbers.
void write_uninstall_entry(const SetupState* setup, uint32_t payload_size) {
    char16_t command[UNINSTALL_COMMAND_CAPACITY];
    char16_t quiet_command[UNINSTALL_COMMAND_CAPACITY];
    char16_t install_date[INSTALL_DATE_CAPACITY];
    SYSTEMTIME today;
    GetLocalTime(&today);
    if (format_text(command, UNINSTALL_COMMAND_CAPACITY, u"\"%ls\" --uninstall", setup->uninstaller_path) < 0 ||
        format_text(quiet_command, UNINSTALL_COMMAND_CAPACITY, u"\"%ls\" --uninstall /S", setup->uninstaller_path) <
            0 ||
        format_text(install_date, INSTALL_DATE_CAPACITY, u"%04d%02d%02d", static_cast<int32_t>(today.wYear),
                    static_cast<int32_t>(today.wMonth), static_cast<int32_t>(today.wDay)) < 0) {
        return;
    }
    WIN32_FILE_ATTRIBUTE_DATA own = {};
    uint32_t own_size = 0;
    if (GetFileAttributesExW(as_wchar(setup->own_path), GetFileExInfoStandard, &own)) own_size = own.nFileSizeLow;
    uint32_t kilobytes = (payload_size + own_size) >> 10;

    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, as_wchar(UNINSTALL_ENTRY_KEY), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    set_string_value(key, u"DisplayName", u"Quorimo");
    set_string_value(key, u"DisplayVersion", VERSION_TEXT);
    set_string_value(key, u"Publisher", PUBLISHER);
    set_string_value(key, u"DisplayIcon", setup->app_path);
    set_string_value(key, INSTALL_LOCATION_VALUE, setup->install_dir);
    set_string_value(key, u"UninstallString", command);
    set_string_value(key, u"QuietUninstallString", quiet_command);
    set_number_value(key, u"EstimatedSize", kilobytes);
    set_number_value(key, u"NoModify", 1);
    set_number_value(key, u"NoRepair", 1);
    set_string_value(key, u"InstallDate", install_date);
    set_number_value(key, u"VersionMajor", QUORIMO_VERSION_MAJOR);
    set_number_value(key, u"VersionMinor", QUORIMO_VERSION_MINOR);
    RegCloseKey(key);
}

void fail_install(SetupState* setup, const char16_t* body) {
    setup->page = PAGE_FAILED;
    setup->heading = TEXT_INSTALL_FAILED_HEADING;
    setup->body = body;
}

}  // namespace

void known_folder(char16_t* out, SetupFolder id) {
    static const KNOWNFOLDERID* const FOLDER_IDS[] = {&FOLDERID_LocalAppData, &FOLDERID_RoamingAppData,
                                                      &FOLDERID_Programs, &FOLDERID_Desktop};
    out[0] = 0;
    PWSTR path = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(*FOLDER_IDS[id], 0, nullptr, &path))) {
        if (!text_copy(out, SETUP_PATH_CAPACITY, as_char16(path))) out[0] = 0;
    }
    CoTaskMemFree(path);
}

void shortcut_path(char16_t* out, bool on_desktop) {
    char16_t folder[SETUP_PATH_CAPACITY];
    known_folder(folder, on_desktop ? FOLDER_DESKTOP : FOLDER_PROGRAMS);
    if (folder[0] == 0 || format_text(out, SETUP_PATH_CAPACITY, u"%ls\\%ls", folder, SHORTCUT_NAME) < 0) out[0] = 0;
}

bool shell_link(const SetupState* setup, const char16_t* lnk_path, bool create) {
    if (lnk_path[0] == 0) return false;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return false;
    }
    IPersistFile* file = nullptr;
    bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    if (ok && create) {
        // The app sets this ID for its process: a shortcut without it starts
        // a window that the taskbar groups apart from the shortcut pinned
        // there, which is all that a link without a property store loses.
        set_link_text_property(link, LINK_APP_USER_MODEL_ID_KEY, APP_USER_MODEL_ID);
        ok = SUCCEEDED(link->SetPath(as_wchar(setup->app_path))) &&
             SUCCEEDED(link->SetWorkingDirectory(as_wchar(setup->install_dir))) &&
             SUCCEEDED(link->SetDescription(as_wchar(SHORTCUT_DESCRIPTION))) &&
             SUCCEEDED(file->Save(as_wchar(lnk_path), TRUE));
    } else if (ok) {
        char16_t target[SETUP_PATH_CAPACITY] = {};
        // A shortcut that an older setup wrote with a device path is ours too.
        ok = SUCCEEDED(file->Load(as_wchar(lnk_path), STGM_READ)) &&
             link->GetPath(as_wchar(target), SETUP_PATH_CAPACITY, nullptr, SLGP_RAWPATH) == S_OK &&
             drop_device_prefix(target) && platform_paths_equal(target, setup->app_path);
    }
    if (file != nullptr) file->Release();
    link->Release();
    return ok;
}

bool uninstall_entry_exists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, as_wchar(UNINSTALL_ENTRY_KEY), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

bool registered_install_folder(char16_t* out) {
    if (platform_registry_read_string(UNINSTALL_ENTRY_KEY, INSTALL_LOCATION_VALUE, out, SETUP_PATH_CAPACITY) > 0 &&
        drop_device_prefix(out) && is_absolute_folder_path(out)) {
        trim_folder_path(out);
        return true;
    }
    out[0] = 0;
    return false;
}

namespace {

// The install steps after the app was unpacked.
void install_app(SetupState* setup, const Payload& payload) {
    if (!make_install_folder(setup->install_dir)) {
        fail_install(setup, TEXT_FOLDER_FAILED_BODY);
        return;
    }
    if (!app_file_with_retry(setup, false, payload.data, payload.size)) {
        fail_install(setup, TEXT_APP_WRITE_FAILED_BODY);
        return;
    }
    if (!platform_paths_equal(setup->uninstaller_path, setup->own_path) &&
        !copy_file_data(setup->own_path, setup->uninstaller_path, true)) {
        fail_install(setup, TEXT_UNINSTALLER_FAILED_BODY);
        return;
    }
    if (!setup->no_shell) {
        char16_t link[SETUP_PATH_CAPACITY];
        shortcut_path(link, false);
        shell_link(setup, link, true);
        shortcut_path(link, true);
        if (setup->options[0]) {
            shell_link(setup, link, true);
        } else if (shell_link(setup, link, false)) {
            DeleteFileW(as_wchar(link));  // one that points elsewhere is not ours and stays
        }
        if (setup->options[1]) {
            write_startup_entry(setup->app_path);
        } else if (startup_entry_starts(setup->app_path)) {
            remove_startup_entry();  // one that starts another copy is that copy's
        }
        write_uninstall_entry(setup, payload.size);
    }
    setup->page = PAGE_INSTALLED;
    setup->heading = TEXT_INSTALLED_HEADING;
    setup->body = setup->no_shell ? TEXT_EMPTY : TEXT_INSTALLED_BODY;
}

}  // namespace

void run_install_steps(SetupState* setup) {
    Payload payload = unpacked_payload();
    if (payload.data == nullptr)
        fail_install(setup, TEXT_SETUP_DAMAGED_BODY);
    else
        install_app(setup, payload);
    free(payload.data);
}

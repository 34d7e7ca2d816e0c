// File helpers for tests, on std::filesystem so they work the same in the
// native build and under Windows. Each test that touches files gets its own
// fresh folder, so tests can run in parallel and leave nothing behind.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// A new, empty folder under the system's temporary folder, with a unique
// name; it and everything in it are removed when the object goes out of
// scope. `path` is empty when the folder could not be made.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder path as the core takes it (UTF-16, no trailing separator).
    std::u16string path16() const;
    // A path inside the folder, as std::filesystem and as UTF-16 for the core.
    std::filesystem::path file(const std::string& name) const;
    std::u16string file16(const std::string& name) const;

    std::filesystem::path path;
};

struct FileBytes {
    bool found;         // false when the file could not be opened
    std::string bytes;  // its whole content, byte for byte
};
FileBytes read_file_bytes(const std::filesystem::path& path);

// Creates or replaces `path` with exactly `bytes`; false on any failure.
bool write_file_bytes(const std::filesystem::path& path, const std::string& bytes);

// Names of the entries directly in `folder`, sorted; empty when it cannot be
// listed.
std::vector<std::string> list_file_names(const std::filesystem::path& folder);

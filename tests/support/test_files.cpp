// Temporary folders and whole-file reads and writes for tests.
#include "support/test_files.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) return;
    // Random names, retried on a clash, keep parallel test processes apart.
    std::mt19937_64 random(std::random_device{}() ^
                           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; attempt++) {
        std::ostringstream name;
        name << "quorimo-test-" << std::hex << random();
        fs::path candidate = base / name.str();
        // An existing folder makes this return false without an error, and the next random name is
        // tried. After 100 failures path stays empty.
        if (fs::create_directory(candidate, error) && !error) {
            path = candidate;
            return;
        }
    }
}

TempFolder::~TempFolder() {
    // An empty path means no folder was made, so there is nothing to remove.
    if (path.empty()) return;
    std::error_code error;
    // The overload with an error code does not throw on a file system error, which would end the
    // program from a destructor.
    fs::remove_all(path, error);
}

std::u16string TempFolder::path16() const { return path.u16string(); }

// The name is read as UTF-8 on every platform; a plain string would go through the code page on
// Windows.
fs::path TempFolder::file(const std::string& name) const { return path / fs::u8path(name); }

std::u16string TempFolder::file16(const std::string& name) const { return file(name).u16string(); }

FileBytes read_file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileBytes{false, std::string()};
    std::ostringstream content;
    // An empty file inserts nothing and sets only content's fail bit, so the result is still
    // found, with no bytes.
    content << in.rdbuf();
    return FileBytes{true, content.str()};
}

bool write_file_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so a late write error shows only in the check
    // after it.
    out.close();
    return !out.fail();
}

std::vector<std::string> list_file_names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().u8string());
    // Directory order is unspecified, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// What the fuzz targets share: a failed property aborts with a message, so
// libFuzzer keeps the input; and a scratch data folder for the targets that
// go through files, made once per process (on tmpfs when there is one,
// because every rewrite forces its data to the disk) and removed with its
// files at exit. Its path is plain ASCII, so the core's UTF-16 form is a
// simple widening.
#pragma once
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#define FUZZ_CHECK(condition)                                                                \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            abort();                                                                         \
        }                                                                                    \
    } while (0)

struct FuzzFolder {
    char path[128];
    char16_t path16[128];
};

inline void remove_fuzz_folder();

inline FuzzFolder* fuzz_folder() {
    static FuzzFolder folder;
    static bool made = false;
    if (made) return &folder;
    const char* bases[] = {"/dev/shm", getenv("TMPDIR"), "/tmp"};
    for (const char* base : bases) {
        if (base == nullptr || access(base, W_OK) != 0) continue;
        snprintf(folder.path, sizeof folder.path, "%s/quorimo-fuzz-XXXXXX", base);
        if (mkdtemp(folder.path) != nullptr) {
            made = true;
            break;
        }
    }
    if (!made) abort();  // nothing can be fuzzed without a folder
    size_t i = 0;
    for (; folder.path[i] != 0; i++) folder.path16[i] = static_cast<unsigned char>(folder.path[i]);
    folder.path16[i] = 0;
    atexit(remove_fuzz_folder);
    return &folder;
}

inline std::string fuzz_file_path(const char* name) { return std::string(fuzz_folder()->path) + "/" + name; }

// Names in the folder, sorted.
inline std::vector<std::string> fuzz_folder_names() {
    std::vector<std::string> names;
    DIR* dir = opendir(fuzz_folder()->path);
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

inline void remove_fuzz_folder() {
    for (const std::string& name : fuzz_folder_names()) unlink(fuzz_file_path(name.c_str()).c_str());
    rmdir(fuzz_folder()->path);
}

// Replaces the file `name` with exactly these bytes; aborts when it cannot,
// since every later check would be meaningless.
inline void write_fuzz_file(const char* name, const void* bytes, size_t size) {
    FILE* file = fopen(fuzz_file_path(name).c_str(), "wb");
    if (file == nullptr || fwrite(bytes, 1, size, file) != size || fclose(file) != 0) abort();
}

// The whole file, or false when it does not exist.
inline bool read_fuzz_file(const char* name, std::string* out) {
    out->clear();
    FILE* file = fopen(fuzz_file_path(name).c_str(), "rb");
    if (file == nullptr) return false;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) out->append(buffer, got);
    fclose(file);
    return true;
}

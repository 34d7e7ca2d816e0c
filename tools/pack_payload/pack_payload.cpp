// Packs the app for the setup program to carry (setup/payload.h).
//   pack_payload APP.exe OUTPUT
// Built for the target and run at build time (under the cross build's
// emulator), as icon_generator is. Exit code 0 on success, 1 when the app
// cannot be read or packed or the output cannot be written.
#include <cstdio>
#include <cstdlib>

#include "setup/payload.h"

namespace {

struct FileBytes {
    uint8_t* data;  // freed with free()
    size_t length;
};

// The whole file at `path` into `out`; false when it cannot be read.
bool read_file(FileBytes* out, const char* path) {
    *out = FileBytes{nullptr, 0};
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long length = ok ? std::ftell(file) : -1;
    ok = length > 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) out->data = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length)));
    ok = out->data != nullptr &&
         std::fread(out->data, 1, static_cast<size_t>(length), file) == static_cast<size_t>(length);
    out->length = ok ? static_cast<size_t>(length) : 0;
    std::fclose(file);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_payload APP.exe OUTPUT\n");
        return 1;
    }
    FileBytes app;
    DeflateBytes packed = {nullptr, 0};
    int rc = 1;
    if (read_file(&app, argv[1]) && pack_payload(&packed, app.data, app.length)) {
        std::FILE* file = std::fopen(argv[2], "wb");
        if (file) {
            bool written = std::fwrite(packed.data, 1, packed.length, file) == packed.length;
            if (std::fclose(file) == 0 && written) rc = 0;
        }
    }
    if (rc != 0) std::fprintf(stderr, "pack_payload: cannot pack %s into %s\n", argv[1], argv[2]);
    std::free(app.data);
    std::free(packed.data);
    return rc;
}

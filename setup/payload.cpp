// The packed app; see payload.h.
#include "setup/payload.h"

#include <cstdlib>
#include <cstring>

#include "raster/inflate_fixed.h"

namespace {

void put_u32_le(uint8_t* out, uint32_t value) {
    for (int32_t i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t u32_le(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
           static_cast<uint32_t>(in[3]) << 24;
}

}  // namespace

bool pack_payload(DeflateBytes* out, const uint8_t* app, size_t length) {
    *out = DeflateBytes{nullptr, 0};
    DeflateBytes compressed;
    if (length == 0 || length > PAYLOAD_MAX_LENGTH || !deflate_fixed(&compressed, app, length)) return false;
    uint8_t* packed = static_cast<uint8_t*>(malloc(PAYLOAD_HEADER_BYTES + compressed.length));
    if (packed != nullptr) {
        put_u32_le(packed, static_cast<uint32_t>(length));
        put_u32_le(packed + 4, crc32_of(0, app, length));
        memcpy(packed + PAYLOAD_HEADER_BYTES, compressed.data, compressed.length);
        *out = DeflateBytes{packed, PAYLOAD_HEADER_BYTES + compressed.length};
    }
    free(compressed.data);
    return packed != nullptr;
}

uint32_t payload_app_length(const uint8_t* packed, size_t length) {
    if (length < PAYLOAD_HEADER_BYTES) return 0;
    uint32_t app_length = u32_le(packed);
    return app_length <= PAYLOAD_MAX_LENGTH ? app_length : 0;
}

bool unpack_payload(uint8_t* out, size_t capacity, const uint8_t* packed, size_t length) {
    uint32_t app_length = payload_app_length(packed, length);
    if (app_length == 0 || app_length > capacity) return false;
    int64_t written = inflate_fixed(out, app_length, packed + PAYLOAD_HEADER_BYTES, length - PAYLOAD_HEADER_BYTES);
    return written == app_length && crc32_of(0, out, app_length) == u32_le(packed + 4);
}

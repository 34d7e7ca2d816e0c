// A growing heap buffer of bytes that the PNG and deflate encoders write
// into: a failed allocation is kept in `failed` and makes later writes do
// nothing, so an encoder checks once at its end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>

struct ByteBuffer {
    uint8_t* data;  // freed with free()
    size_t length;
    size_t capacity;
    bool failed;
};

inline void put_byte(ByteBuffer* out, uint8_t byte) {
    if (out->failed) return;
    if (out->length == out->capacity) {
        size_t capacity = out->capacity ? out->capacity * 2 : 65536;
        uint8_t* grown = static_cast<uint8_t*>(realloc(out->data, capacity));
        if (grown == nullptr) {
            out->failed = true;
            return;
        }
        out->data = grown;
        out->capacity = capacity;
    }
    out->data[out->length++] = byte;
}

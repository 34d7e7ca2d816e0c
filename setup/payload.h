// The app as the setup program carries it: a header of eight bytes, the
// app's length and the CRC-32 of its bytes (both little-endian), then those
// bytes deflated (raster/deflate.h). The build packs it (tools/pack_payload);
// an install unpacks and checks it before it writes anything, so a damaged
// setup program fails rather than installs a damaged app.
#pragma once
#include <cstddef>
#include <cstdint>

#include "raster/deflate.h"

inline constexpr size_t PAYLOAD_HEADER_BYTES = 8;
// No app is this large; a header that states more is damaged.
inline constexpr uint32_t PAYLOAD_MAX_LENGTH = 64u << 20;

// Packs the `length` bytes of `app` into `out` (the caller frees out->data
// with free()). False (and `out` empty) when memory runs out or `length` is
// 0 or above PAYLOAD_MAX_LENGTH.
[[nodiscard]] bool pack_payload(DeflateBytes* out, const uint8_t* app, size_t length);

// The app's length that the header of `packed` states: 0 when `packed` is
// shorter than the header or the length is above PAYLOAD_MAX_LENGTH.
uint32_t payload_app_length(const uint8_t* packed, size_t length);

// Unpacks `packed` into `out` (room for `capacity` bytes). True only when the
// bytes after the header decode to exactly payload_app_length bytes, which
// fit in `capacity` and have the stated CRC-32; `out` may hold anything
// afterwards when it is false.
[[nodiscard]] bool unpack_payload(uint8_t* out, size_t capacity, const uint8_t* packed, size_t length);

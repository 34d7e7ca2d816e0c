// Raw deflate (RFC 1951) for the PNG encoder and the build's packing of the
// setup program's payload: one final block with the fixed Huffman codes and
// LZ77 matches over the whole 32 KiB window, which is what flat images and
// machine code need. The CRC-32 of zlib, PNG and the payload's check.
#pragma once
#include <cstddef>
#include <cstdint>

// Bytes made by deflate_fixed; the caller frees `data` with free().
struct DeflateBytes {
    uint8_t* data;
    size_t length;
};

// Compresses `length` bytes of `data` (none is allowed) into one final block
// with the fixed codes in `out`. False (and `out` empty) when memory runs out.
[[nodiscard]] bool deflate_fixed(DeflateBytes* out, const uint8_t* data, size_t length);

// The CRC-32 (polynomial 0xEDB88320, as zlib and PNG compute it) of `length`
// bytes, continued from `crc` (0 to start).
uint32_t crc32_of(uint32_t crc, const uint8_t* data, size_t length);

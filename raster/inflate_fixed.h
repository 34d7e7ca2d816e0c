// A raw deflate (RFC 1951) decoder for the blocks that deflate_fixed
// (raster/deflate.h) writes: fixed Huffman codes only, any number of blocks.
// Written for bytes that may be damaged: it never reads past the input, never
// writes past the output's capacity and never copies from before the
// output's start.
#pragma once
#include <cstddef>
#include <cstdint>

// Decodes `input` into `out` (room for `capacity` bytes) and returns the
// number of bytes written, or -1 when the input is not a complete stream of
// fixed-code blocks ending with a final block (a stored or dynamic block, a
// code or distance that does not exist, a distance beyond what was written,
// input that ends early) or when its output would exceed `capacity`.
int64_t inflate_fixed(uint8_t* out, size_t capacity, const uint8_t* input, size_t length);

// Fixed-code deflate decoder; see inflate_fixed.h. Every read of the input
// goes through take_bits and every write of the output through the checks
// of put_literal and copy_match, so no input reaches outside either buffer.
#include "raster/inflate_fixed.h"

#include "raster/deflate_tables.h"

namespace {

struct Stream {
    const uint8_t* input;
    size_t length;
    size_t bit;  // the next bit to read, counted from the input's start
    bool failed;
};

// `count` bits (at most 16), least significant first; 0 and failed past the end.
uint32_t take_bits(Stream* s, int32_t count) {
    uint32_t value = 0;
    for (int32_t i = 0; i < count; i++) {
        if (s->bit / 8 >= s->length) {
            s->failed = true;
            return 0;
        }
        value |= static_cast<uint32_t>((s->input[s->bit / 8] >> (s->bit % 8)) & 1u) << i;
        s->bit++;
    }
    return value;
}

// Huffman codes come most significant bit first.
uint32_t take_code_bit(Stream* s, uint32_t code) { return code << 1 | take_bits(s, 1); }

// A literal/length symbol of the fixed code (0..287), -1 when it does not exist.
int32_t take_symbol(Stream* s) {
    uint32_t code = 0;
    for (int32_t i = 0; i < 7; i++) code = take_code_bit(s, code);
    if (code <= 0x17) return 256 + static_cast<int32_t>(code);  // 7 bits: 256..279
    code = take_code_bit(s, code);
    if (code >= 0x30 && code <= 0xBF) return static_cast<int32_t>(code - 0x30);        // 8 bits: 0..143
    if (code >= 0xC0 && code <= 0xC7) return 280 + static_cast<int32_t>(code - 0xC0);  // 8 bits: 280..287
    code = take_code_bit(s, code);
    if (code >= 0x190 && code <= 0x1FF) return 144 + static_cast<int32_t>(code - 0x190);  // 9 bits: 144..255
    return -1;
}

// One fixed-code block into out[*written..capacity); false when it is damaged or does not fit.
bool inflate_block(Stream* s, uint8_t* out, size_t capacity, size_t* written) {
    for (;;) {
        int32_t symbol = take_symbol(s);
        if (s->failed || symbol < 0) return false;
        if (symbol < 256) {
            if (*written == capacity) return false;
            out[(*written)++] = static_cast<uint8_t>(symbol);
            continue;
        }
        if (symbol == 256) return true;
        if (symbol > 285) return false;  // 286 and 287 take part in the code but mean nothing
        size_t length = DEFLATE_LENGTH_BASE[symbol - 257] + take_bits(s, DEFLATE_LENGTH_EXTRA[symbol - 257]);
        uint32_t code = 0;
        for (int32_t i = 0; i < 5; i++) code = take_code_bit(s, code);
        if (code >= DEFLATE_DISTANCE_CODES) return false;
        size_t distance = DEFLATE_DISTANCE_BASE[code] + take_bits(s, DEFLATE_DISTANCE_EXTRA[code]);
        if (s->failed || distance > *written || length > capacity - *written) return false;
        for (size_t i = 0; i < length; i++, (*written)++) out[*written] = out[*written - distance];
    }
}

}  // namespace

int64_t inflate_fixed(uint8_t* out, size_t capacity, const uint8_t* input, size_t length) {
    Stream stream = {input, length, 0, false};
    size_t written = 0;
    for (;;) {
        uint32_t final_block = take_bits(&stream, 1);
        uint32_t type = take_bits(&stream, 2);
        if (stream.failed || type != 1) return -1;
        if (!inflate_block(&stream, out, capacity, &written)) return -1;
        if (final_block) return static_cast<int64_t>(written);
    }
}

// PNG encoder; see png_encode.h. The whole image goes into one IDAT chunk
// with one fixed-Huffman deflate block.
#include "raster/png_encode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Turns rows of 32-bit pixels into a complete PNG file in memory, and optionally on disk. Pixels
// become filtered rows, which are compressed into a zlib stream, which is then wrapped in chunks.
// All output goes through one growable byte buffer whose failure flag is sticky, so the writers
// return nothing and the encoder tests the flag at the end. Bits pass through a small accumulator
// that has to be flushed before whole bytes follow it.
struct Bytes {
    uint8_t* data;
    size_t length;
    size_t capacity;
    bool failed;
};

// Capacity starts at 65536 and doubles. When realloc fails the old block stays valid and owned by
// `data`, so the caller still frees it; later calls then do nothing.
void put(Bytes* out, uint8_t byte) {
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

void put_u32_be(Bytes* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) put(out, static_cast<uint8_t>(value >> shift));
}

// Deflate's bits go least significant first; Huffman codes most significant first.
struct BitWriter {
    Bytes* out;
    uint32_t bits;
    int count;
};

// Bit 0 of `value` goes out first and fills the accumulator from its lowest bit; a byte is emitted
// at every eighth bit, so `count` is 0 to 7 between calls.
void put_bits(BitWriter* writer, uint32_t value, int count) {
    for (int i = 0; i < count; i++) {
        writer->bits |= ((value >> i) & 1u) << writer->count;
        if (++writer->count == 8) {
            put(writer->out, static_cast<uint8_t>(writer->bits));
            writer->bits = 0;
            writer->count = 0;
        }
    }
}

// Feeds the code one bit at a time from its top bit, which reverses the order put_bits would use.
void put_code(BitWriter* writer, uint32_t code, int length) {
    for (int i = length - 1; i >= 0; i--) put_bits(writer, (code >> i) & 1u, 1);
}

// The fixed code table as four ranges of consecutive codes: symbol 143 is 0xBF in 8 bits, 144 is
// 0x190 in 9, and 256 is 0 in 7.
void put_symbol(BitWriter* writer, int symbol) {
    if (symbol < 144)
        put_code(writer, 0x30 + symbol, 8);
    else if (symbol < 256)
        put_code(writer, 0x190 + (symbol - 144), 9);
    else if (symbol < 280)
        put_code(writer, symbol - 256, 7);
    else
        put_code(writer, 0xC0 + (symbol - 280), 8);
}

const int LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A run of `length` (3..258) bytes equal to the byte before them.
void put_run(BitWriter* writer, int length) {
    // Searching down from the top takes the largest base not above `length`. Length 20 stops at
    // code 12 (base 19), giving symbol 269 and the remainder 1 in two extra bits; 258 gets its own
    // code with no extra bits.
    int code = 28;
    while (LENGTH_BASE[code] > length) code--;
    put_symbol(writer, 257 + code);
    put_bits(writer, static_cast<uint32_t>(length - LENGTH_BASE[code]), LENGTH_EXTRA[code]);
    put_code(writer, 0, 5);  // distance code 0: distance 1
}

void deflate_fixed(Bytes* out, const uint8_t* data, size_t length) {
    BitWriter writer = {out, 0, 0};
    put_bits(&writer, 1, 1);  // the final block
    put_bits(&writer, 1, 2);  // fixed Huffman codes
    size_t i = 0;
    while (i < length) {
        size_t run = 0;
        // The first byte has no predecessor, so it is always a literal. Five equal bytes at the
        // start become one literal and a run of 4.
        if (i > 0) {
            while (run < 258 && i + run < length && data[i + run] == data[i - 1]) run++;
        }
        // A match cannot be shorter than 3; shorter repeats go out as literals.
        if (run >= 3) {
            put_run(&writer, static_cast<int>(run));
            i += run;
        } else {
            put_symbol(&writer, data[i]);
            i++;
        }
    }
    // Symbol 256 ends the block; the last partial byte is padded with zero bits.
    put_symbol(&writer, 256);
    if (writer.count > 0) put(out, static_cast<uint8_t>(writer.bits));
}

uint32_t crc32_of(const uint8_t* data, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; i++) {
        crc ^= data[i];
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

uint32_t adler32_of(const uint8_t* data, size_t length) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < length; i++) {
        // Reducing at every step keeps both sums below 65521, so each fits its 16-bit half.
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// Length, type and data of a chunk, then the CRC of type and data.
void put_chunk(Bytes* out, const char* type, const uint8_t* data, size_t length) {
    put_u32_be(out, static_cast<uint32_t>(length));
    // An offset rather than a pointer, because put may move the buffer.
    size_t start = out->length;
    for (int i = 0; i < 4; i++) put(out, static_cast<uint8_t>(type[i]));
    for (size_t i = 0; i < length; i++) put(out, data[i]);
    // After a failure the buffer may be null or cut short, so the CRC is not read from it.
    if (!out->failed) put_u32_be(out, crc32_of(out->data + start, out->length - start));
}

}  // namespace

// `out` is emptied first and set only on success, when ownership of the buffer passes to the
// caller.
bool png_encode(PngBytes* out, const uint32_t* pixels, int32_t width, int32_t height, PngChannels channels) {
    *out = PngBytes{nullptr, 0};
    if (width <= 0 || height <= 0) return false;
    const int32_t bytes_per_pixel = channels;
    // One extra byte per row holds the filter type.
    size_t row_bytes = 1 + static_cast<size_t>(bytes_per_pixel) * static_cast<size_t>(width);
    size_t raw_length = row_bytes * static_cast<size_t>(height);
    uint8_t* raw = static_cast<uint8_t*>(malloc(raw_length));
    if (raw == nullptr) return false;
    // Channel c of a pixel, in the file's order red, green, blue, alpha.
    auto channel = [](uint32_t pixel, int32_t c) { return static_cast<uint8_t>(pixel >> (c == 3 ? 24 : 16 - 8 * c)); };
    for (int32_t y = 0; y < height; y++) {
        uint8_t* row = raw + row_bytes * static_cast<size_t>(y);
        const uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        row[0] = 1;  // Sub: each byte minus the same channel of the pixel before
        for (int32_t x = 0; x < width; x++) {
            for (int32_t c = 0; c < bytes_per_pixel; c++) {
                uint8_t before = x > 0 ? channel(source[x - 1], c) : 0;
                // The difference wraps modulo 256: 10 after 250 is stored as 16. A flat row
                // becomes zeros after its first pixel, which deflate_fixed turns into runs.
                row[1 + bytes_per_pixel * x + c] = static_cast<uint8_t>(channel(source[x], c) - before);
            }
        }
    }
    Bytes zlib = {};
    put(&zlib, 0x78);
    put(&zlib, 0x01);
    deflate_fixed(&zlib, raw, raw_length);
    // The checksum covers the uncompressed rows, so `raw` must live until here.
    put_u32_be(&zlib, adler32_of(raw, raw_length));
    free(raw);

    Bytes file = {};
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (uint8_t byte : signature) put(&file, byte);
    uint8_t header[13] = {};
    for (int i = 0; i < 4; i++) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;                             // bits per channel
    header[9] = channels == PNG_RGBA ? 6 : 2;  // colour type: RGBA or RGB
    put_chunk(&file, "IHDR", header, sizeof(header));
    if (!zlib.failed) put_chunk(&file, "IDAT", zlib.data, zlib.length);
    put_chunk(&file, "IEND", nullptr, 0);
    bool ok = !zlib.failed && !file.failed;
    free(zlib.data);
    if (!ok) {
        free(file.data);
        return false;
    }
    *out = PngBytes{file.data, file.length};
    return true;
}

bool write_png(const char* path, const uint32_t* pixels, int32_t width, int32_t height) {
    PngBytes encoded;
    if (!png_encode(&encoded, pixels, width, height, PNG_RGB)) return false;
    // Binary mode keeps newline bytes in the data from being translated.
    FILE* output = fopen(path, "wb");
    bool ok = output != nullptr && fwrite(encoded.data, 1, encoded.length, output) == encoded.length;
    // Closing flushes buffered data, so a write error may only show up here.
    if (output != nullptr && fclose(output) != 0) ok = false;
    free(encoded.data);
    return ok;
}

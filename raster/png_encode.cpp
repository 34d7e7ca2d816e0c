// PNG encoder; see png_encode.h. The whole image goes into one IDAT chunk
// with one deflate block (raster/deflate.h).
#include "raster/png_encode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "raster/byte_buffer.h"
#include "raster/deflate.h"

namespace {

void put_u32_be(ByteBuffer* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) put_byte(out, static_cast<uint8_t>(value >> shift));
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
void put_chunk(ByteBuffer* out, const char* type, const uint8_t* data, size_t length) {
    put_u32_be(out, static_cast<uint32_t>(length));
    size_t start = out->length;
    for (int i = 0; i < 4; i++) put_byte(out, static_cast<uint8_t>(type[i]));
    for (size_t i = 0; i < length; i++) put_byte(out, data[i]);
    if (!out->failed) put_u32_be(out, crc32_of(0, out->data + start, out->length - start));
}

}  // namespace

bool png_encode(PngBytes* out, const uint32_t* pixels, int32_t width, int32_t height, PngChannels channels) {
    *out = PngBytes{nullptr, 0};
    if (width <= 0 || height <= 0) return false;
    const int32_t bytes_per_pixel = channels;
    size_t row_bytes = 1 + static_cast<size_t>(bytes_per_pixel) * static_cast<size_t>(width);
    size_t raw_length = row_bytes * static_cast<size_t>(height);
    uint8_t* raw = static_cast<uint8_t*>(malloc(raw_length));
    if (raw == nullptr) return false;
    // Channel c of a pixel, in the file's order red, green, blue, alpha.
    auto channel = [](uint32_t pixel, int32_t c) { return static_cast<uint8_t>(pixel >> (c == 3 ? 24 : 16 - 8 * c)); };
    for (int32_t y = 0; y < height; y++) {
        uint8_t* row = raw + row_bytes * static_cast<size_t>(y);
        const uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        row[0] = 0;  // no filter: the matches find the repeats of pixels and rows
        for (int32_t x = 0; x < width; x++) {
            for (int32_t c = 0; c < bytes_per_pixel; c++) row[1 + bytes_per_pixel * x + c] = channel(source[x], c);
        }
    }
    ByteBuffer zlib = {};
    put_byte(&zlib, 0x78);
    put_byte(&zlib, 0x01);
    DeflateBytes compressed;
    if (!deflate_fixed(&compressed, raw, raw_length)) zlib.failed = true;
    for (size_t i = 0; i < compressed.length; i++) put_byte(&zlib, compressed.data[i]);
    free(compressed.data);
    put_u32_be(&zlib, adler32_of(raw, raw_length));
    free(raw);

    ByteBuffer file = {};
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (uint8_t byte : signature) put_byte(&file, byte);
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

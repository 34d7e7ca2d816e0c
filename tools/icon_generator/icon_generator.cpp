// Writes the executables' icon file: icon group 1 with the mark at every
// size of APP_ICON_RESOURCE_SIZES, 32 bits per pixel with alpha, drawn by
// the app's own draw_app_icon, so the resource equals the window icons
// pixel for pixel. The small sizes are bitmaps with an AND mask; sizes of
// APP_ICON_PNG_SIZE and more are PNG files, which keeps the large images
// small.
//   icon_generator OUTPUT.ico
// Built for the target and run at build time (under the cross build's
// emulator). Exit code 0 on success, 1 when the file could not be written.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "raster/png_encode.h"
#include "ui/app_icon.h"

namespace {

constexpr int32_t ICON_COUNT = sizeof(APP_ICON_RESOURCE_SIZES) / sizeof(APP_ICON_RESOURCE_SIZES[0]);
constexpr uint32_t ICON_DIR_SIZE = 6;
constexpr uint32_t ICON_DIR_ENTRY_SIZE = 16;
constexpr uint32_t BITMAP_HEADER_SIZE = 40;

struct Bytes {
    unsigned char* data;
    uint32_t length;
};

void put16(Bytes* out, uint32_t value) {
    out->data[out->length++] = (unsigned char)(value & 0xFF);
    out->data[out->length++] = (unsigned char)((value >> 8) & 0xFF);
}

void put32(Bytes* out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A mask row is one bit per pixel, padded to whole 32-bit words.
uint32_t mask_row_bytes(int32_t size) { return (uint32_t)((size + 31) / 32) * 4; }

// The image as an icon file stores it: the bitmap header (height doubled for
// the colour and mask halves), the colour pixels bottom row first in memory
// order (blue, green, red, alpha), then the AND mask, set where the pixel is
// fully transparent for programs that ignore the alpha.
uint32_t bitmap_image_size(int32_t size) {
    return BITMAP_HEADER_SIZE + (uint32_t)(size * size) * 4 + mask_row_bytes(size) * (uint32_t)size;
}

void put_bitmap_image(Bytes* out, const uint32_t* pixels, int32_t size) {
    put32(out, BITMAP_HEADER_SIZE);
    put32(out, (uint32_t)size);
    put32(out, (uint32_t)(size * 2));
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, 0);   // BI_RGB
    put32(out, bitmap_image_size(size) - BITMAP_HEADER_SIZE);
    for (int32_t i = 0; i < 4; i++) put32(out, 0);  // resolution and palette
    for (int32_t y = size - 1; y >= 0; y--) {
        for (int32_t x = 0; x < size; x++) put32(out, pixels[y * size + x]);
    }
    for (int32_t y = size - 1; y >= 0; y--) {
        uint32_t row_start = out->length;
        for (uint32_t i = 0; i < mask_row_bytes(size); i++) out->data[out->length++] = 0;
        for (int32_t x = 0; x < size; x++) {
            if ((pixels[y * size + x] >> 24) == 0)
                out->data[row_start + (uint32_t)(x / 8)] |= (unsigned char)(0x80 >> (x % 8));
        }
    }
}

// The images, each drawn and encoded in the form its size takes; false
// when memory runs out.
struct Images {
    PngBytes encoded[ICON_COUNT];  // PNG images; empty for bitmap sizes
    uint32_t length[ICON_COUNT];
};

bool encode_images(Images* images, uint32_t* pixels) {
    for (int32_t i = 0; i < ICON_COUNT; i++) {
        int32_t size = APP_ICON_RESOURCE_SIZES[i];
        images->encoded[i] = PngBytes{nullptr, 0};
        images->length[i] = bitmap_image_size(size);
        if (size < APP_ICON_PNG_SIZE) continue;
        draw_app_icon(pixels, size);
        if (!png_encode(&images->encoded[i], pixels, size, size, PNG_RGBA)) return false;
        images->length[i] = (uint32_t)images->encoded[i].length;
    }
    return true;
}

void put_icon_file(Bytes* out, const Images* images, uint32_t* pixels) {
    put16(out, 0);  // reserved
    put16(out, 1);  // icon, not cursor
    put16(out, ICON_COUNT);
    uint32_t offset = ICON_DIR_SIZE + ICON_DIR_ENTRY_SIZE * ICON_COUNT;
    for (int32_t i = 0; i < ICON_COUNT; i++) {
        int32_t size = APP_ICON_RESOURCE_SIZES[i];
        // A width and height of 256 are written as 0.
        out->data[out->length++] = (unsigned char)(size & 0xFF);
        out->data[out->length++] = (unsigned char)(size & 0xFF);
        out->data[out->length++] = 0;  // no palette
        out->data[out->length++] = 0;  // reserved
        put16(out, 1);                 // planes
        put16(out, 32);                // bits per pixel
        put32(out, images->length[i]);
        put32(out, offset);
        offset += images->length[i];
    }
    for (int32_t i = 0; i < ICON_COUNT; i++) {
        int32_t size = APP_ICON_RESOURCE_SIZES[i];
        if (images->encoded[i].data != nullptr) {
            std::memcpy(out->data + out->length, images->encoded[i].data, images->encoded[i].length);
            out->length += images->length[i];
            continue;
        }
        draw_app_icon(pixels, size);
        put_bitmap_image(out, pixels, size);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_generator OUTPUT.ico\n");
        return 1;
    }
    int32_t largest = 0;
    for (int32_t size : APP_ICON_RESOURCE_SIZES) {
        if (size > largest) largest = size;
    }
    uint32_t* pixels = (uint32_t*)std::malloc(sizeof(uint32_t) * (size_t)(largest * largest));
    Images images = {};
    bool encoded = pixels != nullptr && encode_images(&images, pixels);
    uint32_t total = ICON_DIR_SIZE + ICON_DIR_ENTRY_SIZE * ICON_COUNT;
    for (int32_t i = 0; i < ICON_COUNT; i++) total += images.length[i];
    Bytes out = {encoded ? (unsigned char*)std::malloc(total) : nullptr, 0};
    int rc = 1;
    if (out.data) {
        put_icon_file(&out, &images, pixels);
        std::FILE* file = std::fopen(argv[1], "wb");
        if (file) {
            bool written = std::fwrite(out.data, 1, out.length, file) == out.length;
            if (std::fclose(file) == 0 && written) rc = 0;
        }
    }
    if (rc != 0) std::fprintf(stderr, "icon_generator: cannot write %s\n", argv[1]);
    for (const PngBytes& image : images.encoded) std::free(image.data);
    std::free(pixels);
    std::free(out.data);
    return rc;
}

// png_encode, decoded by libpng (an independent reader that checks every
// CRC and the zlib checksum): the pixels come back exactly, channels in
// order, rows not flipped, runs across row ends and past deflate's longest
// match intact.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "raster/png_encode.h"

namespace {

// The decoded image as 0xAARRGGBB, or empty when libpng rejects the file.
std::vector<uint32_t> decode(const PngBytes& file, int32_t* width, int32_t* height) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data, file.length)) return {};
    image.format = PNG_FORMAT_BGRA;  // little-endian words 0xAARRGGBB
    std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    *width = static_cast<int32_t>(image.width);
    *height = static_cast<int32_t>(image.height);
    return pixels;
}

}  // namespace

TEST(PngEncode, DecodesToTheSamePixels) {
    // Red over blue with graded alpha, asymmetric so that a swapped channel
    // or a flipped row shows; the wide images hold runs longer than 258
    // bytes and runs that continue from one row into the next.
    std::vector<uint32_t> small = {0xFFFF0000u, 0x800000FFu, 0x00000000u, 0x10203040u, 0xFF00FF00u, 0xFFFFFFFFu};
    std::vector<uint32_t> wide(300 * 3, 0x00000000u);
    for (size_t i = 400; i < 700; i++) wide[i] = 0xFFF6A02Eu;
    wide[899] = 0x7F102030u;
    struct Case {
        const char* name;
        const std::vector<uint32_t>* pixels;
        int32_t width, height;
        PngChannels channels;
    } cases[] = {
        {"small RGBA", &small, 3, 2, PNG_RGBA},
        {"small RGB", &small, 3, 2, PNG_RGB},
        {"one column", &small, 1, 6, PNG_RGBA},
        {"wide runs", &wide, 300, 3, PNG_RGBA},
    };
    for (const Case& c : cases) {
        PngBytes file;
        ASSERT_TRUE(png_encode(&file, c.pixels->data(), c.width, c.height, c.channels)) << c.name;
        int32_t width = 0, height = 0;
        std::vector<uint32_t> decoded = decode(file, &width, &height);
        free(file.data);
        ASSERT_EQ(width, c.width) << c.name;
        ASSERT_EQ(height, c.height) << c.name;
        for (size_t i = 0; i < decoded.size(); i++) {
            uint32_t expected = c.channels == PNG_RGB ? ((*c.pixels)[i] | 0xFF000000u) : (*c.pixels)[i];
            ASSERT_EQ(decoded[i], expected) << c.name << " pixel " << i;
        }
    }
}

TEST(PngEncode, RefusesAnEmptyImage) {
    uint32_t pixel = 0;
    PngBytes file;
    EXPECT_FALSE(png_encode(&file, &pixel, 0, 1, PNG_RGBA));
    EXPECT_EQ(file.data, nullptr);
    EXPECT_FALSE(png_encode(&file, &pixel, 1, -1, PNG_RGB));
}

TEST(PngEncode, RunsKeepAFlatIconSmall) {
    // A transparent margin and one flat colour: the runs must do the work.
    std::vector<uint32_t> icon(256 * 256, 0);
    for (int32_t y = 64; y < 192; y++)
        for (int32_t x = 64; x < 192; x++) icon[static_cast<size_t>(y) * 256 + x] = 0xFFF6A02Eu;
    PngBytes file;
    ASSERT_TRUE(png_encode(&file, icon.data(), 256, 256, PNG_RGBA));
    EXPECT_LT(file.length, 256u * 256u * 4u / 20u);
    free(file.data);
}

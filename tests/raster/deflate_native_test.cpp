// deflate_fixed read by zlib, a decoder of its own: what it writes is a valid
// raw deflate stream of exactly the input, for flat, repeating and
// incompressible bytes alike, and crc32_of agrees with zlib's CRC-32.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "raster/deflate.h"

namespace {

// The raw stream as zlib reads it; empty and a failure when zlib rejects it.
std::vector<uint8_t> zlib_inflate(const DeflateBytes& stream, size_t expected_length) {
    std::vector<uint8_t> out(expected_length + 1);
    z_stream z = {};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    z.next_in = stream.data;
    z.avail_in = static_cast<uInt>(stream.length);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&z, Z_FINISH);
    EXPECT_EQ(rc, Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the final block";
    out.resize(out.size() - z.avail_out);
    inflateEnd(&z);
    return out;
}

}  // namespace

TEST(Deflate, ZlibReadsBackTheInput) {
    std::vector<uint8_t> noise(70000), rows;
    uint32_t seed = 3;
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    // Rows of an image whose pixels repeat at 4 and whose rows repeat at 1024.
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 256; x++) {
            uint8_t pixel[4] = {static_cast<uint8_t>(x < 128 ? 0xF6 : 0), 0xA0, static_cast<uint8_t>(y / 8), 0xFF};
            rows.insert(rows.end(), pixel, pixel + 4);
        }
    std::vector<uint8_t> cases[] = {{}, {7}, std::vector<uint8_t>(100000, 0), noise, rows};
    for (const std::vector<uint8_t>& data : cases) {
        DeflateBytes stream;
        ASSERT_TRUE(deflate_fixed(&stream, data.data(), data.size()));
        EXPECT_EQ(zlib_inflate(stream, data.size()), data) << data.size() << " bytes";
        EXPECT_EQ(crc32_of(0, data.data(), data.size()), crc32(0, data.data(), static_cast<uInt>(data.size())));
        free(stream.data);
    }
}

// The setup program's decoder on any bytes. The first two input bytes pick
// the output's capacity (0..65535), the rest is the deflate stream. The
// decoder must stay inside the stream and the output (both heap blocks of
// exactly their size, so AddressSanitizer sees any step past them), and
// whatever it accepts zlib, an independent reader, must read the same way.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include <vector>

#include "fuzz_support.h"
#include "raster/inflate_fixed.h"

// The stream as zlib reads it, raw (no zlib header); false when zlib rejects
// it or it does not end within `input`.
static bool zlib_inflate(const uint8_t* input, size_t length, std::vector<uint8_t>* out) {
    z_stream stream = {};
    if (inflateInit2(&stream, -15) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(length);
    uint8_t chunk[4096];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        out->insert(out->end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        if (rc == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    return rc == Z_STREAM_END;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t capacity = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8;
    size_t length = size - 2;
    uint8_t* input = static_cast<uint8_t*>(malloc(length > 0 ? length : 1));
    uint8_t* out = static_cast<uint8_t*>(malloc(capacity > 0 ? capacity : 1));
    FUZZ_CHECK(input != nullptr && out != nullptr);
    memcpy(input, data + 2, length);
    int64_t written = inflate_fixed(out, capacity, input, length);
    FUZZ_CHECK(written >= -1 && written <= static_cast<int64_t>(capacity));
    if (written >= 0) {
        std::vector<uint8_t> expected;
        FUZZ_CHECK(zlib_inflate(input, length, &expected));
        FUZZ_CHECK(expected.size() == static_cast<size_t>(written));
        FUZZ_CHECK(expected.empty() || memcmp(expected.data(), out, expected.size()) == 0);
    }
    free(input);
    free(out);
    return 0;
}

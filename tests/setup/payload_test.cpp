// The packed app: it unpacks to exactly the bytes it was packed from, and
// any damage (to the stated length, the checksum, the stream, or a cut)
// makes the unpacking fail, never succeed with other bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "setup/payload.h"

namespace {

// Bytes with the texture of a program: repeated blocks and noise.
std::vector<uint8_t> sample_app() {
    // Blocks 0, 3, ... 39 repeat the ramp 0..63; the other 26 take the top byte of a generator
    // with a fixed seed, so each run packs the same 28000 bytes. The 14 ramps are what lets the
    // packed size come out below the original.
    std::vector<uint8_t> app;
    uint32_t seed = 5;
    for (int32_t block = 0; block < 40; block++) {
        for (int32_t i = 0; i < 700; i++) {
            seed = seed * 1664525u + 1013904223u;
            app.push_back(static_cast<uint8_t>(block % 3 == 0 ? i % 64 : seed >> 24));
        }
    }
    return app;
}

std::vector<uint8_t> packed(const std::vector<uint8_t>& app) {
    DeflateBytes out;
    EXPECT_TRUE(pack_payload(&out, app.data(), app.size()));
    std::vector<uint8_t> bytes(out.data, out.data + out.length);
    // The packed buffer belongs to the caller; once it is copied into the vector it can be freed
    // here, and a test may stop early without leaking it.
    free(out.data);
    return bytes;
}

bool unpacks(const std::vector<uint8_t>& bytes, size_t capacity, std::vector<uint8_t>* app) {
    // The buffer is exactly as large as the capacity passed on.
    app->assign(capacity, 0);
    return unpack_payload(app->data(), capacity, bytes.data(), bytes.size());
}

}  // namespace

TEST(Payload, UnpacksToThePackedBytes) {
    std::vector<uint8_t> app = sample_app();
    std::vector<uint8_t> bytes = packed(app);
    EXPECT_LT(bytes.size(), app.size());
    ASSERT_EQ(payload_app_length(bytes.data(), bytes.size()), app.size());
    std::vector<uint8_t> out;
    ASSERT_TRUE(unpacks(bytes, app.size(), &out));
    EXPECT_EQ(out, app);
}

TEST(Payload, DamageFailsTheUnpacking) {
    std::vector<uint8_t> app = sample_app();
    const std::vector<uint8_t> good = packed(app);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>*)> damage;
        // 28000 is 0x6D60, so one more or less in byte 0 gives 0x61 or 0x5F with no carry into
        // byte 1. The longer length gets a byte more room, so that lack of space can't be what
        // fails it.
        size_t capacity;
    } cases[] = {
        {"a longer length", [](std::vector<uint8_t>* b) { (*b)[0] += 1; }, app.size() + 1},
        {"a shorter length", [](std::vector<uint8_t>* b) { (*b)[0] -= 1; }, app.size()},
        {"a length past the limit", [](std::vector<uint8_t>* b) { (*b)[3] = 0xFF; }, app.size()},
        {"another checksum", [](std::vector<uint8_t>* b) { (*b)[5] ^= 0x10; }, app.size()},
        {"a changed byte in the stream", [](std::vector<uint8_t>* b) { (*b)[b->size() / 2] ^= 0x04; }, app.size()},
        {"a cut stream", [](std::vector<uint8_t>* b) { b->resize(b->size() - 1); }, app.size()},
        {"the header alone", [](std::vector<uint8_t>* b) { b->resize(PAYLOAD_HEADER_BYTES); }, app.size()},
        {"a cut header", [](std::vector<uint8_t>* b) { b->resize(PAYLOAD_HEADER_BYTES - 1); }, app.size()},
        {"too little room", [](std::vector<uint8_t>*) {}, app.size() - 1},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so damage doesn't add up.
        std::vector<uint8_t> bytes = good;
        c.damage(&bytes);
        std::vector<uint8_t> out;
        EXPECT_FALSE(unpacks(bytes, c.capacity, &out)) << c.name;
    }
    // An empty app is refused and leaves no buffer to free.
    DeflateBytes none;
    EXPECT_FALSE(pack_payload(&none, app.data(), 0));
    EXPECT_EQ(none.data, nullptr);
}

// deflate_fixed and inflate_fixed together: every input comes back exactly,
// matches reach the window's far end, and the decoder refuses damaged
// streams (block types it does not read, codes that do not exist, a distance
// before the output's start, input that ends early, output that does not fit)
// instead of reading or writing outside its buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "raster/deflate.h"
#include "raster/inflate_fixed.h"

namespace {

std::vector<uint8_t> pseudo_random(size_t length, uint32_t seed) {
    std::vector<uint8_t> bytes(length);
    for (uint8_t& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& data) {
    DeflateBytes out;
    EXPECT_TRUE(deflate_fixed(&out, data.data(), data.size()));
    std::vector<uint8_t> bytes(out.data, out.data + out.length);
    free(out.data);
    return bytes;
}

int64_t inflate_into(std::vector<uint8_t>* out, const std::vector<uint8_t>& stream) {
    return inflate_fixed(out->data(), out->size(), stream.data(), stream.size());
}

// Deflate's bits, least significant first; Huffman codes most significant first.
struct Bits {
    std::vector<uint8_t> bytes;
    int32_t count = 0;
    void put(uint32_t value, int32_t n) {
        for (int32_t i = 0; i < n; i++, count++) {
            if (count % 8 == 0) bytes.push_back(0);
            bytes.back() |= static_cast<uint8_t>(((value >> i) & 1u) << (count % 8));
        }
    }
    void code(uint32_t value, int32_t n) {
        for (int32_t i = n - 1; i >= 0; i--) put(value >> i, 1);
    }
    void block(bool final_block) {
        put(final_block ? 1 : 0, 1);
        put(1, 2);  // fixed codes
    }
    void literal(uint8_t byte) { code(0x30u + byte, 8); }  // bytes below 144
    void end() { code(0, 7); }
};

}  // namespace

TEST(InflateFixed, GivesBackWhatDeflateFixedWrote) {
    std::vector<uint8_t> noise = pseudo_random(5000, 7);
    // A block, zeros and the same block again exactly the window's length
    // later: the longest distance deflate can name.
    std::vector<uint8_t> far = pseudo_random(4000, 11);
    far.resize(32768, 0);
    far.insert(far.end(), far.begin(), far.begin() + 4000);
    std::vector<uint8_t> text(std::begin("a round of focus, a round of rest, a round of focus"),
                              std::end("a round of focus, a round of rest, a round of focus"));
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    } cases[] = {
        {"empty", {}},  {"one byte", {0x42}}, {"a run past the longest match", std::vector<uint8_t>(1000, 0xAB)},
        {"text", text}, {"noise", noise},     {"a repeat at the window's end", far},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> stream = deflated(c.data);
        std::vector<uint8_t> out(c.data.size());
        ASSERT_EQ(inflate_into(&out, stream), static_cast<int64_t>(c.data.size())) << c.name;
        EXPECT_EQ(out, c.data) << c.name;
        if (!c.data.empty()) {
            std::vector<uint8_t> short_out(c.data.size() - 1);
            EXPECT_EQ(inflate_into(&short_out, stream), -1) << c.name << ": one byte too little room";
        }
    }
    EXPECT_LT(deflated(far).size(), 4000u + 1000u) << "the repeat should cost a few matches";
}

TEST(InflateFixed, RefusesDamagedStreams) {
    Bits stored, dynamic, reserved, too_far, symbol_286, distance_30, no_final, after_end;
    stored.put(1, 1), stored.put(0, 2), stored.put(0, 5), stored.put(0, 32);
    dynamic.put(1, 1), dynamic.put(2, 2), dynamic.put(0, 14);
    reserved.put(1, 1), reserved.put(3, 2), reserved.put(0, 14);
    too_far.block(true), too_far.literal('a'), too_far.code(1, 7), too_far.code(1, 5),
        too_far.end();  // length 3, distance 2
    symbol_286.block(true), symbol_286.code(0xC6, 8), symbol_286.code(0, 5), symbol_286.end();
    distance_30.block(true), distance_30.literal('a'), distance_30.code(1, 7), distance_30.code(30, 5),
        distance_30.end();
    no_final.block(false), no_final.literal('a'), no_final.end();
    after_end.block(true), after_end.literal('a');
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
    } cases[] = {
        {"no bytes", {}},
        {"a stored block", stored.bytes},
        {"a dynamic block", dynamic.bytes},
        {"the reserved block type", reserved.bytes},
        {"a distance before the start", too_far.bytes},
        {"length symbol 286", symbol_286.bytes},
        {"distance code 30", distance_30.bytes},
        {"no final block", no_final.bytes},
        {"no end of block", after_end.bytes},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out(64);
        EXPECT_EQ(inflate_into(&out, c.stream), -1) << c.name;
    }
    // Every shorter part of a good stream ends before its end-of-block code.
    std::vector<uint8_t> stream = deflated(std::vector<uint8_t>(300, 'q'));
    for (size_t length = 0; length < stream.size(); length++) {
        std::vector<uint8_t> out(300);
        EXPECT_EQ(inflate_fixed(out.data(), out.size(), stream.data(), length), -1) << length << " bytes";
    }
}

TEST(InflateFixed, ReadsBlocksInSequence) {
    Bits two;
    two.block(false), two.literal('h'), two.literal('i'), two.end();
    two.block(true), two.literal('!'), two.code(1, 7), two.code(0, 5), two.end();  // length 3, distance 1
    std::vector<uint8_t> out(6);
    ASSERT_EQ(inflate_into(&out, two.bytes), 6);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end()), (std::vector<uint8_t>{'h', 'i', '!', '!', '!', '!'}));
}

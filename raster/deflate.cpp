// Deflate encoder; see deflate.h. Matches are found through hash chains of
// three-byte prefixes, with one step of lazy evaluation: a match is put off
// by a literal when the next position starts a longer one.
#include "raster/deflate.h"

#include <cstdlib>

#include "raster/byte_buffer.h"
#include "raster/deflate_tables.h"

namespace {

constexpr size_t WINDOW = 32768;  // the farthest distance deflate can name
constexpr int32_t MIN_MATCH = 3;
constexpr int32_t MAX_MATCH = 258;
constexpr int32_t HASH_BITS = 15;
constexpr int32_t CHAIN_LIMIT = 512;  // candidates tried per position: near zlib's best, still fast on large images

// Deflate's bits go least significant first into each byte.
struct Output {
    ByteBuffer bytes;
    uint64_t bits;
    int32_t count;
};

void put_bits(Output* out, uint32_t value, int32_t count) {
    out->bits |= static_cast<uint64_t>(value) << out->count;
    out->count += count;
    while (out->count >= 8) {
        put_byte(&out->bytes, static_cast<uint8_t>(out->bits));
        out->bits >>= 8;
        out->count -= 8;
    }
}

// Huffman codes go most significant bit first.
void put_code(Output* out, uint32_t code, int32_t length) {
    uint32_t reversed = 0;
    for (int32_t i = 0; i < length; i++) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    put_bits(out, reversed, length);
}

// A literal/length symbol in the fixed code.
void put_symbol(Output* out, int32_t symbol) {
    if (symbol < 144)
        put_code(out, 0x30 + symbol, 8);
    else if (symbol < 256)
        put_code(out, 0x190 + (symbol - 144), 9);
    else if (symbol < 280)
        put_code(out, symbol - 256, 7);
    else
        put_code(out, 0xC0 + (symbol - 280), 8);
}

void put_match(Output* out, int32_t length, int32_t distance) {
    int32_t code = DEFLATE_LENGTH_CODES - 1;
    while (DEFLATE_LENGTH_BASE[code] > length) code--;
    put_symbol(out, 257 + code);
    put_bits(out, static_cast<uint32_t>(length - DEFLATE_LENGTH_BASE[code]), DEFLATE_LENGTH_EXTRA[code]);
    code = DEFLATE_DISTANCE_CODES - 1;
    while (DEFLATE_DISTANCE_BASE[code] > distance) code--;
    put_code(out, static_cast<uint32_t>(code), 5);  // the fixed distance codes are five bits each
    put_bits(out, static_cast<uint32_t>(distance - DEFLATE_DISTANCE_BASE[code]), DEFLATE_DISTANCE_EXTRA[code]);
}

// Hash chains: `head` holds the latest position of each hash, `previous` the
// position before each one in the window (older positions only, so a chain
// ends when it would go forward).
struct Matcher {
    const uint8_t* data;
    size_t length;
    int32_t* head;
    int32_t* previous;
    size_t inserted;  // positions below this are in the chains
};

uint32_t hash_at(const uint8_t* p) {
    uint32_t prefix = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    return (prefix * 2654435761u) >> (32 - HASH_BITS);
}

void insert_up_to(Matcher* m, size_t end) {
    for (; m->inserted < end; m->inserted++) {
        size_t i = m->inserted;
        if (i + MIN_MATCH > m->length) continue;
        uint32_t hash = hash_at(m->data + i);
        m->previous[i % WINDOW] = m->head[hash];
        m->head[hash] = static_cast<int32_t>(i);
    }
}

// The longest match for position `at` among the earlier positions (all in
// the chains), 0 when none reaches MIN_MATCH; its distance in `distance`.
int32_t longest_match(Matcher* m, size_t at, int32_t* distance) {
    insert_up_to(m, at);
    if (at + MIN_MATCH > m->length) return 0;
    size_t limit = m->length - at < static_cast<size_t>(MAX_MATCH) ? m->length - at : MAX_MATCH;
    int32_t best = 0;
    int32_t candidate = m->head[hash_at(m->data + at)];
    for (int32_t tried = 0; candidate >= 0 && tried < CHAIN_LIMIT; tried++) {
        size_t from = static_cast<size_t>(candidate);
        if (at - from > WINDOW) break;
        size_t length = 0;
        while (length < limit && m->data[from + length] == m->data[at + length]) length++;
        if (static_cast<int32_t>(length) > best) {
            best = static_cast<int32_t>(length);
            *distance = static_cast<int32_t>(at - from);
            if (length == limit) break;
        }
        int32_t next = m->previous[from % WINDOW];
        if (next >= candidate) break;  // the slot holds a newer position: the chain ended
        candidate = next;
    }
    return best >= MIN_MATCH ? best : 0;
}

void put_block(Output* out, Matcher* m) {
    put_bits(out, 1, 1);  // the final block
    put_bits(out, 1, 2);  // fixed Huffman codes
    size_t i = 0;
    while (i < m->length) {
        int32_t distance = 0;
        int32_t found = longest_match(m, i, &distance);
        int32_t later_distance = 0;
        if (found == 0 || (found < MAX_MATCH && longest_match(m, i + 1, &later_distance) > found)) {
            put_symbol(out, m->data[i]);
            i++;
            continue;
        }
        put_match(out, found, distance);
        i += static_cast<size_t>(found);
    }
    put_symbol(out, 256);
    if (out->count > 0) put_bits(out, 0, 8 - out->count);
}

}  // namespace

bool deflate_fixed(DeflateBytes* out, const uint8_t* data, size_t length) {
    *out = DeflateBytes{nullptr, 0};
    int32_t* head = static_cast<int32_t*>(malloc(sizeof(int32_t) << HASH_BITS));
    int32_t* previous = static_cast<int32_t*>(malloc(sizeof(int32_t) * WINDOW));
    Output output = {};
    if (head != nullptr && previous != nullptr) {
        for (size_t i = 0; i < (size_t{1} << HASH_BITS); i++) head[i] = -1;
        Matcher matcher = {data, length, head, previous, 0};
        put_block(&output, &matcher);
    }
    bool ok = head != nullptr && previous != nullptr && !output.bytes.failed;
    free(head);
    free(previous);
    if (!ok) {
        free(output.bytes.data);
        return false;
    }
    *out = DeflateBytes{output.bytes.data, output.bytes.length};
    return true;
}

uint32_t crc32_of(uint32_t crc, const uint8_t* data, size_t length) {
    crc = ~crc;
    for (size_t i = 0; i < length; i++) {
        crc ^= data[i];
        for (int32_t k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The bases and extra bits of deflate's length and distance codes (RFC 1951
// 3.2.5), which the encoder and the decoder share.
#pragma once
#include <cstdint>

// Arrays paired by index: put_match scans the bases down from the end for the largest one not
// above its value, so they must ascend, and inflate_block adds the extra bits back.
inline constexpr int32_t DEFLATE_LENGTH_CODES = 29;  // symbols 257..285
// Five bits can also hold 30 and 31, which inflate_block rejects before indexing.
inline constexpr int32_t DEFLATE_DISTANCE_CODES = 30;
inline constexpr uint16_t DEFLATE_LENGTH_BASE[DEFLATE_LENGTH_CODES] = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Length 20 takes index 12: symbol 269, base 19, then 1 in two bits.
inline constexpr uint8_t DEFLATE_LENGTH_EXTRA[DEFLATE_LENGTH_CODES] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr uint16_t DEFLATE_DISTANCE_BASE[DEFLATE_DISTANCE_CODES] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
// The last code reaches 24577 + 8191 = 32768, the encoder's WINDOW.
inline constexpr uint8_t DEFLATE_DISTANCE_EXTRA[DEFLATE_DISTANCE_CODES] = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

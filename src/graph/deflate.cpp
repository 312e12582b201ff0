// graph/deflate.cpp: zlib streams made of deflate blocks with fixed Huffman
// codes. Matches are found through chains of earlier positions with the same
// three bytes, a bounded number of them per position, and a match is put off
// by one byte when the next position has a longer one (lazy matching).
#include "graph/deflate.h"

#include <cstring>

namespace {

constexpr int window_size = 32768;
constexpr int min_match = 3;
constexpr int max_match = 258;
constexpr int hash_bits = 15;
constexpr int hash_size = 1 << hash_bits;
constexpr int max_chain = 128;   // earlier positions tried for each match
constexpr int good_enough = 64;  // a match this long is taken without trying for longer
constexpr int no_position = -1;

// The length codes 257-285: the first length of each, and its extra bits.
constexpr int length_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The distance codes 0-29.
constexpr int distance_base[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                   33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distance_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits written least significant first, as deflate packs them; counts the
// bytes it could not write, so that an overflow shows as failure.
struct BitWriter {
    std::uint8_t* out;
    std::size_t room;
    std::size_t length = 0;
    bool overflow = false;
    std::uint32_t pending = 0;
    int pending_bits = 0;

    void byte(std::uint8_t value) {
        if (length < room) {
            out[length++] = value;
        } else {
            overflow = true;
        }
    }
    void bits(std::uint32_t value, int count) {
        pending |= value << pending_bits;
        pending_bits += count;
        while (pending_bits >= 8) {
            byte(static_cast<std::uint8_t>(pending));
            pending >>= 8;
            pending_bits -= 8;
        }
    }
    // A Huffman code, which deflate writes most significant bit first.
    void code(std::uint32_t value, int count) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) reversed |= ((value >> i) & 1u) << (count - 1 - i);
        bits(reversed, count);
    }
    void flush() {
        if (pending_bits > 0) bits(0, 8 - pending_bits);
    }
};

// The fixed Huffman code of a literal or length symbol (0-287).
void put_literal_or_length(BitWriter& writer, int symbol) {
    if (symbol < 144) {
        writer.code(static_cast<std::uint32_t>(0x30 + symbol), 8);
    } else if (symbol < 256) {
        writer.code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
    } else if (symbol < 280) {
        writer.code(static_cast<std::uint32_t>(symbol - 256), 7);
    } else {
        writer.code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
    }
}

void put_match(BitWriter& writer, int length, int distance) {
    int code = 28;
    while (length_base[code] > length) --code;
    put_literal_or_length(writer, 257 + code);
    writer.bits(static_cast<std::uint32_t>(length - length_base[code]), length_extra[code]);
    code = 29;
    while (distance_base[code] > distance) --code;
    writer.code(static_cast<std::uint32_t>(code), 5);
    writer.bits(static_cast<std::uint32_t>(distance - distance_base[code]), distance_extra[code]);
}

// The earlier positions of each three bytes: `head` the newest by hash,
// `previous` the one before each position within the window.
struct MatchFinder {
    int head[hash_size];
    int previous[window_size];
};

MatchFinder finder;

unsigned hash_at(const std::uint8_t* data) {
    std::uint32_t value = std::uint32_t{data[0]} << 16 | std::uint32_t{data[1]} << 8 | data[2];
    return (value * 2654435761u) >> (32 - hash_bits);
}

void insert(const std::uint8_t* data, std::size_t size, std::size_t position) {
    if (position + min_match > size) return;
    unsigned hash = hash_at(data + position);
    finder.previous[position % window_size] = finder.head[hash];
    finder.head[hash] = static_cast<int>(position);
}

// The longest earlier match at `position` (its length, 0 when shorter than
// min_match) and its distance.
int longest_match(const std::uint8_t* data, std::size_t size, std::size_t position, int* distance) {
    if (position + min_match > size) return 0;
    std::size_t limit = size - position < max_match ? size - position : max_match;
    int best = 0;
    int candidate = finder.head[hash_at(data + position)];
    for (int tries = 0; tries < max_chain && candidate != no_position; ++tries) {
        auto earlier = static_cast<std::size_t>(candidate);
        if (position - earlier > window_size) break;
        std::size_t length = 0;
        while (length < limit && data[earlier + length] == data[position + length]) ++length;
        if (static_cast<int>(length) > best) {
            best = static_cast<int>(length);
            *distance = static_cast<int>(position - earlier);
            if (best >= good_enough || length == limit) break;
        }
        int next = finder.previous[earlier % window_size];
        if (next >= candidate) break;  // the chain ran into positions overwritten since
        candidate = next;
    }
    return best >= min_match ? best : 0;
}

}  // namespace

std::uint32_t adler32_of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t low = 1, high = 0;
    for (std::size_t i = 0; i < size; ++i) {
        low = (low + data[i]) % 65521;
        high = (high + low) % 65521;
    }
    return high << 16 | low;
}

std::size_t deflate_zlib(const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                         std::size_t room) {
    BitWriter writer{out, room};
    writer.byte(0x78);  // deflate, 32 KB window
    writer.byte(0x01);  // no dictionary; the check bits make 0x7801 a multiple of 31
    writer.bits(1, 1);  // the one and final block
    writer.bits(1, 2);  // fixed Huffman codes
    std::memset(finder.head, 0xFF, sizeof finder.head);  // every entry no_position
    std::size_t position = 0;
    while (position < size && !writer.overflow) {
        int distance = 0;
        int length = longest_match(data, size, position, &distance);
        insert(data, size, position);
        if (length > 0 && length < good_enough) {
            // a longer match one byte on is worth a literal first
            int next_distance = 0;
            int next_length = longest_match(data, size, position + 1, &next_distance);
            if (next_length > length) {
                put_literal_or_length(writer, data[position]);
                ++position;
                insert(data, size, position);
                length = next_length;
                distance = next_distance;
            }
        }
        if (length == 0) {
            put_literal_or_length(writer, data[position]);
            ++position;
            continue;
        }
        put_match(writer, length, distance);
        for (int i = 1; i < length; ++i) insert(data, size, position + static_cast<std::size_t>(i));
        position += static_cast<std::size_t>(length);
    }
    put_literal_or_length(writer, 256);  // the end of the block
    writer.flush();
    std::uint32_t sum = adler32_of(data, size);
    for (int shift = 24; shift >= 0; shift -= 8)
        writer.byte(static_cast<std::uint8_t>(sum >> shift));
    return writer.overflow ? 0 : writer.length;
}

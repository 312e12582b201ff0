// frontends/terminal/picture_images.cpp: an image of the screen's pixels scaled to the
// size the picture gives it, written as sixel, or as a PNG file inside the
// escape sequences of kitty's graphics protocol or of iTerm2's inline images.
// Every pixel is written, so nothing depends on the terminal showing what
// lies beneath an image.
#include "frontends/terminal/picture_images.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "display/palette.h"

namespace {

// The image's source columns for each of its columns, kept while the same
// width and screen width are asked for.
struct ColumnMap {
    int image_width = 0, screen_width = 0;
    int left[max_image_width], right[max_image_width];  // exclusive right
};

ColumnMap column_map;

// A sequence for the terminal starts with ESC; inside tmux it goes, with
// every ESC doubled, in a passthrough sequence of its own.
void open_sequence(TerminalWriter* out, bool through_tmux) {
    put_text(out, through_tmux ? "\x1bPtmux;\x1b\x1b" : "\x1b");
}

void close_sequence_with_st(TerminalWriter* out, bool through_tmux) {
    put_text(out, through_tmux ? "\x1b\x1b\\\x1b\\" : "\x1b\\");
}

const char base64_digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void put_base64(TerminalWriter* out, const unsigned char* bytes, std::size_t length) {
    char group[4];
    for (std::size_t at = 0; at < length; at += 3) {
        unsigned value = static_cast<unsigned>(bytes[at]) << 16;
        if (at + 1 < length) value |= static_cast<unsigned>(bytes[at + 1]) << 8;
        if (at + 2 < length) value |= bytes[at + 2];
        group[0] = base64_digits[value >> 18 & 63];
        group[1] = base64_digits[value >> 12 & 63];
        group[2] = at + 1 < length ? base64_digits[value >> 6 & 63] : '=';
        group[3] = at + 2 < length ? base64_digits[value & 63] : '=';
        put_bytes(out, group, 4);
    }
}

// --- PNG --------------------------------------------------------------------

void put_big_endian(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

// Closes the chunk whose data of `length` bytes follows its header at
// `chunk`: length and CRC. Returns the end of the chunk.
unsigned char* close_chunk(unsigned char* chunk, std::size_t length) {
    put_big_endian(chunk, static_cast<std::uint32_t>(length));
    uLong crc = crc32(0, chunk + 4, static_cast<uInt>(length + 4));
    put_big_endian(chunk + 8 + length, static_cast<std::uint32_t>(crc));
    return chunk + 12 + length;
}

unsigned char png_row[1 + max_image_width];

// --- sixel --------------------------------------------------------------------

// The sixel of each colour in each column of the band being written: bit y
// for the band's pixel row y.
std::uint8_t band_bits[16][max_image_width];
std::uint8_t band_rows[6][max_image_width];

// Writes `count` times the sixel of `bits`, as a repeat when that is shorter.
void put_sixel_run(TerminalWriter* out, int bits, int count) {
    char sixel = static_cast<char>('?' + bits);
    if (count > 3) {
        put_text(out, "!");
        put_number(out, count);
        put_bytes(out, &sixel, 1);
        return;
    }
    for (int i = 0; i < count; ++i) put_bytes(out, &sixel, 1);
}

// One colour's sixels of the band: runs of equal sixels, the empty end left out.
void put_band_colour(TerminalWriter* out, int colour, int width) {
    const std::uint8_t* bits_at = band_bits[colour];
    int end = width;
    while (end > 0 && bits_at[end - 1] == 0) --end;
    put_text(out, "#");
    put_number(out, colour);
    for (int x = 0; x < end;) {
        int bits = bits_at[x];
        int run = 1;
        while (x + run < end && bits_at[x + run] == bits) ++run;
        put_sixel_run(out, bits, run);
        x += run;
    }
    put_text(out, "$");
}

int image_width(const PictureImage& image) { return std::clamp(image.width, 1, max_image_width); }
int image_height(const PictureImage& image) {
    return std::clamp(image.height, 1, max_image_height);
}

}  // namespace

void sample_image_row(const Screen& shown, const PictureImage& image, int y,
                      std::uint8_t* colours) {
    int width = image_width(image);
    int height = image_height(image);
    if (column_map.image_width != width || column_map.screen_width != shown.width) {
        column_map.image_width = width;
        column_map.screen_width = shown.width;
        for (int x = 0; x < width; ++x) {
            column_map.left[x] = x * shown.width / width;
            column_map.right[x] = std::max((x + 1) * shown.width / width, column_map.left[x] + 1);
        }
    }
    int rows = image.screen_bottom - image.screen_top;
    int top = image.screen_top + y * rows / height;
    int bottom = std::max(image.screen_top + (y + 1) * rows / height, top + 1);
    for (int x = 0; x < width; ++x) {
        std::uint8_t colour = 0;
        for (int source_y = top; source_y < bottom && colour == 0; ++source_y) {
            const std::uint8_t* line = shown.pixel[source_y];
            for (int source_x = column_map.left[x]; source_x < column_map.right[x]; ++source_x) {
                if (line[source_x] != 0) {
                    colour = line[source_x] & 15;
                    break;
                }
            }
        }
        colours[x] = colour;
    }
}

std::size_t encode_png(const Screen& shown, const PictureImage& image, unsigned char* file,
                       std::size_t size) {
    int width = image_width(image);
    int height = image_height(image);
    constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t headers = sizeof signature + 25 + 12 + 48 + 12 + 12;
    if (size < headers + 64) return 0;
    unsigned char* at = file;
    std::memcpy(at, signature, sizeof signature);
    at += sizeof signature;
    std::memcpy(at + 4, "IHDR", 4);
    put_big_endian(at + 8, static_cast<std::uint32_t>(width));
    put_big_endian(at + 12, static_cast<std::uint32_t>(height));
    const unsigned char format[] = {8, 3, 0, 0, 0};  // 8 bits of a palette index
    std::memcpy(at + 16, format, sizeof format);
    at = close_chunk(at, 13);
    std::memcpy(at + 4, "PLTE", 4);
    for (int colour = 0; colour < 16; ++colour) {
        at[8 + colour * 3] = palette[colour].red;
        at[9 + colour * 3] = palette[colour].green;
        at[10 + colour * 3] = palette[colour].blue;
    }
    at = close_chunk(at, 48);

    unsigned char* data = at + 8;
    std::size_t room = size - static_cast<std::size_t>(data - file) - 12 - 12;
    z_stream stream = {};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return 0;
    stream.next_out = data;
    stream.avail_out = static_cast<uInt>(std::min<std::size_t>(room, 0x7FFFFFFF));
    bool whole = true;
    for (int y = 0; y < height && whole; ++y) {
        png_row[0] = 0;  // no filter
        sample_image_row(shown, image, y, png_row + 1);
        stream.next_in = png_row;
        stream.avail_in = static_cast<uInt>(width + 1);
        whole = deflate(&stream, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR &&
                (stream.avail_out > 0 || y + 1 == height);
    }
    if (height == 0 || !whole || deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        deflateEnd(&stream);
        return 0;
    }
    std::size_t compressed = stream.total_out;
    deflateEnd(&stream);
    std::memcpy(at + 4, "IDAT", 4);
    at = close_chunk(at, compressed);
    std::memcpy(at + 4, "IEND", 4);
    at = close_chunk(at, 0);
    return static_cast<std::size_t>(at - file);
}

namespace {

// The sixel image after its ESC: every pixel written, square pixels.
void write_sixel_image(const Screen& shown, const PictureImage& image, TerminalWriter* out) {
    int width = image_width(image);
    int height = image_height(image);
    put_text(out, "P0;0;0q\"1;1;");
    put_number(out, width);
    put_text(out, ";");
    put_number(out, height);
    for (int colour = 0; colour < 16; ++colour) {
        put_text(out, "#");
        put_number(out, colour);
        put_text(out, ";2;");
        put_number(out, palette[colour].red * 100 / 255);
        put_text(out, ";");
        put_number(out, palette[colour].green * 100 / 255);
        put_text(out, ";");
        put_number(out, palette[colour].blue * 100 / 255);
    }
    for (int top = 0; top < height; top += 6) {
        int rows = std::min(6, height - top);
        bool used[16] = {};
        for (int colour = 0; colour < 16; ++colour) {
            std::fill(band_bits[colour], band_bits[colour] + width, 0);
        }
        for (int y = 0; y < rows; ++y) {
            sample_image_row(shown, image, top + y, band_rows[y]);
            for (int x = 0; x < width; ++x) {
                int colour = band_rows[y][x];
                band_bits[colour][x] |= static_cast<std::uint8_t>(1 << y);
                used[colour] = true;
            }
        }
        for (int colour = 0; colour < 16; ++colour) {
            if (used[colour]) put_band_colour(out, colour, width);
        }
        put_text(out, "-");
    }
}

unsigned char png_file[1 << 22];

// kitty's graphics protocol: the PNG file in pieces of 4096 base64 digits,
// shown at the cursor, which stays; quietly (no answers), replacing image
// `id`'s data and its one placement.
void write_kitty_image(const PictureImage& image, std::size_t length, int id, bool through_tmux,
                       TerminalWriter* out) {
    constexpr std::size_t piece = 3072;  // bytes: 4096 base64 digits
    for (std::size_t at = 0; at < length; at += piece) {
        open_sequence(out, through_tmux);
        put_text(out, "_G");
        if (at == 0) {
            put_text(out, "a=T,f=100,q=2,C=1,p=1,i=");
            put_number(out, id);
            if (image.fills_cells) {
                put_text(out, ",c=");
                put_number(out, image.columns);
                put_text(out, ",r=");
                put_number(out, image.rows);
            }
            put_text(out, ",");
        }
        put_text(out, at + piece < length ? "m=1;" : "m=0;");
        put_base64(out, png_file + at, std::min(piece, length - at));
        close_sequence_with_st(out, through_tmux);
    }
}

// iTerm2's inline image: the whole PNG file in one sequence, at its own size
// or stretched over its cells; the cursor stays.
void write_iterm_image(const PictureImage& image, std::size_t length, bool through_tmux,
                       TerminalWriter* out) {
    const char* unit = image.fills_cells ? "" : "px";
    open_sequence(out, through_tmux);
    put_text(out, "]1337;File=inline=1;size=");
    put_number(out, static_cast<int>(length));
    put_text(out, ";width=");
    put_number(out, image.fills_cells ? image.columns : image.width);
    put_text(out, unit);
    put_text(out, ";height=");
    put_number(out, image.fills_cells ? image.rows : image.height);
    put_text(out, unit);
    put_text(out, ";preserveAspectRatio=0;doNotMoveCursor=1:");
    put_base64(out, png_file, length);
    put_text(out, "\a");
    if (through_tmux) put_text(out, "\x1b\\");
}

}  // namespace

void write_picture_image(const Screen& shown, const PictureImage& image, int id, PictureKind kind,
                         bool through_tmux, TerminalWriter* out) {
    if (kind == PictureKind::sixel) {
        open_sequence(out, through_tmux);
        write_sixel_image(shown, image, out);
        close_sequence_with_st(out, through_tmux);
        return;
    }
    if (kind != PictureKind::kitty && kind != PictureKind::iterm) return;
    std::size_t length = encode_png(shown, image, png_file, sizeof png_file);
    if (length == 0) return;
    if (kind == PictureKind::kitty) {
        write_kitty_image(image, length, id, through_tmux, out);
    } else {
        write_iterm_image(image, length, through_tmux, out);
    }
}

void remove_kitty_images(int first_id, bool through_tmux, TerminalWriter* out) {
    for (int id = first_id; id <= max_picture_images; ++id) {
        open_sequence(out, through_tmux);
        put_text(out, "_Ga=d,d=I,q=2,i=");
        put_number(out, id);
        close_sequence_with_st(out, through_tmux);
    }
}

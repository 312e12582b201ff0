// tools/psf_to_cpp.cpp: turns a console font (PSF 1 or 2, with its Unicode
// table) into a C++ source holding 256 glyphs in code-page-437 order.
// Usage: psf_to_cpp FONT.psf[.gz] HEIGHT ARRAY_NAME OUTPUT.cpp [MORE_FONTS...]
// A compressed font is read through `gzip -dc`. Every font must be 8 pixels
// wide and HEIGHT pixels high. A code whose character the first font lacks is
// drawn here as a pattern when it is a block element, else taken from the
// first of the other fonts that has it; one that none has is blank.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "display/code_page.h"

namespace {

// Characters that fonts use in place of the usual one for some codes.
struct Alternate {
    int code;
    char32_t character;
};
const Alternate alternates[] = {
    {0x10, 0x25B6}, {0x11, 0x25C0}, {0xE1, 0x03B2}, {0xE4, 0x2211}, {0xE6, 0x03BC},
    {0xEA, 0x2126}, {0xED, 0x03D5}, {0xEE, 0x2208}, {0xF9, 0x00B7}, {0xFF, 0x0020},
};

// The character of `code`, or with `alternate` its alternate; 0 for none.
char32_t character_of(int code, bool alternate) {
    if (alternate) {
        for (const Alternate& entry : alternates) {
            if (entry.code == code) return entry.character;
        }
        return 0;
    }
    return code_page_437[code];
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "psf_to_cpp: %s\n", message.c_str());
    std::exit(1);
}

std::vector<std::uint8_t> read_font_file(const std::string& path) {
    bool compressed = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
    std::FILE* file = compressed ? popen(("gzip -dc '" + path + "'").c_str(), "r")
                                 : std::fopen(path.c_str(), "rb");
    if (file == nullptr) fail("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        bytes.insert(bytes.end(), block, block + got);
    }
    int status = compressed ? pclose(file) : std::fclose(file);
    if (status != 0) fail("cannot read " + path);
    return bytes;
}

std::uint32_t little_endian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    if (at + size > bytes.size()) fail("the font file is cut short");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

struct Font {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::size_t first_glyph;  // offset of glyph 0
    std::size_t glyph_count;
    std::size_t glyph_bytes;
    int height, width;
    std::map<char32_t, std::size_t> glyph_of;  // Unicode character -> glyph
};

// PSF 1: the Unicode table holds 16-bit characters, each glyph's list ended
// by 0xFFFF; 0xFFFE starts sequences of combined characters, which are skipped.
void read_psf1(const std::vector<std::uint8_t>& bytes, Font* font) {
    int mode = bytes[2];
    font->height = bytes[3];
    font->width = 8;
    font->glyph_bytes = static_cast<std::size_t>(font->height);
    font->glyph_count = (mode & 1) != 0 ? 512 : 256;
    font->first_glyph = 4;
    if ((mode & 6) == 0) fail("the font has no Unicode table");
    std::size_t at = font->first_glyph + font->glyph_count * font->glyph_bytes;
    for (std::size_t glyph = 0; glyph < font->glyph_count; ++glyph) {
        bool in_sequence = false;
        for (std::uint32_t entry; (entry = little_endian(bytes, at, 2)) != 0xFFFF; at += 2) {
            if (entry == 0xFFFE) in_sequence = true;
            if (!in_sequence) font->glyph_of.emplace(entry, glyph);
        }
        at += 2;
    }
}

// Decodes one UTF-8 character at `at` and moves past it.
char32_t decode_utf8(const std::vector<std::uint8_t>& bytes, std::size_t* at) {
    std::uint8_t lead = bytes[(*at)++];
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (*at >= bytes.size()) fail("the Unicode table is cut short");
        value = value << 6 | (bytes[(*at)++] & 0x3F);
    }
    return value;
}

// PSF 2: the Unicode table holds UTF-8 characters, each glyph's list ended by
// 0xFF; 0xFE starts sequences, which are skipped.
void read_psf2(const std::vector<std::uint8_t>& bytes, Font* font) {
    std::uint32_t header_size = little_endian(bytes, 8, 4);
    std::uint32_t flags = little_endian(bytes, 12, 4);
    font->glyph_count = little_endian(bytes, 16, 4);
    font->glyph_bytes = little_endian(bytes, 20, 4);
    font->height = static_cast<int>(little_endian(bytes, 24, 4));
    font->width = static_cast<int>(little_endian(bytes, 28, 4));
    font->first_glyph = header_size;
    if ((flags & 1) == 0) fail("the font has no Unicode table");
    std::size_t at = font->first_glyph + font->glyph_count * font->glyph_bytes;
    for (std::size_t glyph = 0; glyph < font->glyph_count; ++glyph) {
        bool in_sequence = false;
        while (true) {
            if (at >= bytes.size()) fail("the Unicode table is cut short");
            if (bytes[at] == 0xFF) break;
            if (bytes[at] == 0xFE) {
                in_sequence = true;
                ++at;
                continue;
            }
            char32_t character = decode_utf8(bytes, &at);
            if (!in_sequence) font->glyph_of.emplace(character, glyph);
        }
        ++at;
    }
}

// The block elements of code page 437, drawn when the font lacks them.
bool draw_block_element(int code, int height, std::uint8_t* rows) {
    for (int y = 0; y < height; ++y) {
        bool upper = y < height / 2;
        bool odd = y % 2 != 0;
        switch (code) {
            case 0xB0:
                rows[y] = odd ? 0x22 : 0x88;
                break;  // light shade
            case 0xB1:
                rows[y] = odd ? 0x55 : 0xAA;
                break;  // medium shade
            case 0xB2:
                rows[y] = odd ? 0xDD : 0x77;
                break;  // dark shade
            case 0xDB:
                rows[y] = 0xFF;
                break;  // full block
            case 0xDC:
                rows[y] = upper ? 0x00 : 0xFF;
                break;
            case 0xDD:
                rows[y] = 0xF0;
                break;
            case 0xDE:
                rows[y] = 0x0F;
                break;
            case 0xDF:
                rows[y] = upper ? 0xFF : 0x00;
                break;
            case 0xFE:
                rows[y] = y >= height / 4 && y < height - height / 4 ? 0x7E : 0x00;
                break;
            default:
                return false;
        }
    }
    return true;
}

// Reads the font at `path` and checks its glyphs' size.
Font read_font(const std::string& path, int height) {
    Font font{};
    font.path = path;
    font.bytes = read_font_file(path);
    const std::vector<std::uint8_t>& bytes = font.bytes;
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        read_psf1(bytes, &font);
    } else if (bytes.size() >= 32 && little_endian(bytes, 0, 4) == 0x864AB572) {
        read_psf2(bytes, &font);
    } else {
        fail(path + " is no PSF font");
    }
    if (font.width != 8 || font.height != height) {
        fail(path + " has " + std::to_string(font.width) + " x " + std::to_string(font.height) +
             " glyphs, not 8 x " + std::to_string(height));
    }
    if (font.first_glyph + font.glyph_count * font.glyph_bytes > bytes.size()) {
        fail(path + " is cut short");
    }
    return font;
}

// Copies the glyph of `code` from `font`, by its character or its alternate,
// into `rows`; false when the font has neither.
bool copy_glyph(const Font& font, int code, std::uint8_t* rows, int height) {
    for (bool alternate : {false, true}) {
        char32_t character = character_of(code, alternate);
        auto glyph = font.glyph_of.find(character);
        if (character == 0 || glyph == font.glyph_of.end()) continue;
        std::memcpy(rows, &font.bytes[font.first_glyph + glyph->second * font.glyph_bytes],
                    static_cast<std::size_t>(height));
        return true;
    }
    return false;
}

std::string file_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        fail("usage: psf_to_cpp FONT.psf[.gz] HEIGHT ARRAY_NAME OUTPUT.cpp [MORE_FONTS...]");
    }
    int height = std::atoi(argv[2]);
    std::string name = argv[3];
    std::vector<Font> fonts;
    fonts.push_back(read_font(argv[1], height));
    for (int i = 5; i < argc; ++i) fonts.push_back(read_font(argv[i], height));
    std::string sources = file_name(fonts[0].path);
    for (std::size_t i = 1; i < fonts.size(); ++i) sources += " and " + file_name(fonts[i].path);

    std::FILE* out = std::fopen(argv[4], "w");
    if (out == nullptr) fail(std::string("cannot write ") + argv[4]);
    std::fprintf(out,
                 "// Generated by tools/psf_to_cpp from %s: code-page-437 glyphs, 8 x %d.\n"
                 "#include <cstdint>\n\n"
                 "extern const std::uint8_t %s[256][%d];\n"
                 "const std::uint8_t %s[256][%d] = {\n",
                 sources.c_str(), height, name.c_str(), height, name.c_str(), height);
    for (int code = 0; code < 256; ++code) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(height), 0);
        std::string note;  // where the glyph came from, when not from the first font
        if (!copy_glyph(fonts[0], code, rows.data(), height)) {
            note = " (drawn)";
            if (!draw_block_element(code, height, rows.data())) {
                note = " (not in the fonts)";
                for (std::size_t i = 1; i < fonts.size(); ++i) {
                    if (copy_glyph(fonts[i], code, rows.data(), height)) {
                        note = " (from " + file_name(fonts[i].path) + ")";
                        break;
                    }
                }
            }
        }
        std::fprintf(out, "    {");
        for (int y = 0; y < height; ++y) std::fprintf(out, "%s0x%02X", y == 0 ? "" : ", ", rows[y]);
        std::fprintf(out, "},  // 0x%02X%s\n", code, note.c_str());
    }
    std::fprintf(out, "};\n");
    if (std::fclose(out) != 0) fail(std::string("cannot write ") + argv[4]);
    return 0;
}

// frontends/terminal/terminal_transcript.cpp: the dialogue kept and written
// out as plain lines.
#include "frontends/terminal/terminal_transcript.h"

#include <cstring>

#include "display/code_page.h"

void append_transcript(Transcript* transcript, const char* text, std::size_t length) {
    std::size_t room = sizeof transcript->text;
    if (length >= room) {  // only the newest part of a text this long can stay
        text += length - room / 2;
        length = room / 2;
    }
    if (transcript->length + length > room) {
        const char* end = transcript->text + transcript->length;
        const char* from = transcript->text + transcript->length / 2;
        while (from < end && *from != '\n') ++from;
        if (from < end) ++from;
        transcript->length = static_cast<std::size_t>(end - from);
        std::memmove(transcript->text, from, transcript->length);
    }
    std::memcpy(transcript->text + transcript->length, text, length);
    transcript->length += length;
}

void write_transcript(Transcript* transcript, TerminalWriter* out) {
    if (transcript->length == 0) return;
    std::size_t blanks = 0;  // held back: blanks that end a line are left out
    for (std::size_t i = 0; i < transcript->length; ++i) {
        auto code = static_cast<unsigned char>(transcript->text[i]);
        if (code == ' ') {
            ++blanks;
        } else if (code == '\n') {
            blanks = 0;
            put_bytes(out, "\n", 1);
        } else if (code != '\r') {
            for (; blanks > 0; --blanks) put_bytes(out, " ", 1);
            put_character(out, code_page_437[code]);
        }
    }
    if (transcript->text[transcript->length - 1] != '\n') put_bytes(out, "\n", 1);
    send_written(out);
    transcript->length = 0;
}

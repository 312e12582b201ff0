// tests/frontends/terminal/terminal_transcript_test.cpp: the dialogue left on
// the terminal's own screen: plain lines without trailing blanks, the newest
// part when it overflows.
#include "frontends/terminal/terminal_transcript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Collects every byte that the writer's callback flushes; written_out clears it before each write.
std::string written;
void record(const char* bytes, std::size_t length) { written.append(bytes, length); }

// Runs write_transcript through a TerminalWriter that has a 256-byte buffer and record as its
// sink, and returns everything it flushed.
std::string written_out(Transcript* transcript) {
    static char buffer[256];
    TerminalWriter out = {record, buffer, sizeof buffer, 0};
    written.clear();
    write_transcript(transcript, &out);
    return written;
}

TEST(TerminalTranscript, LinesLoseTrailingBlanksAndEndWithALineEnd) {
    struct Case {
        const char* name;
        std::string kept;
        std::string shown;
    };
    const Case cases[] = {
        {"answers padded with blanks", ">a = 1    \n  = 1          \n>", ">a = 1\n  = 1\n>\n"},
        {"blanks inside a line stay", "x  y \n", "x  y\n"},
        {"a return has no plain form", "abc\rdef\n", "abcdef\n"},
        {"code page 437 as UTF-8", "\x82 \n", "\xC3\xA9\n"},
        {"a row of blanks", "      \n", "\n"},
        {"nothing kept", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One transcript is reused across cases; setting length to 0 empties it before each case.
        static Transcript transcript;
        transcript.length = 0;
        append_transcript(&transcript, c.kept.data(), c.kept.size());
        EXPECT_EQ(written_out(&transcript), c.shown);
        // Writing the transcript also empties it.
        EXPECT_EQ(transcript.length, 0u);
    }
}

TEST(TerminalTranscript, KeepsTheNewestPartFromALineStart) {
    static Transcript transcript;
    transcript.length = 0;
    std::string line = std::string(99, 'a') + "\n";
    // 1000 lines of 100 bytes, plus "last\n", is more than the transcript holds, which the check
    // below on text's size confirms, so the oldest part must be dropped.
    for (int i = 0; i < 1000; ++i) append_transcript(&transcript, line.data(), line.size());
    append_transcript(&transcript, "last\n", 5);
    std::string shown = written_out(&transcript);
    EXPECT_LT(shown.size(), sizeof transcript.text);
    // What remains starts with a whole line, never part of one.
    EXPECT_EQ(shown.substr(0, line.size()), line);  // cut at a line's start
    EXPECT_EQ(shown.substr(shown.size() - 5), "last\n");
}

}  // namespace

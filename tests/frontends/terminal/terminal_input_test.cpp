// tests/frontends/terminal/terminal_input_test.cpp: the terminal's bytes read
// into keys by the input's state machine: byte streams that once stopped the
// keys or typed a sequence's remains into the line, each followed by a
// command typed, which must come through whole; overlong sequences dropped;
// answers taken out whenever they come, apart from the keys of the same read.
#include "frontends/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/typed_input.h"

namespace {

struct Reader {
    TerminalInput input;
    TerminalAnswers answers = {};
    MouseModes modes = {};
    Reader() { clear_terminal_input(&input); }

    // Feeds `bytes` as reads of at most the room there is, taking nothing
    // out (the program computes); returns what stays.
    std::string feed(const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t room = 0;
            unsigned char* into = input_room(&input, &room);
            if (room == 0) break;  // full of whole keys
            std::size_t count = std::min(room, bytes.size() - at);
            std::copy(bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(at + count), into);
            add_terminal_input(&input, count, &answers, &modes);
            at += count;
        }
        return pending();
    }
    std::string pending() const {
        return {reinterpret_cast<const char*>(input.pending), input.length};
    }
    // Takes the whole keys that wait, as the prompt does; after a pause,
    // what is unfinished first ends.
    std::vector<int> take_keys(bool paused) {
        if (paused) end_unfinished_sequence(&input);
        std::vector<int> keys;
        while (input.length > 0) {
            std::size_t used = 0;
            int key = next_terminal_key(&input, 0, !paused, &used);
            if (used == 0) break;
            drop_terminal_input(&input, 0, used);
            if (key != 0) keys.push_back(key);
        }
        return keys;
    }
};

std::vector<int> keys_of(const std::string& text) {
    std::vector<int> keys;
    for (char c : text)
        keys.push_back(c == '\r' ? static_cast<int>(key_enter) : static_cast<unsigned char>(c));
    return keys;
}

struct StreamCase {
    const char* name;
    std::string bytes;
    bool pause;              // the terminal sends nothing more for a while after them
    std::vector<int> keys;   // the keys they give, before the command typed
    int attributes_answers;  // answers to the attributes' question among them
};

// Each stream, in one read, then "a = 6*7" and Enter typed in the next: the
// stream's own keys and then exactly the command come out, and no answer.
TEST(TerminalInput, NoByteStreamStopsTheKeysOrTypesIntoTheLine) {
    const std::string long_text(300, 'q');
    const StreamCase cases[] = {
        {"unterminated device control string", "\x1bP" + long_text, true, {}, 0},
        {"unterminated operating system command", "\x1b]" + long_text, true, {}, 0},
        {"unterminated application program command", "\x1b_" + long_text, true, {}, 0},
        {"overlong string broken off by an answer",
         "\x1bP" + long_text + "\x1b[?62;4c",
         false,
         {},
         1},
        {"overlong string broken off by a key", "\x1b]" + long_text + "\x1b[A", false, {key_up}, 0},
        {"short string broken off by an answer", "\x1b_Gi=31\x1b[?62;4c", false, {}, 1},
        {"a lone escape after a string", "\x1b]0;title\x1b\x1b[A", false, {key_escape, key_up}, 0},
        {"string cancelled by CAN", "\x1bPabc\x18", false, {}, 0},
        {"control sequence cancelled by SUB", "\x1b[12\x1a", false, {}, 0},
        {"Ctrl-C typed into an overlong string",
         "\x1bP" + long_text + "\x03",
         false,
         {key_interrupt},
         0},
        {"Enter typed into a string", "\x1b_" + long_text + "\r", false, {key_enter}, 0},
        {"Ctrl-C after the keypad's escape", "\x1bO\x03", false, {key_interrupt}, 0},
        {"an answer and keys in one read", "x\x1b[?62;4cy", false, {'x', 'y'}, 1},
        {"a control sequence longer than the buffer",
         "\x1b[" + std::string(600, '1') + "x",
         false,
         {},
         0},
        {"an attributes' answer longer than its bound",
         "\x1b[?" + std::string(400, '1') + "c",
         false,
         {},
         1},
        {"a terminated string longer than the buffer",
         "\x1b_G" + std::string(900, 'A') + "\x1b\\",
         false,
         {},
         0},
        {"a late name among keys", "a\x1bP>|kitty(0.26.5)\x1b\\b", false, {'a', 'b'}, 0},
        {"Escape, an answer, then what looks like the rest of one", "\x1b\x1b[6;16;8t[?2;0;9S",
         false, keys_of("\x1b[?2;0;9S"), 0},
        {"Escape, a sequence cancelled, then a bracket", "\x1b\x1b[12\x18[A", false,
         keys_of("\x1b[A"), 0},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader;
        reader.feed(c.bytes);
        std::vector<int> keys = reader.take_keys(c.pause);
        reader.feed("a = 6*7\r");
        std::vector<int> command = reader.take_keys(false);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(command, keys_of("a = 6*7\r"));
        EXPECT_EQ(reader.answers.attributes_answers, c.attributes_answers);
        EXPECT_EQ(reader.input.length, 0u);
    }
}

// A sequence waits for the rest of it across reads, and a pause ends it: a
// lone escape is the Escape key, anything longer goes.
TEST(TerminalInput, WaitsForTheRestOfASequenceUntilAPause) {
    Reader reader;
    EXPECT_EQ(reader.feed("a\x1b[1;"), "a\x1b[1;");
    EXPECT_EQ(reader.take_keys(false), std::vector<int>{'a'});
    reader.feed("5D");
    EXPECT_EQ(reader.take_keys(false), std::vector<int>{key_word_left});

    reader.feed("\x1b");
    EXPECT_TRUE(reader.take_keys(false).empty());
    EXPECT_EQ(reader.take_keys(true), std::vector<int>{key_escape});

    reader.feed("\x1b]0;a title cut");
    EXPECT_TRUE(reader.take_keys(true).empty());
    reader.feed("b");
    EXPECT_EQ(reader.take_keys(false), std::vector<int>{'b'});
}

TEST(TerminalInput, TakesAnswersWhenTheyComeAndKnowsKittyByItsId) {
    Reader reader;
    EXPECT_EQ(reader.feed("\x1b_Gi=7;OK\x1b\\q"), "q");
    EXPECT_FALSE(reader.answers.kitty);  // not the id the query was sent with
    EXPECT_EQ(reader.feed("\x1b_Gi=31;OK\x1b\\"), "q");
    EXPECT_TRUE(reader.answers.kitty);
    EXPECT_EQ(reader.feed("\x1b[?1006;2$y\x1b[6;20;10t"), "q");
    EXPECT_TRUE(reader.modes.cells);
    EXPECT_EQ(reader.answers.cell_width, 10);
    // A mouse report stays for the keys, whole.
    EXPECT_EQ(reader.feed("\x1b[<0;12;5M"), "q\x1b[<0;12;5M");
}

}  // namespace

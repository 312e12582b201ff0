// tests/frontends/terminal/terminal_answers_test.cpp: the terminal's answers to the
// questions of start-up taken out from among typed keys, and the picture
// kind chosen from them and the environment.
#include "frontends/terminal/terminal_answers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Taken {
    TerminalAnswers answers = {};
    std::string rest;
};

Taken take(const std::string& bytes) {
    Taken taken;
    unsigned char pending[512];
    std::size_t length = bytes.size();
    std::copy(bytes.begin(), bytes.end(), pending);
    take_terminal_answers(pending, &length, &taken.answers);
    taken.rest.assign(reinterpret_cast<char*>(pending), length);
    return taken;
}

// Each terminal's answers, in the order they come, with keys typed between
// them: the answers are understood and the keys stay, in order.
TEST(TerminalAnswersTest, AnswersAreTakenAndKeysStay) {
    Taken kitty = take(
        "a\x1b_Gi=31;OK\x1b\\b\x1b[?2026;2$y\x1bP>|kitty(0.26.5)\x1b\\\x1b[6;20;10t\x1b[?62;c");
    EXPECT_EQ(kitty.answers.attributes_answers, 1);
    EXPECT_TRUE(kitty.answers.kitty);
    EXPECT_TRUE(kitty.answers.synchronized);
    EXPECT_FALSE(kitty.answers.sixel);
    EXPECT_EQ(kitty.answers.cell_width, 10);
    EXPECT_EQ(kitty.answers.cell_height, 20);
    EXPECT_STREQ(kitty.answers.name, "kitty(0.26.5)");
    EXPECT_EQ(kitty.rest, "ab");

    Taken xterm =
        take("\x1b[?2;0;1000;1000S\x1b[?2026;0$y\x1b[6;30;15t\x1b[?63;1;2;4;6;9;15;22c\x1b[A");
    EXPECT_TRUE(xterm.answers.sixel);
    EXPECT_FALSE(xterm.answers.synchronized);
    EXPECT_EQ(xterm.answers.sixel_width, 1000);
    EXPECT_EQ(xterm.answers.sixel_height, 1000);
    EXPECT_EQ(xterm.answers.cell_width, 15);
    EXPECT_EQ(xterm.rest, "\x1b[A");  // Up, typed after the answers

    // A refused query, a failed geometry, absurd cell sizes, nothing complete.
    Taken odd = take("\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?2;3;0;0S\x1b[6;900;0t\x1b[?1;2");
    EXPECT_FALSE(odd.answers.kitty);
    EXPECT_EQ(odd.answers.attributes_answers, 0);
    EXPECT_EQ(odd.answers.sixel_width, 0);
    EXPECT_EQ(odd.answers.cell_width, 0);
    EXPECT_EQ(odd.rest, "\x1b[?1;2");
}

// Inside tmux the attributes are asked twice, once of tmux and once passed
// on to the terminal outside: both answers are counted, wherever they come
// among the keys and however many arrive in one read, and none stays behind.
TEST(TerminalAnswersTest, EveryAttributesAnswerIsCountedAndTakenOut) {
    Taken tmux_and_outside = take("\x1b[?1;2cx\x1b[?63;1;2;4;6;9;15;22cy");
    EXPECT_EQ(tmux_and_outside.answers.attributes_answers, 2);
    EXPECT_EQ(tmux_and_outside.rest, "xy");
    Taken flood = take("\x1b[?1;2c\x1b[?1;2c\x1b[?1;2c\x1b[?1;2c");
    EXPECT_EQ(flood.answers.attributes_answers, 2);  // two tell all start-up needs
    EXPECT_EQ(flood.rest, "");
}

// TARVEX_PICTURE first; then kitty's answer, iTerm2's names, sixel, cells.
// Inside tmux the answers are tmux's: images only by hand, through tmux.
TEST(TerminalAnswersTest, PictureKindFollowsTheNameThenTheAnswers) {
    TerminalAnswers kitty = {};
    kitty.kitty = kitty.sixel = true;
    TerminalAnswers sixel = {};
    sixel.sixel = true;
    TerminalAnswers wezterm = {};
    std::strcpy(wezterm.name, "WezTerm 20240203");
    TerminalAnswers plain = {};
    struct Case {
        const TerminalAnswers* answers;
        TerminalNames names;
        PictureKind kind;
    };
    const Case cases[] = {
        {&kitty, {nullptr, nullptr, nullptr, false, false}, PictureKind::kitty},
        {&kitty, {"sixel", nullptr, nullptr, false, false}, PictureKind::sixel},
        {&kitty, {"cells", nullptr, nullptr, false, false}, PictureKind::cells},
        {&kitty, {"auto", nullptr, nullptr, false, false}, PictureKind::kitty},
        {&sixel, {nullptr, "iTerm.app", nullptr, false, false}, PictureKind::iterm},
        {&sixel, {nullptr, nullptr, "iTerm2", false, false}, PictureKind::iterm},
        {&plain, {nullptr, "vscode", nullptr, false, false}, PictureKind::iterm},
        {&wezterm, {nullptr, nullptr, nullptr, false, false}, PictureKind::iterm},
        {&sixel, {nullptr, nullptr, nullptr, false, false}, PictureKind::sixel},
        {&plain, {nullptr, nullptr, nullptr, false, false}, PictureKind::cells},
        {&plain, {"iterm", nullptr, nullptr, false, false}, PictureKind::iterm},
        {&sixel, {nullptr, nullptr, nullptr, true, true}, PictureKind::cells},
        {&plain, {"kitty", nullptr, nullptr, true, false}, PictureKind::cells},
        {&plain, {"kitty", nullptr, nullptr, true, true}, PictureKind::kitty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.names.picture ? c.names.picture : "-") << " "
                                        << (c.names.term_program ? c.names.term_program : "-")
                                        << " tmux " << c.names.inside_tmux);
        EXPECT_EQ(choose_picture_kind(*c.answers, c.names), c.kind);
    }
    EXPECT_TRUE(picture_name_known(nullptr));
    EXPECT_TRUE(picture_name_known("iterm"));
    EXPECT_FALSE(picture_name_known("iterm2"));
}

}  // namespace

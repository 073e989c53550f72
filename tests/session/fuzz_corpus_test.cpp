/*
 * Replays stored byte sequences as sessions of window events and checks the byte format itself. A
 * seed is decoded into events and played, and playChecked returns an empty optional when no rule
 * was broken. The format tests write events with SessionBytes and decode them again, so that
 * writer and decoder stay in step.
 */
#include "tests/support/seed_corpus.h"
#include "tests/support/session_checks.h"
#include "tests/support/session_script.h"

#include <gtest/gtest.h>
#include <string>

namespace vantrel::testing_session {
namespace {

class Seed : public ::testing::TestWithParam<std::string> {};

TEST_P(Seed, keeps_every_rule_after_every_event) {
    const auto session = decodeSession(seedBytes(GetParam()));
    // An empty session would pass without playing a single event, so a seed that decodes to
    // nothing fails here.
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(playChecked(session), std::nullopt);
}

// The seed name becomes the test name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(FuzzCorpus, Seed, ::testing::ValuesIn(seedNames()),
                         [](const auto& info) { return info.param; });

TEST(SessionBytes, decode_to_the_events_they_were_written_from) {
    SessionBytes bytes;
    bytes.click(Button::Command22).clickDisplay(5).clickDisplay();
    bytes.key({vk::left, std::nullopt}, 7)
        .key({'V', 22}, 2, vk::control)
        .type("7")
        .typeOnKeypad("+");
    // 0xD800 is a lone surrogate, which valid UTF-8 cannot carry; the code point form has to bring
    // it through unchanged.
    bytes.tab().pasteUtf8("1\xc3\xa9").pasteCodePoints(Text(U"\U0001F600") + char32_t{0xD800});
    bytes.pasteAlphabet(alphabetIndices("1e")).pasteRepeated(alphabetIndices("12"), 5);
    bytes.clipboard(false, false).clipboard(true);
    const auto events = decodeSession(bytes.bytes());
    ASSERT_EQ(events.size(), 14u);
    EXPECT_EQ(std::get<ClickButton>(events[0]).button, Button::Command22);
    EXPECT_EQ(std::get<ClickDisplay>(events[1]).caret, std::optional<std::size_t>(5));
    EXPECT_EQ(std::get<ClickDisplay>(events[2]).caret, std::nullopt);
    EXPECT_EQ(std::get<PressKey>(events[3]).repeats, 7);
    EXPECT_EQ(std::get<PressKey>(events[3]).keystroke.charCode, std::nullopt);
    const auto& chord = std::get<PressKey>(events[4]);
    EXPECT_EQ(chord.modifier, std::optional<std::int16_t>(vk::control));
    EXPECT_EQ(chord.keystroke.keyCode, 'V');
    EXPECT_EQ(chord.keystroke.charCode, std::optional<std::int16_t>(22));
    EXPECT_EQ(chord.repeats, 2);
    EXPECT_EQ(std::get<PressKey>(events[5]).keystroke.charCode, std::optional<std::int16_t>('7'));
    EXPECT_EQ(std::get<PressKey>(events[6]).keystroke.keyCode, vk::add);
    EXPECT_TRUE(std::holds_alternative<PressTab>(events[7]));
    EXPECT_EQ(std::get<Paste>(events[8]).text, U"1\u00e9");
    EXPECT_EQ(std::get<Paste>(events[9]).text, Text(U"\U0001F600") + char32_t{0xD800});
    EXPECT_EQ(std::get<Paste>(events[10]).text, U"1e");
    // The 5 is the length of the result, not a number of copies: 12 is repeated and cut to five
    // characters.
    EXPECT_EQ(std::get<Paste>(events[11]).text, U"12121");
    EXPECT_FALSE(std::get<SetClipboard>(events[12]).available);
    EXPECT_FALSE(std::get<SetClipboard>(events[12]).holdsText);
    EXPECT_TRUE(std::get<SetClipboard>(events[13]).available);
    EXPECT_TRUE(std::get<SetClipboard>(events[13]).holdsText);
}

TEST(SessionBytes, an_event_cut_short_ends_the_session) {
    SessionBytes bytes;
    bytes.click(Button::Command7).key({'5', '5'});
    auto cut = bytes.bytes();
    cut.pop_back();
    // The key event has lost its last byte and is dropped whole, while the complete click before
    // it stays.
    EXPECT_EQ(decodeSession(cut).size(), 1u);
}

} // namespace
} // namespace vantrel::testing_session

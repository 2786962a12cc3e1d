// The text a Windows console is handed: gathered in a fixed buffer and handed
// over in pieces that never split a character, whatever units come in.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "output/console_text.h"

namespace {

std::vector<std::vector<wchar_t>> Pieces;
bool Refuse = false;

bool Record(const wchar_t* units, std::size_t count) {
    Pieces.emplace_back(units, units + count);
    return !Refuse;
}

void StartConsole(bool refuse = false) {
    Pieces.clear();
    Refuse = refuse;
    SetConsoleWriter(Record);
}

std::vector<wchar_t> Received() {
    std::vector<wchar_t> all;
    for (const auto& piece : Pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

bool IsHigh(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Every piece fits the buffer, and none ends between the two units of a pair.
void ExpectWholePieces() {
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        ASSERT_FALSE(Pieces[i].empty());
        EXPECT_LE(Pieces[i].size(), kConsoleUnits);
        if (i + 1 < Pieces.size()) {
            EXPECT_FALSE(IsHigh(Pieces[i].back()) && IsLow(Pieces[i + 1].front())) << "pair split after piece " << i;
        }
    }
}

TEST(ConsoleText, AnyUnitsGoOverWholeAndInOrder) {
    // Runs of unpaired surrogates of either kind, pairs, and other units,
    // far more than the buffer holds.
    const wchar_t kinds[] = {L'a', 0x0416, static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
    std::mt19937 random(26);
    for (int round = 0; round < 40; ++round) {
        std::vector<wchar_t> units;
        const std::size_t size = 1 + random() % (3 * kConsoleUnits);
        while (units.size() < size) {
            const wchar_t unit = kinds[random() % 4];
            units.insert(units.end(), 1 + random() % 600, unit);
        }
        units.resize(size);
        units.push_back(0);
        StartConsole();
        PutConsoleUnits(units.data());
        ASSERT_TRUE(FlushConsoleText());
        units.pop_back();
        EXPECT_EQ(Received(), units) << "round " << round;
        ExpectWholePieces();
    }
}

TEST(ConsoleText, APairAtTheBuffersLastUnitsGoesOverWhole) {
    // The pair's high surrogate lands on the buffer's last unit, or on the
    // one before: either way one piece ends before the pair or after it.
    for (const std::size_t before : {kConsoleUnits - 2, kConsoleUnits - 1}) {
        std::vector<wchar_t> units(before, L'a');
        units.insert(units.end(), {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), L'b'});
        for (const bool asCharacters : {false, true}) {
            StartConsole();
            if (asCharacters) {
                for (std::size_t i = 0; i < before; ++i) PutConsoleCharacter('a');
                PutConsoleCharacter(0x1F600);
                PutConsoleCharacter('b');
            } else {
                std::vector<wchar_t> text = units;
                text.push_back(0);
                PutConsoleUnits(text.data());
            }
            ASSERT_TRUE(FlushConsoleText());
            EXPECT_EQ(Received(), units) << before << " units before";
            ExpectWholePieces();
        }
    }
}

TEST(ConsoleText, LoneSurrogatesFillTheBufferExactly) {
    for (const wchar_t lone : {static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0xD800)}) {
        std::vector<wchar_t> units(2 * kConsoleUnits + 1, lone);
        units.push_back(0);
        StartConsole();
        PutConsoleUnits(units.data());
        ASSERT_TRUE(FlushConsoleText());
        EXPECT_EQ(Received().size(), 2 * kConsoleUnits + 1);
        ExpectWholePieces();
    }
}

TEST(ConsoleText, CharactersLineEndsAsCrLfAndPairsStayWhole) {
    StartConsole();
    std::vector<wchar_t> expected;
    for (std::size_t i = 0; i < kConsoleUnits; ++i) {
        PutConsoleCharacter('x');
        PutConsoleCharacter(0x1F600);
        PutConsoleCharacter('\n');
        expected.insert(expected.end(),
                        {L'x', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), L'\r', L'\n'});
    }
    ASSERT_TRUE(FlushConsoleText());
    EXPECT_EQ(Received(), expected);
    ExpectWholePieces();
    for (std::size_t i = 0; i + 1 < Pieces.size(); ++i) {
        EXPECT_FALSE(Pieces[i].back() == L'\r' && Pieces[i + 1].front() == L'\n') << "CR LF split";
    }
}

TEST(ConsoleText, ARefusalIsReportedAndNothingMoreIsHandedOver) {
    StartConsole(true);
    for (std::size_t i = 0; i < 3 * kConsoleUnits; ++i) PutConsoleCharacter('x');
    EXPECT_FALSE(FlushConsoleText());
    EXPECT_EQ(Pieces.size(), 1u);
    StartConsole();
    PutConsoleCharacter('y');
    EXPECT_TRUE(FlushConsoleText());
    EXPECT_EQ(Received(), std::vector<wchar_t>{L'y'});
}

}  // namespace

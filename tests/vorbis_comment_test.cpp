// The Vorbis comment report, run end to end: vendor string raw, comments in
// Windows-1251, and every read held inside the block its header declares.

#include <gtest/gtest.h>

#include "expected_report.h"
#include "flac_stream.h"
#include "program_runner.h"

using namespace flac;

namespace {

// Each report is followed by a STREAMINFO block that proves the walk found the
// block after the one under test.
const std::string kClosingStreamInfo = OneSecondBlock(true);

TEST(VorbisCommentReport, TypicalFileByteForByte) {
    const std::string vorbis = VorbisCommentBody("example encoder", {"TITLE=Песня", "ARTIST=Группа"});
    ASSERT_EQ(vorbis.size(), 66u);
    const std::string stream = kMarker + StreamInfoBlock(false, 44100, 2, 10584000) +
                               Block(false, kSeekTable, std::string(36, '\0')) +
                               Block(false, kVorbisComment, vorbis) +
                               Block(true, kPadding, std::string(8192, '\0'));
    const RunResult result = RunOn(stream, 25000000);
    EXPECT_EQ(result.output, Report("Sample rate: 44100\n"
                                    "Channels: 2\n"
                                    "Playtime: 240.000000 sec = 04:00\n"
                                    "Bitrate: 833333 bps\n"
                                    "-----------------------\n"
                                    "VORBIS_COMMENT found.\n"
                                    "BlockLength = 66 bytes\n"
                                    "Vendor string: example encoder\n"
                                    "CommentsCount: 2\n"
                                    "CommentLine: \x54\x49\x54\x4C\x45\x3D\xCF\xE5\xF1\xED\xFF\n"
                                    "CommentLine: \x41\x52\x54\x49\x53\x54\x3D\xC3\xF0\xF3\xEF\xEF\xE0\n"
                                    "-----------------------\n"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "") << "a report says nothing on standard error";
}

struct CommentCase {
    const char* name;
    std::string block;          // the VORBIS_COMMENT block, header included
    std::string expectedLines;  // its report
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }

class VorbisCommentCases : public testing::TestWithParam<CommentCase> {};

// Each block is followed by a STREAMINFO that must still be found and reported.
TEST_P(VorbisCommentCases, ReportsBlockAndFindsTheNext) {
    const CommentCase& c = GetParam();
    const std::string stream = kMarker + c.block + kClosingStreamInfo;
    const RunResult result = RunOn(stream);
    EXPECT_EQ(result.output, Report(c.expectedLines + OneSecondLines(stream.size())));
    EXPECT_EQ(result.status, 0);
}

std::string Body(const std::string& vendor, const std::vector<std::string>& comments) {
    return VorbisCommentBody(vendor, comments);
}
std::string Unflagged(const std::string& body) { return Block(false, kVorbisComment, body); }

const std::string k300 = std::string(255, 'a') + "Ж" + std::string(43, 'b');  // Ж leads at index 255
const std::string kLongVendor = std::string(2046, 'v') + "XYZ";
const std::string kLongComment = "C=" + std::string(2998, 'c');
const std::string kFraming = Body("v", {"A=1"}) + "\x01";

INSTANTIATE_TEST_SUITE_P(
    Blocks, VorbisCommentCases,
    testing::Values(
        CommentCase{"NoComments", Unflagged(Body("enc", {})), VorbisLines(11, "enc", 0, {})},
        CommentCase{"EmptyVendor", Unflagged(Body("", {"A=b"})), VorbisLines(15, "", 1, {"A=b"})},
        CommentCase{"EmptyComment", Unflagged(Body("enc", {"", "B=c"})),
                    VorbisLines(22, "enc", 2, {"", "B=c"})},
        CommentCase{"VendorPrintedRawCommentsConverted", Unflagged(Body("кодер", {"ARTIST=кодер"})),
                    VorbisLines(39, "кодер", 1, {"ARTIST=\xEA\xEE\xE4\xE5\xF0"})},
        // One '?' for each character that Windows-1251 lacks.
        CommentCase{"AccentsTheCodePageLacksShowAsQuestionMarks", Unflagged(Body("e", {"T=café © 日本"})),
                    VorbisLines(30, "e", 1, {"T=caf? \xA9 ??"})},
        CommentCase{"TypographyTheCodePageHas", Unflagged(Body("e", {"T=Song — Live", "N=№5"})),
                    VorbisLines(38, "e", 2, {"T=Song \x97 Live", "N=\xB9" "5"})},
        // Bytes that aren't UTF-8: where they read as Windows-1251 Cyrillic
        // (two letters side by side, none beside an ASCII letter), they are
        // that; otherwise each shows as '?' and the line goes on.
        CommentCase{"BytesThatArentUtf8", Unflagged(Body("e", {"T=Song \xE2\x80 Live", "N=\xC0\x80", "B=Bj\xF6rk!"})),
                    VorbisLines(47, "e", 3, {"T=Song \xE2\x80 Live", "N=\xC0\x80", "B=Bj?rk!"})},
        // A character that begins within the first 256 bytes is taken whole;
        // what an earlier, longer comment left behind never completes one.
        CommentCase{"StaleBytesOfALongerCommentNeverShow",
                    Unflagged(Body("e", {std::string(255, 'a') + "😀", std::string(255, 'b') + "\xF0"})),
                    VorbisLines(532, "e", 2, {std::string(255, 'a') + "?", std::string(255, 'b') + "?"})},
        CommentCase{"CommentPast256Bytes", Unflagged(Body("e", {k300})),
                    VorbisLines(313, "e", 1, {std::string(255, 'a') + "\xC6"})},
        CommentCase{"FramingByteInsideDeclaredLength", Unflagged(kFraming), VorbisLines(17, "v", 1, {"A=1"})},
        // Lengths and counts that the block can't hold.
        CommentCase{"VendorLengthCutByBlock", Unflagged(Bytes({0x05, 0x00})), VorbisLinesWithoutVendor(2)},
        CommentCase{"EmptyBlock", Unflagged(""), VorbisLinesWithoutVendor(0)},
        CommentCase{"CountCutByBlock", Unflagged(LittleEndian32(1) + "v" + "\x02"), VorbisLinesWithoutCount(6, "v")},
        CommentCase{"CountBeyondComments", Unflagged(LittleEndian32(1) + "v" + LittleEndian32(5) +
                                                     LittleEndian32(3) + "A=1" + LittleEndian32(3) + "B=2"),
                    VorbisLines(23, "v", 5, {"A=1", "B=2"})},
        CommentCase{"HugeCountInTinyBlock", Unflagged(LittleEndian32(1) + "v" + LittleEndian32(0xFFFFFFFF)),
                    VorbisLines(9, "v", 4294967295u, {})},
        CommentCase{"CommentCutByBlockEnd",
                    Unflagged(LittleEndian32(1) + "v" + LittleEndian32(3) + LittleEndian32(100) + "T=Ёлка"),
                    VorbisLines(23, "v", 3, {"T=\xA8\xEB\xEA\xE0"})},
        CommentCase{"VendorCutByBlockEnd", Unflagged(LittleEndian32(1000) + "partial"),
                    VorbisLinesWithoutCount(11, "partial")},
        // Strings longer than the scratch area keep their start and the rest is skipped.
        CommentCase{"VendorOver2047Bytes", Unflagged(Body(kLongVendor, {"A=1"})),
                    VorbisLines(4 + 2049 + 4 + 7, std::string(2046, 'v') + "X", 1, {"A=1"})},
        CommentCase{"CommentOver2048Bytes", Unflagged(Body("e", {kLongComment, "B=2"})),
                    VorbisLines(5 + 4 + 3004 + 7, "e", 2, {"C=" + std::string(254, 'c'), "B=2"})}),
    [](const testing::TestParamInfo<CommentCase>& info) { return std::string(info.param.name); });

// Tag text never reaches the terminal as control bytes: each byte 0x01..0x1F
// but TAB, and DEL, shows as '?', in the vendor line and in the converted
// comment lines alike; every other byte is shown as before.
std::string AllControlBytes() {
    std::string bytes;
    for (int value = 1; value < 0x20; ++value) bytes += static_cast<char>(value);
    return bytes + '\x7f';
}
const std::string kAllControlsShown = "????????\t???????????????????????";

// A well-formed block of these tags, and its report showing them as given.
CommentCase Shown(const char* name, const std::string& vendor, const std::vector<std::string>& comments,
                  const std::string& shownVendor, const std::vector<std::string>& shownComments) {
    const std::string body = Body(vendor, comments);
    return CommentCase{name, Unflagged(body),
                       VorbisLines(body.size(), shownVendor, static_cast<uint32_t>(comments.size()), shownComments)};
}

// A comment that ends inside a character beginning at byte 255 ends its line
// before it, whatever a longer comment left in the bytes after it: the
// first comment's emoji ends at byte 258, just where the second one's would.
INSTANTIATE_TEST_SUITE_P(
    StaleBytes, VorbisCommentCases,
    testing::Values(Shown("CharacterCutAtByte258AfterALongerComment", "e",
                          {std::string(255, 'a') + "😀x", std::string(255, 'b') + "\xF0\x9F\x98"}, "e",
                          {std::string(255, 'a') + "?", std::string(255, 'b') + "?"})),
    [](const testing::TestParamInfo<CommentCase>& info) { return std::string(info.param.name); });

// Texts at the edges of the readings' rules; the expected bytes are
// Python's codecs'.
INSTANTIATE_TEST_SUITE_P(
    ReadingEdges, VorbisCommentCases,
    testing::Values(
        // "Звезда" read as Windows-1251 and stored again, beside a character
        // that Windows-1251 lacks: no stored byte, so the text is as stored.
        Shown("Utf8StoredTwiceBesideACharacterTheCodePageLacks", "e", {"TITLE=Р—РІРµР·РґР° 中"}, "e",
              {"TITLE=" "\xD0\x97\xD0\xB2\xD0\xB5\xD0\xB7\xD0\xB4\xD0\xB0\x20\x3F"}),
        // "Зв" stored twice via Latin-1, then a lead byte that the end cuts
        // off: EF (three bytes) and E0 (three bytes, a narrower second).
        Shown("Utf8StoredTwiceCutAfterALeadEF", "e", {"TITLE=\xC3\x90\xC2\x97\xC3\x90\xC2\xB2\xC3\xAF"}, "e",
              {"TITLE=\xC7\xE2"}),
        Shown("Utf8StoredTwiceCutAfterALeadE0", "e", {"TITLE=\xC3\x90\xC2\x97\xC3\x90\xC2\xB2\xC3\xA0"}, "e",
              {"TITLE=\xC7\xE2"}),
        // An overlong form of ESC: four stray bytes, never a control. After
        // a Z they are '?' each; after an A, which looks Cyrillic, they read
        // as Windows-1251 "рЂЂ›" (three Cyrillic letters to one lookalike).
        Shown("OverlongFourByteEscape", "e", {"TITLE=Z\xF0\x80\x80\x9B[31mRED"}, "e", {"TITLE=Z????[31mRED"}),
        Shown("OverlongFourByteEscapeAfterALookalike", "e", {"TITLE=A\xF0\x80\x80\x9B[31mRED"}, "e",
              {"TITLE=A\xF0\x80\x80\x9B[31mRED"})),
    [](const testing::TestParamInfo<CommentCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ControlBytes, VorbisCommentCases,
    testing::Values(
        Shown("EscapeSequencesInComment", "e", {"TITLE=\x1b]0;owned\x07\x1b[2J\x1b[8mhidden"}, "e",
              {"TITLE=?]0;owned??[2J?[8mhidden"}),
        Shown("EscapeSequencesInVendor", "enc\x1b[2J\x1b]0;t\x07кодер", {}, "enc?[2J?]0;t?кодер", {}),
        // U+009B is CSI, U+009D OSC: one '?' each in the vendor as stored.
        Shown("C1ControlsInVendor", "a\xC2\x9B" "2Jb\xC2\x9D" "0;t", {}, "a?2Jb?0;t", {}),
        Shown("LineBreakInCommentForgesNoLine", "e", {"LYRICS=one\r\nCommentLine: fake", "B=2"}, "e",
              {"LYRICS=one??CommentLine: fake", "B=2"}),
        Shown("LineBreakInVendorForgesNoLine", "enc\nCommentsCount: 9", {"A=1"}, "enc?CommentsCount: 9", {"A=1"}),
        Shown("BellBackspaceDeleteTabKept", "v\tw\x7f", {"A=\x07x\x08y\x7fz\tt"}, "v\tw?", {"A=?x?y?z\tt"}),
        Shown("EveryControlByte", AllControlBytes(), {"C=" + AllControlBytes()}, kAllControlsShown,
              {"C=" + kAllControlsShown}),
        Shown("ControlAfterStrayBytesShownAsQuestionMark", "e", {"T=ok\xE2\x80\x1b[2J\r\n"}, "e",
              {"T=ok???[2J??"}),
        Shown("ControlPast256BytesNotShown", "e", {std::string(256, 'a') + "\x1b[2J\n"}, "e",
              {std::string(256, 'a')}),
        // Windows-1251 letters in 0x80..0x9F (Ђ Ѓ Љ) are no controls there;
        // the C1 control U+0085 is no Windows-1251 character.
        Shown("CyrillicAndHighBytesUnchanged", "e", {"T=Ёлка ЂЃЉ\xC2\x85"}, "e",
              {"T=\xA8\xEB\xEA\xE0 \x80\x81\x8A?"})),
    [](const testing::TestParamInfo<CommentCase>& info) { return std::string(info.param.name); });

TEST(VorbisCommentWalk, TwoBlocksAndCommentsBeforeStreamInfo) {
    const std::string stream = kMarker + Unflagged(Body("one", {"A=1"})) + Unflagged(Body("two", {})) +
                               kClosingStreamInfo;
    EXPECT_EQ(RunOn(stream).output, Report(VorbisLines(18, "one", 1, {"A=1"}) + VorbisLines(11, "two", 0, {}) +
                                           OneSecondLines(stream.size())));
}

TEST(VorbisCommentWalk, FileEndingInsideCommentsEndsTheRun) {
    // Three comments promised; the file ends inside the second.
    const std::string full = Body("v", {"A=1", "B=Песня", "C=3"});
    const std::string cut = full.substr(0, 4 + 1 + 4 + 7 + 4 + 4);
    const RunResult result = RunOn(kMarker + Header(false, kVorbisComment, full.size()) + cut);
    EXPECT_EQ(result.output, Report(VorbisLines(full.size(), "v", 3, {"A=1", "B=\xCF"})));
    EXPECT_EQ(result.status, 0);
}

TEST(VorbisCommentWalk, HugeCountAtEndOfFileEndsAtOnce) {
    const RunResult result =
        RunOn(kMarker + Header(true, kVorbisComment, 9) + LittleEndian32(1) + "v" + LittleEndian32(0xFFFFFFFF));
    EXPECT_EQ(result.output, Report(VorbisLines(9, "v", 4294967295u, {})));
    EXPECT_EQ(result.status, 0);
}

}  // namespace

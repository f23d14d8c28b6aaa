/*
 * Checks the text, hash and path helpers against fixed expected values. Digests are compared with
 * known results, and the checksum of a large file with the one zlib computes over the same bytes.
 * Failure takes three forms: a missing file gives an empty text or zero, an unknown algorithm
 * throws, and a bad pattern gives an empty text plus an error line. Only the last needs the report
 * fixture; the path test sets a static data path and clears it again.
 */
#include <zlib.h>

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/ScratchFolder.h"

using lktest::ScratchFolder;

namespace {

TEST(GameUtilityTextTest, UrlEncodeEscapesInOrder) {
    std::string s = "a+b?c%d#e&f";
    // Percent signs from the input become %25, while those brought in by the escapes stay single:
    // a+b gives a%2Bb, not a%252Bb.
    GameUtility::UrlEncode(s);
    EXPECT_EQ(s, "a%2Bb%3Fc%25d%23e%26f");
    std::string plain = "abc";
    GameUtility::UrlEncode(plain);
    EXPECT_EQ(plain, "abc");
    std::string r = "x-x-x";
    // The replacement contains the text being searched for, so replaced text must not be scanned
    // again.
    GameUtility::ReplaceUrlStr(r, "-", "--");
    EXPECT_EQ(r, "x--x--x");
}

TEST(GameUtilityTextTest, StringMd5IsLowerCaseStandardDigest) {
    EXPECT_EQ(GameUtility::ComputeStringMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GameUtility::ComputeStringMd5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // UTF-8 bytes of "中文"
    EXPECT_EQ(GameUtility::ComputeStringMd5("\xE4\xB8\xAD\xE6\x96\x87"), "a7bac2239fcdcb3a067903d8077c4a07");
}

TEST(GameUtilityTextTest, FileHashesAreUpperCase) {
    ScratchFolder dir;
    dir.Write("abc", "abc");
    EXPECT_EQ(GameUtility::MD5File(dir / "abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(GameUtility::SHA1File(dir / "abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(GameUtility::HashFile(dir / "abc", "SHA1"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(GameUtility::MD5File(dir / "missing"), "");
}

TEST(GameUtilityTextTest, HashDataRejectsUnknownAlgorithms) {
    std::istringstream in("abc");
    // The algorithm name is matched without regard to case.
    EXPECT_EQ(GameUtility::ByteArrayToHexString(GameUtility::HashData(in, "Md5")), "900150983CD24FB0D6963F7D28E17F72");
    // The first stream has been read to its end. Both calls below are refused for their name, so
    // they can share this one.
    std::istringstream again("abc");
    try {
        GameUtility::HashData(again, nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "algName 不能为 null");
    }
    try {
        GameUtility::HashData(again, "sha256");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "algName 只能使用 sha1 或 md5");
    }
    ScratchFolder dir;
    dir.Write("f", "x");
    // The file exists, so the exception is due to the name alone; HashFile lets it reach the
    // caller.
    EXPECT_THROW(GameUtility::HashFile(dir / "f", "crc"), std::invalid_argument);
}

TEST(GameUtilityTextTest, Crc32MatchesZlib) {
    // The digits 1 to 9 are the customary check input for CRC-32, with the result below.
    GameUtility::Bytes check{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(GameUtility::ComputeCRC32(check), 0xCBF43926u);
    EXPECT_EQ(GameUtility::ComputeCRC32({}), 0u);
    ScratchFolder dir;
    // Larger than one read piece, so the streaming path joins pieces.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    // The first term repeats every 256 bytes. The second adds one every 512 bytes, so the pattern
    // runs for 131072 bytes before it repeats.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + (i >> 9));
    dir.Write("big", big);
    uLong expected = crc32(0L, reinterpret_cast<const Bytef*>(big.data()), static_cast<uInt>(big.size()));
    EXPECT_EQ(GameUtility::CRC32File(dir / "big"), static_cast<uint32_t>(expected));
    // A missing file gives the same 0 as empty data, so the value alone cannot tell the two apart.
    EXPECT_EQ(GameUtility::CRC32File(dir / "missing"), 0u);
}

TEST(GameUtilityTextTest, PathConversions) {
    EXPECT_EQ(GameUtility::FormatToNexaPath("a\\b\\c.png"), "a/b/c.png");
    EXPECT_EQ(GameUtility::FormatToSysFilePath("a/b/c.png"), "a\\b\\c.png");
    EXPECT_EQ(GameUtility::DataPathToAssetPath("/home/p/Assets/Res/a.png"), "Assets/Res/a.png");
    // Without an Assets folder in the path, the text comes back unchanged.
    EXPECT_EQ(GameUtility::DataPathToAssetPath("/home/p/Res/a.png"), "/home/p/Res/a.png");
    // The data path is static and shared with other tests, hence the clear at the end. Paths
    // outside it give no value, even when they contain an Assets folder.
    engine::Application::dataPath = "/proj/Assets";
    EXPECT_EQ(GameUtility::FullPathToAssetPath("/proj/Assets\\Res\\a.png"), "Assets/Res/a.png");
    EXPECT_FALSE(GameUtility::FullPathToAssetPath("/other/Assets/a.png").has_value());
    engine::Application::dataPath.clear();
}

TEST(GameUtilityTextTest, TimeStampIsUnixSecondsText) {
    std::string ts = GameUtility::GetTimeStamp();
    ASSERT_FALSE(ts.empty());
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold.
    for (char c : ts) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)));
    EXPECT_GT(std::stoll(ts), 1600000000LL);  // later than 2020
}

TEST(GameUtilityTextTest, SubstringTakesFirstShortestPiece) {
    std::string html = "<b>one</b> <b>two</b>";
    EXPECT_EQ(GameUtility::Substring(html, "<b>", "</b>"), "one");
    // The markers are regular expressions: the caret ties the first to the start of the text. The
    // piece may span line breaks and ends at the first semicolon.
    EXPECT_EQ(GameUtility::Substring("key=\nline1\nline2;rest;", "^key=", ";"), "\nline1\nline2");
    EXPECT_EQ(GameUtility::Substring("no markers", "<b>", "</b>"), "");
    EXPECT_EQ(GameUtility::Substring("<b>open only", "<b>", "</b>"), "");
}

class SubstringErrorTest : public lktest::ReportTest {};

TEST_F(SubstringErrorTest, BadOrRunawayPatternGivesEmptyTextAndALine) {
    // A lone parenthesis is no valid expression, so compiling it fails.
    EXPECT_EQ(GameUtility::Substring("text", "(", ")"), "");
    ASSERT_EQ(reportMessages().size(), 1u);
    EXPECT_EQ(reportMessages()[0].rfind("Substring failed! start = (, end = ), with err = ", 0), 0u);
    // Forty letters followed by an exclamation mark can never match the nested repeat, and a
    // backtracking matcher would try a huge number of ways to split them. The search has to give
    // up with an error line instead.
    std::string subject(40, 'a');
    EXPECT_EQ(GameUtility::Substring(subject + "!", "(a+)+$", "x"), "");
    EXPECT_EQ(reportMessages().size(), 2u);
}

TEST(GameUtilityTextTest, CombineAndEqualArrays) {
    EXPECT_EQ(GameUtility::CombineStr({"a", "b", "c"}), "abc");
    EXPECT_TRUE(GameUtility::EqualArrary({"a", "b"}, {"b", "a"}));
    // Order is ignored but the number of elements counts.
    EXPECT_FALSE(GameUtility::EqualArrary({"a", "a"}, {"a"}));
    EXPECT_FALSE(GameUtility::EqualArrary({"a", "b"}, {"a", "c"}));
    EXPECT_TRUE(GameUtility::EqualArrary({}, {}));
}

}  // namespace

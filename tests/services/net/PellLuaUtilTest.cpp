/*
 * Calls the script-facing helpers from Lua and compares what comes back, so byte strings, files
 * and streams are checked across the binding.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/services/net/LuaNetTest.h"
#include "tests/support/TempDir.h"

namespace {

class PellLuaUtilTest : public lktest::LuaNetTest {};

TEST_F(PellLuaUtilTest, HexTextHasNoZeroPaddingAndSeparatorsBetweenBytes) {
    // Lua's escapes are decimal: \171 is 0xAB. The zero byte must come through as "0" and not end
    // the string.
    EXPECT_EQ(Eval<std::string>("return Client.Pellnet.PellLuaUtil.BytesToHexString('\\1\\171\\0', '-')"), "1-AB-0");
    EXPECT_EQ(Eval<std::string>("return Client.Pellnet.PellLuaUtil.BytesToHexString('', '-')"), "");
}

TEST_F(PellLuaUtilTest, FilesAreWrittenReplacedAndReadBack) {
    lktest::TempDir dir;
    env->SetGlobal("dir", dir.str());
    Run("Client.Pellnet.PellLuaUtil.createFile(dir, 'a.bin', 'old content')");
    // Shorter than the first content on purpose: a leftover tail would show up in the read below.
    Run("Client.Pellnet.PellLuaUtil.createFile(dir, 'a.bin', 'new')");
    EXPECT_EQ(Eval<std::string>("return Client.Pellnet.PellLuaUtil.loadFile(dir, 'a.bin', true)"), "new");
    Run("Client.Pellnet.PellLuaUtil.deleteFile(dir, 'a.bin')");
    EXPECT_EQ(Eval<std::string>("return Client.Pellnet.PellLuaUtil.loadFile(dir, 'a.bin', true)"), "");
    EXPECT_TRUE(log().Contains("loadFile: " + dir.str() + "/a.bin"));
}

TEST_F(PellLuaUtilTest, ArrayCopyAndAsciiConversions) {
    // Offsets count from zero: three bytes from source index 1, "bcd", land at index 2 of the
    // dashes.
    EXPECT_EQ(Eval<std::string>("return Client.Pellnet.PellLuaUtil.ArrayCopy('abcdef', 1, '------', 2, 3)"), "--bcd-");
    EXPECT_NE(ErrorOf("Client.Pellnet.PellLuaUtil.ArrayCopy('ab', 1, 'xy', 0, 5)").find("ArrayCopy"), std::string::npos);
    // \200 is decimal too, a byte above the ASCII range, and turns into a question mark.
    EXPECT_EQ(Eval<std::string>("return Client.Pellnet.PellLuaUtil.bytesToString('a\\200b')"), "a?b");
}

TEST_F(PellLuaUtilTest, ScriptsBuildAndReadStreams) {
    // Reads must follow the order of the writes. The 64-bit value travels as text because a double
    // holds integers exactly only up to 2^53, which this one exceeds. The final length is 0
    // because length counts unread bytes.
    EXPECT_EQ(Eval<std::string>(R"(
        local s = Client.Pellnet.MemoryStream()
        s:writeInt8(-1) s:writeString("hi") s:writeBlob("\1\2") s:writeVector2(1.5, -2)
        s:writeUint64FromString("12345678901234567")
        local x, y = 0, 0
        local a, b, c = s:readInt8(), s:readString(), s:readBlob()
        x, y = s:readVector2()
        return a .. "|" .. b .. "|" .. #c .. "|" .. x .. "|" .. y .. "|" .. s:readUint64ToString() .. "|" .. s:length()
    )"),
              "-1|hi|2|1.5|-2|12345678901234567|0");
}

}  // namespace

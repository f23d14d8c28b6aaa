/*
 * Publishes the byte and file helpers to Lua under Pellnet.PellLuaUtil. A byte array crosses the
 * border as a Lua string, so the wrappers turn strings into vectors on the way in and vectors into
 * strings on the way out. Where text and bytes are the same string in Lua, the wrapper returns its
 * argument.
 */
#include <string>

#include "platform/lua/LuaModule.h"
#include "services/net/PellLuaUtil.h"

namespace {
using Pellnet::PellLuaUtil;
using Bytes = PellLuaUtil::Bytes;
// This and Text copy by length and not up to a terminator, so zero bytes inside the data survive
// both ways.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }
}  // namespace

// Lua strings are immutable, so ArrayCopy hands the changed destination back.
void BindPellLuaUtil(lua::Module& m) {
    // Scripts find the class and its functions by these strings, so changing one breaks the
    // scripts that call it.
    m.Class<PellLuaUtil>("Pellnet.PellLuaUtil")
        .Static("Utf8ToByte", [](const std::string& t) { return t; })
        .Static("ByteToUtf8", [](const std::string& b) { return b; })
        .Static("stringToBytes", [](const std::string& t) { return Text(PellLuaUtil::stringToBytes(t)); })
        .Static("bytesToString", [](const std::string& b) { return PellLuaUtil::bytesToString(ToBytes(b)); })
        .Static("ArrayCopy",
                [](const std::string& src, int so, const std::string& dst, int d, int n) {
                    // The work is done on a copy, as the argument is constant. Offsets are passed
                    // on as they are and count from 0, unlike Lua's own string positions: source
                    // "abcd" from 1, destination "wxyz" from 0 and count 2 give "bcyz".
                    Bytes out = ToBytes(dst);
                    PellLuaUtil::ArrayCopy(ToBytes(src), so, out, d, n);
                    return Text(out);
                })
        .Static("BytesToHexString",
                [](const std::string& b, const std::string& sep) { return PellLuaUtil::BytesToHexString(ToBytes(b), sep); })
        .Static("createFile",
                [](const std::string& p, const std::string& n, const std::string& b) { PellLuaUtil::createFile(p, n, ToBytes(b)); })
        .Static("deleteFile", &PellLuaUtil::deleteFile)
        .Static("loadFile", [](const std::string& p, const std::string& n, bool e) { return Text(PellLuaUtil::loadFile(p, n, e)); });
}

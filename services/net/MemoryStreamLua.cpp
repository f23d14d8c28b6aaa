/*
 * Registers MemoryStream with Lua so that scripts can build and decode message bodies. Most
 * entries bind the C++ member directly, so the stream's own bounds checks apply to script calls as
 * well. Lambdas stand in where a type has to change on the way, namely byte vectors to strings and
 * 64-bit integers to doubles, and where append needs its arguments checked first.
 */
#include <string>

#include "platform/lua/LuaModule.h"
#include "services/net/MemoryStream.h"

namespace {
using Pellnet::MemoryStream;
using Bytes = MemoryStream::Bytes;

// Built from the byte range and not from a C string, so zero bytes inside the data survive. For
// data() this is the whole buffer, 5840 bytes on a new stream; getbuffer() gives just the unread
// part.
std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }
// Each char keeps its eight bits: one that holds -1 where char is signed becomes 255.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
}  // namespace

// Byte arrays cross to Lua as strings.
void BindMemoryStream(lua::Module& m) {
    // Doubles hold each integer exactly only up to 2^53, so readInt64 turns 9007199254740993 into
    // 9007199254740992. Ids and other large values should go through the ToString and FromString
    // entries, which keep every digit. The numeric 64-bit writers cut off a fraction, 3.9 becoming
    // 3, and need a value within the target type's range, because C++ leaves the conversion
    // undefined beyond it.
    m.Class<MemoryStream>("Pellnet.MemoryStream")
        .Constructor<>()
        .Property("rpos", &MemoryStream::rpos)
        .Property("wpos", &MemoryStream::wpos)
        .Method("length", &MemoryStream::length)
        .Method("space", &MemoryStream::space)
        .Method("readEOF", &MemoryStream::readEOF)
        .Method("readSkip", &MemoryStream::readSkip)
        .Method("done", &MemoryStream::done)
        .Method("clear", &MemoryStream::clear)
        .Method("data", [](MemoryStream& s) { return Text(s.data()); })
        .Method("setData", [](MemoryStream& s, const std::string& b) { s.setData(ToBytes(b)); })
        .Method("setBuffer", [](MemoryStream& s, const std::string& b) { return Text(s.setBuffer(ToBytes(b))); })
        .Method("copy", [](MemoryStream& s, MemoryStream& other) { s.copy(other); })
        .Method("swap", [](MemoryStream& s, MemoryStream& other) { s.swap(other); })
        .Method("append",
                [](MemoryStream& s, const std::string& b, int offset, int size) {
                    // The stream's append checks only its own buffer, not the source, so the
                    // source range has to be checked here. Negatives are tested first, as the cast
                    // would turn them into huge sizes. For a 4-byte string, offset 2 with size 3
                    // gives 5 > 4 and throws.
                    if (offset < 0 || size < 0 || static_cast<size_t>(offset) + size > b.size())
                        throw std::out_of_range("append: offset and size outside the bytes");
                    // The string's bytes lie outside the stream's buffer, so they stay valid when
                    // append replaces that buffer to grow.
                    s.append(reinterpret_cast<const uint8_t*>(b.data()), static_cast<size_t>(offset),
                             static_cast<size_t>(size));
                })
        .Method("getbuffer", [](MemoryStream& s) { return Text(s.getbuffer()); })
        .Method("toString", &MemoryStream::toString)
        .Method("readInt8", &MemoryStream::readInt8)
        .Method("readUint8", &MemoryStream::readUint8)
        .Method("readInt16", &MemoryStream::readInt16)
        .Method("readUint16", &MemoryStream::readUint16)
        .Method("readInt32", &MemoryStream::readInt32)
        .Method("readUint32", &MemoryStream::readUint32)
        .Method("readInt64", [](MemoryStream& s) { return static_cast<double>(s.readInt64()); })
        .Method("readUint64", [](MemoryStream& s) { return static_cast<double>(s.readUint64()); })
        .Method("readFloat", &MemoryStream::readFloat)
        .Method("readDouble", &MemoryStream::readDouble)
        .Method("readInt64ToString", &MemoryStream::readInt64ToString)
        .Method("readUint64ToString", &MemoryStream::readUint64ToString)
        .Method("readString", &MemoryStream::readString)
        .Method("readBlob", [](MemoryStream& s) { return Text(s.readBlob()); })
        .Method("readPython", [](MemoryStream& s) { return Text(s.readPython()); })
        .Method("readUnicode", &MemoryStream::readUnicode)
        .Method("readVector2", &MemoryStream::readVector2)
        .Method("readVector3", &MemoryStream::readVector3)
        .Method("readVector4", &MemoryStream::readVector4)
        .Method("readPackXZ", &MemoryStream::readPackXZ)
        .Method("readPackY", &MemoryStream::readPackY)
        .Method("writeInt8", &MemoryStream::writeInt8)
        .Method("writeUint8", &MemoryStream::writeUint8)
        .Method("writeInt16", &MemoryStream::writeInt16)
        .Method("writeUint16", &MemoryStream::writeUint16)
        .Method("writeInt32", &MemoryStream::writeInt32)
        .Method("writeUint32", &MemoryStream::writeUint32)
        .Method("writeInt64", [](MemoryStream& s, double v) { s.writeInt64(static_cast<int64_t>(v)); })
        .Method("writeUint64", [](MemoryStream& s, double v) { s.writeUint64(static_cast<uint64_t>(v)); })
        .Method("writeFloat", &MemoryStream::writeFloat)
        .Method("writeDouble", &MemoryStream::writeDouble)
        .Method("writeInt64FromString", &MemoryStream::writeInt64FromString)
        .Method("writeUint64FromString", &MemoryStream::writeUint64FromString)
        .Method("writeVector2", &MemoryStream::writeVector2)
        .Method("writeVector3", &MemoryStream::writeVector3)
        .Method("writeVector4", &MemoryStream::writeVector4)
        .Method("writeBlob", [](MemoryStream& s, const std::string& b) { s.writeBlob(ToBytes(b)); })
        .Method("writeBlobFromLua", [](MemoryStream& s, const std::string& b) { s.writeBlob(ToBytes(b)); })
        .Method("writeString", &MemoryStream::writeString)
        .Method("writeMsgLength", &MemoryStream::writeMsgLength);
}

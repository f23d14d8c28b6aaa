#pragma once
// Byte and file helpers for the scripts. Byte arrays are std::vector<uint8_t> here and strings
// in Lua.
#include <cstdint>
#include <string>
#include <vector>

namespace Pellnet {

class PellLuaUtil {
public:
    using Bytes = std::vector<uint8_t>;

    static Bytes Utf8ToByte(const std::string& text) { return Bytes(text.begin(), text.end()); }
    static std::string ByteToUtf8(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
    // ASCII: a character outside it becomes '?'.
    static Bytes stringToBytes(const std::string& text);
    static std::string bytesToString(const Bytes& bytes);
    // Throws std::out_of_range when a range leaves its array.
    static void ArrayCopy(const Bytes& src, int srcOffset, Bytes& dst, int dstOffset, int count);
    // Upper-case hexadecimal without zero padding, `sep` between bytes.
    static std::string BytesToHexString(const Bytes& bytes, const std::string& sep);

    static void createFile(const std::string& path, const std::string& name, const Bytes& bytes);
    static void deleteFile(const std::string& path, const std::string& name);
    // Empty on any failure, which is logged when `printerr` is true.
    static Bytes loadFile(const std::string& path, const std::string& name, bool printerr);
};

}  // namespace Pellnet

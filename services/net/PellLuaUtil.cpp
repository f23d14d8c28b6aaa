/*
 * Converts between byte arrays and text, copies array ranges, prints bytes as hexadecimal, and
 * writes, removes and reads whole files. The functions share no state. A bad range in ArrayCopy is
 * thrown to the caller, while the file functions report trouble through the engine's error log and
 * return normally. A file is named by folder and name, joined with a slash.
 */
#include "services/net/PellLuaUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/Debug.h"

namespace Pellnet {

// Works byte by byte, so a UTF-8 letter of two bytes comes out as two question marks. The loop
// variable is unsigned because a signed char from 0x80 up would be negative and pass the test.
PellLuaUtil::Bytes PellLuaUtil::stringToBytes(const std::string& text) {
    Bytes out;
    for (unsigned char c : text) out.push_back(c < 0x80 ? c : '?');
    return out;
}

std::string PellLuaUtil::bytesToString(const Bytes& bytes) {
    std::string out;
    for (uint8_t b : bytes) out += b < 0x80 ? static_cast<char>(b) : '?';
    return out;
}

void PellLuaUtil::ArrayCopy(const Bytes& src, int srcOffset, Bytes& dst, int dstOffset, int count) {
    // Negative values are refused before the casts, which would turn them into huge sizes. The
    // sums are made in size_t, so an offset near the top of int plus a count cannot wrap round.
    // Nothing has been written when this throws, and a count of 0 at the very end of an array is
    // allowed.
    if (srcOffset < 0 || dstOffset < 0 || count < 0 || static_cast<size_t>(srcOffset) + count > src.size() ||
        static_cast<size_t>(dstOffset) + count > dst.size())
        throw std::out_of_range("ArrayCopy: range outside the array");
    // The copy runs forward, so with one vector as both source and destination, dstOffset must not
    // lie inside the source range.
    std::copy(src.begin() + srcOffset, src.begin() + srcOffset + count, dst.begin() + dstOffset);
}

std::string PellLuaUtil::BytesToHexString(const Bytes& bytes, const std::string& sep) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A byte has at most two hexadecimal digits, which fit the buffer with their terminator.
        // Without padding the separator carries meaning: joined with nothing between, the bytes 1,
        // 16 and the bytes 17, 0 both read 110.
        std::snprintf(buf, sizeof buf, "%X", bytes[i]);
        out += (i == 0 ? "" : sep) + buf;
    }
    return out;
}

// The old file is removed first and a new one made under its name. If the removal fails, that is
// logged and the truncating open still empties the old file. The folder must exist already, since
// opening a stream creates none.
void PellLuaUtil::createFile(const std::string& path, const std::string& name, const Bytes& bytes) {
    deleteFile(path, name);
    std::string file = path + "/" + name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) engine::Debug::LogError("createFile: cannot write " + file);
}

void PellLuaUtil::deleteFile(const std::string& path, const std::string& name) {
    // With an error code the call does not throw, and a missing file is not an error. createFile
    // relies on this when it writes a name for the first time.
    std::error_code ec;
    std::filesystem::remove(path + "/" + name, ec);
    if (ec) engine::Debug::LogError(ec.message());
}

// An empty file and a failed read both give an empty array, so a caller cannot tell them apart by
// the result.
PellLuaUtil::Bytes PellLuaUtil::loadFile(const std::string& path, const std::string& name, bool printerr) {
    std::string file = path + "/" + name;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        // The extra parentheses round the first iterator keep the line from being parsed as a
        // function declaration.
        Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad()) return out;
    }
    if (printerr) {
        engine::Debug::LogError("loadFile: " + file);
        engine::Debug::LogError(std::string("cannot open the file: ") + std::strerror(errno));
    }
    return {};
}

}  // namespace Pellnet

/*
 * Implements a byte buffer with separate read and write positions. The integer and float accessors
 * go through ReadLE and WriteLE, which check the bounds, move the bytes low end first and advance
 * the position; vectors, strings and packed fields are built on top of them. Blob and string
 * writers check the room themselves and log instead of throwing, and append alone enlarges the
 * buffer to fit.
 */
#include "services/net/MemoryStream.h"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "services/net/Dbg.h"

namespace Pellnet {

namespace {
// A packed field: magnitude bits laid into the mantissa of a float in [2, 4), less 2.
float UnpackFloat(uint32_t magnitude, int shift, bool negative) {
    // 0x40000000 is the bit pattern of 2.0f, so a zero magnitude gives 0. Magnitude bits shifted
    // past bit 22 raise the exponent, which stretches the range beyond 2: with shift 15, 0x080
    // gives 3.0 - 2 = 1, and the largest, 0x7FF, gives 511 - 2 = 509.
    float v = std::bit_cast<float>(0x40000000u | (magnitude << shift)) - 2.0f;
    return std::copysign(v, negative ? -1.0f : 1.0f);
}

uint64_t ParseDecimal(const std::string& text, bool isSigned) {
    size_t used = 0;
    uint64_t v = isSigned ? static_cast<uint64_t>(std::stoll(text, &used)) : std::stoull(text, &used);
    // The parsers stop quietly at the first character that is no digit, so "12x" would pass as 12
    // without this test. Text without digits or out of range already throws inside them, before
    // anything is written to the stream.
    if (used != text.size()) throw std::invalid_argument("not a decimal number: '" + text + "'");
    return v;
}
}  // namespace

MemoryStream::MemoryStream() : datas_(BUFFER_MAX, 0) {}

void MemoryStream::clear() {
    // Only the positions are reset; old bytes stay in the buffer until overwritten.
    rpos = wpos = 0;
    // One stream is reused for every message; an oversized body must not pin its buffer.
    if (datas_.size() > static_cast<size_t>(BUFFER_MAX)) datas_.assign(BUFFER_MAX, 0);
}

MemoryStream::Bytes MemoryStream::setBuffer(Bytes bytes) {
    Bytes old = std::move(datas_);
    datas_ = std::move(bytes);
    return old;
}

void MemoryStream::copy(const MemoryStream& other) {
    rpos = other.rpos;
    wpos = other.wpos;
    // The target never shrinks: a larger one keeps its own bytes behind the copied ones.
    if (datas_.size() < other.datas_.size()) datas_.resize(other.datas_.size(), 0);
    std::copy(other.datas_.begin(), other.datas_.end(), datas_.begin());
}

void MemoryStream::swap(MemoryStream& other) {
    std::swap(rpos, other.rpos);
    std::swap(wpos, other.wpos);
    std::swap(datas_, other.datas_);
}

void MemoryStream::append(const uint8_t* bytes, size_t offset, size_t size) {
    if (wpos < 0 || static_cast<size_t>(wpos) > datas_.size()) throw std::out_of_range("MemoryStream: wpos out of range");
    if (static_cast<size_t>(space()) < size) {
        // Growth adds twice the new size: with 5840 bytes, wpos 5800 and 100 to append, the buffer
        // becomes 6040. The old storage is released before the source is read, so the source must
        // not lie in this stream's own buffer.
        Bytes grown(datas_.size() + 2 * size, 0);
        std::copy(datas_.begin(), datas_.begin() + wpos, grown.begin());
        datas_ = std::move(grown);
    }
    std::copy(bytes + offset, bytes + offset + size, datas_.begin() + wpos);
    wpos += static_cast<int>(size);
}

MemoryStream::Bytes MemoryStream::getbuffer() const {
    if (length() <= 0) return {};
    CheckRead(length());
    return Bytes(datas_.begin() + rpos, datas_.begin() + wpos);
}

std::string MemoryStream::toString() const {
    std::string text;
    int counted = 0;
    // With 450 unread bytes the text is cleared at the 200th and 400th, leaving the last 51.
    for (int i = rpos; i < wpos; ++i) {
        // A long stream keeps only its tail, so a log line stays readable.
        if (++counted % 200 == 0) text.clear();
        text += std::to_string(datas_.at(i)) + " ";
    }
    return text;
}

void MemoryStream::CheckRead(int width) const {
    // The limit is the buffer's size, not wpos, so a read past the written bytes but inside the
    // buffer returns whatever lies there. Callers compare length() first when that matters.
    if (rpos < 0 || width < 0 || static_cast<size_t>(rpos) + width > datas_.size())
        throw std::out_of_range("MemoryStream: read past the buffer");
}

void MemoryStream::CheckWrite(int width) const {
    if (wpos < 0 || static_cast<size_t>(wpos) + width > datas_.size())
        throw std::out_of_range("MemoryStream: write past the capacity");
}

uint64_t MemoryStream::ReadLE(int width) {
    // Checking the full width up front means a failed read leaves rpos where it was.
    CheckRead(width);
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(datas_[rpos + i]) << (8 * i);
    rpos += width;
    return v;
}

void MemoryStream::WriteLE(uint64_t v, int width) {
    CheckWrite(width);
    for (int i = 0; i < width; ++i) datas_[wpos + i] = static_cast<uint8_t>(v >> (8 * i));
    wpos += width;
}

uint8_t MemoryStream::readUint8() { return static_cast<uint8_t>(ReadLE(1)); }
float MemoryStream::readFloat() { return std::bit_cast<float>(readUint32()); }
double MemoryStream::readDouble() { return std::bit_cast<double>(readUint64()); }

std::string MemoryStream::readString() {
    std::string text;
    for (;;) {
        // The closing zero is consumed but not returned. Without one, reading runs on to the end
        // of the buffer and throws there.
        uint8_t c = readUint8();
        if (c == 0) return text;
        // ASCII decoding: a byte outside it stands for an unknown character.
        text += c < 0x80 ? static_cast<char>(c) : '?';
    }
}

MemoryStream::Bytes MemoryStream::readBlob() {
    uint32_t count = readUint32();
    // A count above the int range turns negative in the cast, which CheckRead refuses, so a
    // corrupt length cannot cause a huge allocation.
    CheckRead(static_cast<int>(count));
    Bytes out(datas_.begin() + rpos, datas_.begin() + rpos + count);
    rpos += static_cast<int>(count);
    return out;
}

std::string MemoryStream::readUnicode() {
    Bytes b = readBlob();
    return std::string(b.begin(), b.end());
}

std::tuple<float, float> MemoryStream::readVector2() {
    float x = readFloat();
    float y = readFloat();
    return {x, y};
}
std::tuple<float, float, float> MemoryStream::readVector3() {
    float x = readFloat();
    float y = readFloat();
    float z = readFloat();
    return {x, y, z};
}
std::tuple<float, float, float, float> MemoryStream::readVector4() {
    float x = readFloat();
    float y = readFloat();
    float z = readFloat();
    float w = readFloat();
    return {x, y, z, w};
}

std::tuple<float, float> MemoryStream::readPackXZ() {
    uint32_t b0 = readUint8();
    uint32_t b1 = readUint8();
    uint32_t b2 = readUint8();
    // Three bytes hold two 12-bit fields, sign bit first, then 11 bits of magnitude. Bytes 08 08
    // 80 split into 0x080 and 0x880, which give x = 1 and z = -1.
    float x = UnpackFloat(((b0 << 4) | (b1 >> 4)) & 0x7FF, 15, (b0 & 0x80) != 0);
    float z = UnpackFloat((((b1 & 0x0F) << 8) | b2) & 0x7FF, 15, (b1 & 0x08) != 0);
    return {x, z};
}

float MemoryStream::readPackY() {
    uint32_t v = readUint16();
    // One sign bit and 15 bits of magnitude; 0x0400 gives 1 and 0x8400 gives -1.
    return UnpackFloat(v & 0x7FFF, 12, (v & 0x8000) != 0);
}

void MemoryStream::writeUint8(uint8_t v) { WriteLE(v, 1); }
void MemoryStream::writeFloat(float v) { writeUint32(std::bit_cast<uint32_t>(v)); }
void MemoryStream::writeDouble(double v) { writeUint64(std::bit_cast<uint64_t>(v)); }
void MemoryStream::writeInt64FromString(const std::string& text) { writeUint64(ParseDecimal(text, true)); }
void MemoryStream::writeUint64FromString(const std::string& text) { writeUint64(ParseDecimal(text, false)); }

void MemoryStream::writeVector2(float x, float y) {
    writeFloat(x);
    writeFloat(y);
}
void MemoryStream::writeVector3(float x, float y, float z) {
    writeVector2(x, y);
    writeFloat(z);
}
void MemoryStream::writeVector4(float x, float y, float z, float w) {
    writeVector3(x, y, z);
    writeFloat(w);
}

void MemoryStream::writeBlob(const Bytes& bytes) {
    // Room is needed for the 4-byte count as well, and a blob that does not fit leaves the stream
    // unchanged. A negative space() is raised to 0, since the cast would make it a huge size.
    if (bytes.size() + 4 > static_cast<size_t>(std::max(space(), 0))) {
        Dbg::ERROR_MSG("memorystream::writeBlob: no free!");
        return;
    }
    writeUint32(static_cast<uint32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), datas_.begin() + wpos);
    wpos += static_cast<int>(bytes.size());
}

void MemoryStream::writeString(const std::string& text) {
    if (text.size() + 1 > static_cast<size_t>(std::max(space(), 0))) {
        Dbg::ERROR_MSG("memorystream::writeString: no free!");
        return;
    }
    std::copy(text.begin(), text.end(), datas_.begin() + wpos);
    wpos += static_cast<int>(text.size());
    datas_[wpos++] = 0;
}

void MemoryStream::writeMsgLength(uint16_t v) {
    // Patches bytes 2 and 3 in place without moving wpos, so it can follow the body: 300 is stored
    // as 2C 01.
    if (datas_.size() < 4) throw std::out_of_range("MemoryStream: no room for the length field");
    datas_[2] = static_cast<uint8_t>(v);
    datas_[3] = static_cast<uint8_t>(v >> 8);
}

}  // namespace Pellnet

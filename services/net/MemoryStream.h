/*
 * Declares a buffer with two cursors: writers store at wpos, readers take from rpos, and the bytes
 * between them are the unread part. Scripts and C++ code share these cursors, so replacing the
 * buffer and placing the cursors are separate steps. The signed accessors reuse the unsigned ones
 * and only reinterpret the bits.
 */
#pragma once
// The byte stream that carries message bodies both ways: scripts build outgoing messages with its
// writers and decode incoming bodies with its readers. Everything on the wire is little-endian.
// Only append grows the buffer; the fixed-width readers and writers leave room checks to the
// caller and an access outside the buffer throws std::out_of_range.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Pellnet {

class MemoryStream {
public:
    using Bytes = std::vector<uint8_t>;
    // Size of a new stream's buffer, and the size above which clear() replaces the buffer.
    static constexpr int BUFFER_MAX = 5840;

    MemoryStream();

    int length() const { return wpos - rpos; }
    // Goes negative when setData or setBuffer installs a buffer shorter than wpos.
    int space() const { return static_cast<int>(datas_.size()) - wpos; }
    bool readEOF() const { return BUFFER_MAX - rpos <= 0; }
    // Moves without a check; a position outside the buffer shows only when the next read throws.
    void readSkip(int n) { rpos += n; }
    // Marks everything written as read: length() becomes 0, while later writes continue at wpos.
    void done() { rpos = wpos; }
    void clear();

    Bytes& data() { return datas_; }
    const Bytes& data() const { return datas_; }
    // Leaves both positions alone. To read new bytes from the start, the caller sets rpos to 0 and
    // wpos to their count, or length() still describes the old content.
    void setData(Bytes bytes) { datas_ = std::move(bytes); }
    Bytes setBuffer(Bytes bytes);
    void copy(const MemoryStream& other);
    void swap(MemoryStream& other);
    void append(const uint8_t* bytes, size_t offset, size_t size);
    Bytes getbuffer() const;
    std::string toString() const;

    int8_t readInt8() { return static_cast<int8_t>(readUint8()); }
    uint8_t readUint8();
    int16_t readInt16() { return static_cast<int16_t>(readUint16()); }
    uint16_t readUint16() { return static_cast<uint16_t>(ReadLE(2)); }
    int32_t readInt32() { return static_cast<int32_t>(readUint32()); }
    uint32_t readUint32() { return static_cast<uint32_t>(ReadLE(4)); }
    int64_t readInt64() { return static_cast<int64_t>(readUint64()); }
    uint64_t readUint64() { return ReadLE(8); }
    float readFloat();
    double readDouble();
    std::string readInt64ToString() { return std::to_string(readInt64()); }
    std::string readUint64ToString() { return std::to_string(readUint64()); }
    std::string readString();
    Bytes readBlob();
    Bytes readPython() { return readBlob(); }
    std::string readUnicode();
    std::tuple<float, float> readVector2();
    std::tuple<float, float, float> readVector3();
    std::tuple<float, float, float, float> readVector4();
    std::tuple<float, float> readPackXZ();
    float readPackY();

    void writeInt8(int8_t v) { writeUint8(static_cast<uint8_t>(v)); }
    void writeUint8(uint8_t v);
    void writeInt16(int16_t v) { writeUint16(static_cast<uint16_t>(v)); }
    void writeUint16(uint16_t v) { WriteLE(v, 2); }
    void writeInt32(int32_t v) { writeUint32(static_cast<uint32_t>(v)); }
    void writeUint32(uint32_t v) { WriteLE(v, 4); }
    void writeInt64(int64_t v) { writeUint64(static_cast<uint64_t>(v)); }
    void writeUint64(uint64_t v) { WriteLE(v, 8); }
    void writeFloat(float v);
    void writeDouble(double v);
    void writeInt64FromString(const std::string& text);
    void writeUint64FromString(const std::string& text);
    void writeVector2(float x, float y);
    void writeVector3(float x, float y, float z);
    void writeVector4(float x, float y, float z, float w);
    void writeBlob(const Bytes& bytes);
    void writeString(const std::string& text);
    void writeMsgLength(uint16_t v);

    // Open to direct changes, so nothing here guarantees rpos <= wpos or wpos within the buffer;
    // the accessors therefore test their position on each use.
    int rpos = 0;
    int wpos = 0;

private:
    uint64_t ReadLE(int width);
    void WriteLE(uint64_t v, int width);
    void CheckRead(int width) const;
    void CheckWrite(int width) const;

    Bytes datas_;
};

}  // namespace Pellnet

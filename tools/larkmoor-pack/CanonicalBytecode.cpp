#include "tools/larkmoor-pack/CanonicalBytecode.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/larkmoor-pack/PackError.h"

namespace LarkmoorPack {

namespace {

// The dump layout of LuaJIT 2.1 (format version 2):
//   dump   = ESC 'L' 'J' version flags [namelen name] proto* 0
//   proto  = length phead bytecode* upvalue* kgc* knum* [debug]
//   phead  = flags numparams framesize numuv numkgc numkn numbc [debuglen [firstline numline]]
//   kgc    = type { ktab | lo hi | rlo rhi ilo ihi | string }
//   ktab   = narray nhash ktabk{narray} (ktabk ktabk){nhash}
//   ktabk  = type { int | lo hi | string }
// with every count and number an unsigned LEB128 value.
constexpr uint8_t kVersion = 2;
constexpr uint32_t kFlagStrip = 0x02;
enum Kgc : uint32_t { KgcChild = 0, KgcTab = 1, KgcI64 = 2, KgcU64 = 3, KgcComplex = 4, KgcStr = 5 };
enum Ktab : uint32_t { KtabInt = 3, KtabNum = 4, KtabStr = 5 };

class Reader {
public:
    Reader(const std::string& bytes, size_t pos, size_t end) : b_(bytes), pos_(pos), end_(end) {}

    size_t pos() const { return pos_; }
    uint8_t Byte() {
        Need(1);
        return static_cast<uint8_t>(b_[pos_++]);
    }
    uint32_t Uleb() {
        uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            uint8_t c = Byte();
            v |= static_cast<uint32_t>(c & 0x7f) << shift;
            if (!(c & 0x80)) return v;
        }
        Fail();
    }
    void Skip(uint64_t n) {
        Need(n);
        pos_ += static_cast<size_t>(n);
    }
    void SkipTableItem() {
        uint32_t type = Uleb();
        if (type >= KtabStr) Skip(type - KtabStr);
        else if (type == KtabInt) Uleb();
        else if (type == KtabNum) Uleb(), Uleb();
    }
    [[noreturn]] static void Fail() { throw PackError("the Lua compiler wrote bytecode of an unknown layout"); }

private:
    void Need(uint64_t n) const {
        if (n > end_ - pos_) Fail();
    }
    const std::string& b_;
    size_t pos_, end_;
};

// Reorders the `count` key-value pairs that start at the reader's position, in place.
void SortPairs(std::string& dump, Reader& r, uint32_t count) {
    const size_t start = r.pos();
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        size_t k = r.pos();
        r.SkipTableItem();
        size_t v = r.pos();
        r.SkipTableItem();
        pairs.emplace_back(dump.substr(k, v - k), dump.substr(v, r.pos() - v));
    }
    std::sort(pairs.begin(), pairs.end());
    size_t at = start;
    for (auto& [key, value] : pairs) {
        dump.replace(at, key.size(), key);
        at += key.size();
        dump.replace(at, value.size(), value);
        at += value.size();
    }
}

void CanonicalProto(std::string& dump, size_t pos, size_t end, bool stripped) {
    Reader r(dump, pos, end);
    r.Skip(3);  // flags, numparams, framesize
    const uint32_t upvalues = r.Byte();
    const uint32_t kgcCount = r.Uleb();
    r.Uleb();  // numeric constants: written in index order already
    const uint32_t instructions = r.Uleb();
    if (!stripped && r.Uleb() != 0) r.Uleb(), r.Uleb();  // debug length, first line, line count
    r.Skip(uint64_t{instructions} * 4 + uint64_t{upvalues} * 2);
    for (uint32_t i = 0; i < kgcCount; ++i) {
        uint32_t type = r.Uleb();
        if (type >= KgcStr) {
            r.Skip(type - KgcStr);
        } else if (type == KgcTab) {
            uint32_t arrayItems = r.Uleb(), hashItems = r.Uleb();
            for (uint32_t a = 0; a < arrayItems; ++a) r.SkipTableItem();
            SortPairs(dump, r, hashItems);
        } else if (type == KgcI64 || type == KgcU64) {
            r.Uleb(), r.Uleb();
        } else if (type == KgcComplex) {
            for (int n = 0; n < 4; ++n) r.Uleb();
        } else if (type != KgcChild) {
            Reader::Fail();
        }
    }
    // Numeric constants and debug information follow; neither depends on hashing.
}

}  // namespace

std::string CanonicalBytecode::Of(std::string dump) {
    Reader r(dump, 0, dump.size());
    if (r.Byte() != 0x1b || r.Byte() != 'L' || r.Byte() != 'J' || r.Byte() != kVersion) Reader::Fail();
    const bool stripped = (r.Uleb() & kFlagStrip) != 0;
    if (!stripped) r.Skip(r.Uleb());  // chunk name
    for (;;) {
        const uint32_t length = r.Uleb();
        if (length == 0) break;
        const size_t start = r.pos();
        r.Skip(length);
        CanonicalProto(dump, start, start + length, stripped);
    }
    if (r.pos() != dump.size()) Reader::Fail();
    return dump;
}

}  // namespace LarkmoorPack

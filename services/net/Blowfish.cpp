// Only the block functions of OpenSSL's Blowfish are used (the chaining is our own), and those
// are deprecated in OpenSSL 3 in favour of EVP, which has no such chaining mode.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "services/net/Blowfish.h"

#include <openssl/blowfish.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "platform/crypto/Base64.h"
#include "services/net/Dbg.h"

namespace Pellnet {

// Wraps the OpenSSL key type so that the header need not include OpenSSL.
struct Blowfish::Schedule {
    BF_KEY key;
};

namespace {
// Built by shifts, so the result does not depend on the host's byte order: 01 02 03 04 reads as
// 0x01020304.
uint32_t ReadBE(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
void WriteBE(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
// Runs before any byte is changed, so a rejected buffer stays as it was. Length 0 passes and does
// nothing.
void CheckLength(size_t length) {
    if (length % 8 != 0) throw std::invalid_argument("Invalid Length");
}

Blowfish::Bytes Utf16Bytes(const std::string& utf8) {
    Blowfish::Bytes out;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t c = static_cast<uint8_t>(utf8[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Strips the length marker from the lead byte. For C3 A9 one byte follows, the mask is
        // 0x1F and c becomes 3; the next byte makes it (3 << 6) | 0x29 = 0xE9, stored as E9 00.
        c &= extra == 0 ? 0x7F : (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
        i += 1 + extra;
        auto put = [&](uint32_t u) {
            out.push_back(static_cast<uint8_t>(u));
            out.push_back(static_cast<uint8_t>(u >> 8));
        };
        if (c >= 0x10000) {
            // Characters beyond 16 bits become a surrogate pair: 0x1F600 leaves 0xF600, which
            // splits into 0xD83D and 0xDE00.
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

std::string Utf8FromUtf16(const Blowfish::Bytes& b) {
    std::string out;
    // Two bytes make one unit, low byte first; an odd last byte is ignored.
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        uint32_t c = b[i] | (uint32_t{b[i + 1]} << 8);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < b.size()) {
            // Joins a surrogate pair again: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i skips the second unit.
            c = 0x10000 + ((c - 0xD800) << 10) + ((b[i + 2] | (uint32_t{b[i + 3]} << 8)) - 0xDC00);
            i += 2;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Blowfish::Bytes RandomBytes(int n) {
    // A negative size becomes an empty key, which init rejects, instead of turning into a huge
    // size_t.
    Blowfish::Bytes out(static_cast<size_t>(std::max(n, 0)));
    if (!out.empty() && RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw std::runtime_error("Blowfish: no random bytes for a key");
    return out;
}
}  // namespace

// The other two constructors end here, so each kind of key passes the same length check. A text
// key counts two bytes per ordinary character, so 2 to 28 of them fit the limits.
Blowfish::Blowfish(Bytes key) : _key(std::move(key)), schedule_(std::make_unique<Schedule>()) { init(); }
Blowfish::Blowfish(const std::string& key) : Blowfish(Utf16Bytes(key)) {}
Blowfish::Blowfish(int keySize) : Blowfish(RandomBytes(keySize)) {}
// Defined here because unique_ptr needs the complete Schedule to delete it.
Blowfish::~Blowfish() = default;

void Blowfish::init() {
    if (_key.size() < MIN_KEY_SIZE || _key.size() > MAX_KEY_SIZE) {
        // The schedule is left unset on this path and the constructor does not throw, so callers
        // must ask isGood() before using the cipher, as BlowfishFilter does.
        _isGood = false;
        Dbg::ERROR_MSG("Blowfish::init: invalid length " + std::to_string(_key.size()));
        return;
    }
    BF_set_key(&schedule_->key, static_cast<int>(_key.size()), _key.data());
    _isGood = true;
}

void Blowfish::encipher(uint32_t& left, uint32_t& right) const {
    // OpenSSL works in place on an array of its own BF_LONG type, hence the copies in and out.
    BF_LONG block[2] = {left, right};
    BF_encrypt(block, &schedule_->key);
    left = static_cast<uint32_t>(block[0]);
    right = static_cast<uint32_t>(block[1]);
}

void Blowfish::decipher(uint32_t& left, uint32_t& right) const {
    BF_LONG block[2] = {left, right};
    BF_decrypt(block, &schedule_->key);
    left = static_cast<uint32_t>(block[0]);
    right = static_cast<uint32_t>(block[1]);
}

void Blowfish::encipher(uint8_t* bytes, size_t length) {
    CheckLength(length);
    // The chain starts from zeros on each call, so every call stands alone. Plaintext blocks P0
    // and P1 become E(P0) and E(P1 ^ P0).
    uint8_t prev[8] = {};
    for (size_t i = 0; i < length; i += 8) {
        uint8_t* block = bytes + i;
        uint8_t plain[8];
        // Saved before the XOR overwrites it in place, since the next block is mixed with this
        // plaintext.
        std::copy(block, block + 8, plain);
        for (int k = 0; k < 8; ++k) block[k] ^= prev[k];
        std::copy(plain, plain + 8, prev);
        uint32_t l = ReadBE(block), r = ReadBE(block + 4);
        encipher(l, r);
        WriteBE(block, l);
        WriteBE(block + 4, r);
    }
}

void Blowfish::decipher(uint8_t* bytes, size_t startIndex, size_t length) {
    CheckLength(length);
    uint8_t prev[8] = {};
    for (size_t i = startIndex; i < startIndex + length; i += 8) {
        uint8_t* block = bytes + i;
        uint32_t l = ReadBE(block), r = ReadBE(block + 4);
        decipher(l, r);
        WriteBE(block, l);
        WriteBE(block + 4, r);
        // Undoes the XOR after deciphering, the reverse of encipher's order. prev then takes the
        // recovered plaintext, so blocks must be handled from the first one on, and startIndex
        // must be where the enciphered run began.
        for (int k = 0; k < 8; ++k) block[k] ^= prev[k];
        std::copy(block, block + 8, prev);
    }
}

std::string Blowfish::encipher(const std::string& text) {
    // No padding is added, so the text must fill whole blocks: "abcd" is 8 bytes and works, "abc"
    // is 6 and throws.
    Bytes b = Utf16Bytes(text);
    encipher(b.data(), b.size());
    return engine::crypto::Base64Encode(b);
}

std::string Blowfish::decipher(const std::string& text) {
    Bytes b = engine::crypto::Base64Decode(text);
    decipher(b.data(), 0, b.size());
    return Utf8FromUtf16(b);
}

}  // namespace Pellnet

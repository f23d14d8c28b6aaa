#pragma once
// The packet cipher: Blowfish (16 rounds, standard key schedule) with each 8-byte block read as
// two big-endian halves, and each plaintext block XORed with the previous plaintext block before
// it is enciphered. Blocks are transformed in place.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Pellnet {

class Blowfish {
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr int N = 16;
    static constexpr int KEYBYTES = 8;
    static constexpr int MIN_KEY_SIZE = 4;
    static constexpr int MAX_KEY_SIZE = 56;
    static constexpr int DEFAULT_KEY_SIZE = 16;

    explicit Blowfish(Bytes key);
    // The key is the text's UTF-16 little-endian bytes.
    explicit Blowfish(const std::string& key);
    // That many cryptographically random key bytes.
    explicit Blowfish(int keySize);
    ~Blowfish();
    Blowfish(const Blowfish&) = delete;
    Blowfish& operator=(const Blowfish&) = delete;

    // Checks the key length and runs the key schedule; a bad length leaves the cipher not good.
    void init();
    bool isGood() const { return _isGood; }
    const Bytes& key() const { return _key; }

    // Both throw std::invalid_argument "Invalid Length" unless `length` is a multiple of 8.
    void encipher(uint8_t* bytes, size_t length);
    void decipher(uint8_t* bytes, size_t startIndex, size_t length);
    // The text's UTF-16 bytes enciphered, as Base64; and back.
    std::string encipher(const std::string& text);
    std::string decipher(const std::string& text);
    void encipher(uint32_t& left, uint32_t& right) const;
    void decipher(uint32_t& left, uint32_t& right) const;

private:
    struct Schedule;
    Bytes _key;
    bool _isGood = false;
    std::unique_ptr<Schedule> schedule_;
};

}  // namespace Pellnet

#pragma once
// RSA encryption with OAEP padding (SHA-1, the usual default) under a public key given as an XML
// key value: <RSAKeyValue><Modulus>Base64</Modulus><Exponent>Base64</Exponent></RSAKeyValue>.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::crypto {

// Throws std::invalid_argument for a malformed key and std::runtime_error when OpenSSL fails.
std::vector<uint8_t> RsaOaepEncrypt(const std::string& xmlKeyValue, const std::vector<uint8_t>& data);

}  // namespace engine::crypto

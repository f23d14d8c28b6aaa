/*
 * Encrypts a short block of bytes under an RSA public key read from XML. The modulus and exponent
 * go from Base64 to big numbers, then through OpenSSL's parameter builder into a key, which the
 * OAEP context uses. Owning handles free the OpenSSL objects when a step throws.
 */
#include "platform/crypto/RsaOaep.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>
#include <pugixml.hpp>
#include <stdexcept>

#include "platform/crypto/Base64.h"

namespace engine::crypto {

namespace {
// Carries the free function in its type, so a handle stores no function pointer.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using BigNum = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;
using ParamBuild = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM, OSSL_PARAM_free>>;
using PKeyCtx = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("RSA: " + what + " failed"); }

BigNum ReadNumber(const pugi::xml_node& key, const char* name) {
    std::string text = key.child(name).text().as_string();
    // A missing element and an empty one both read as empty text and end here.
    if (text.empty()) throw std::invalid_argument(std::string("RSA key value without ") + name);
    std::vector<uint8_t> bytes = Base64Decode(text);
    // The bytes are an unsigned number, most significant first: 01 00 01 is 65537.
    BigNum n(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    if (!n) Fail("BN_bin2bn");
    return n;
}

PKey PublicKeyFromXml(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) throw std::invalid_argument("RSA key value is not XML");
    pugi::xml_node key = doc.child("RSAKeyValue");
    if (!key) throw std::invalid_argument("RSA key value without RSAKeyValue");
    BigNum n = ReadNumber(key, "Modulus");
    BigNum e = ReadNumber(key, "Exponent");
    ParamBuild bld(OSSL_PARAM_BLD_new());
    // The builder keeps pointers to n and e until OSSL_PARAM_BLD_to_param copies them, so both
    // must live until then.
    if (!bld || !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
        !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e.get()))
        Fail("building the key parameters");
    Params params(OSSL_PARAM_BLD_to_param(bld.get()));
    PKeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0 ||
        EVP_PKEY_fromdata(ctx.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0)
        Fail("importing the key");
    return PKey(raw);
}
}  // namespace

// OAEP with SHA-1 takes 42 bytes of the modulus size, so a 2048-bit key encrypts at most 256 - 42
// = 214 bytes; longer data throws.
std::vector<uint8_t> RsaOaepEncrypt(const std::string& xmlKeyValue, const std::vector<uint8_t>& data) {
    PKey key = PublicKeyFromXml(xmlKeyValue);
    PKeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) <= 0)
        Fail("setting up OAEP");
    size_t size = 0;
    // A null output asks for the largest size the cipher can have; the second call writes the
    // cipher and sets the real size.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &size, data.data(), data.size()) <= 0) Fail("sizing the cipher");
    std::vector<uint8_t> out(size);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &size, data.data(), data.size()) <= 0) Fail("encrypting");
    out.resize(size);
    return out;
}

}  // namespace engine::crypto

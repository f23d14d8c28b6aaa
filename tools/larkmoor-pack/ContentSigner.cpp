#include "tools/larkmoor-pack/ContentSigner.h"

#include <cstdio>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "platform/crypto/OpenSslError.h"
#include "tools/larkmoor-pack/PackError.h"

namespace LarkmoorPack {

using engine::crypto::OpenSslReason;

ContentSigner ContentSigner::FromPemFile(const std::filesystem::path& file) {
    std::unique_ptr<FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) throw PackError("cannot read the signing key " + file.string());
    EVP_PKEY* raw = PEM_read_PrivateKey(in.get(), nullptr, nullptr, nullptr);
    if (!raw) throw PackError("the signing key " + file.string() + " is not a PEM private key: " + OpenSslReason());
    std::shared_ptr<EVP_PKEY> key(raw, EVP_PKEY_free);
    if (EVP_PKEY_get_id(raw) != EVP_PKEY_ED25519)
        throw PackError("the signing key " + file.string() + " is not an Ed25519 key");
    return ContentSigner(std::move(key));
}

std::string ContentSigner::Sign(const std::string& bytes) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string sig(SignatureSize, '\0');
    size_t len = sig.size();
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1 ||
        len != SignatureSize)
        throw PackError("cannot sign: " + OpenSslReason());
    return sig;
}

}  // namespace LarkmoorPack

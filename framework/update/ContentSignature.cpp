/*
 * Checks a detached signature over downloaded bytes and tells in words why it fails; an empty
 * answer means it passed. The parsed key is shared by all callers and kept until a call brings a
 * different PEM text. A mutex guards that shared state, while the verification itself runs outside
 * the lock.
 */
#include "framework/update/ContentSignature.h"

#include <mutex>

#include "framework/log/Logger.h"
#include "platform/crypto/Ed25519.h"
#include "platform/core/StringUtil.h"

namespace {

const char* const kDevelopmentKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAc8wiwgXez628kWM1ftH0CdIy7gWJtqtRo7ldoqNtovU=\n"
    "-----END PUBLIC KEY-----\n";

}  // namespace

std::string ContentSignature::publicKeyPem = kDevelopmentKey;

const std::string& ContentSignature::DevelopmentPublicKeyPem() {
    static const std::string key = kDevelopmentKey;
    return key;
}

bool ContentSignature::UsesDevelopmentKey() {
    // Trimmed on both sides, so an extra line break at the end of the setting makes no difference.
    return engine::text::Trim(publicKeyPem) == engine::text::Trim(DevelopmentPublicKeyPem());
}

void ContentSignature::WarnIfDevelopmentKey() {
    if (!UsesDevelopmentKey()) return;
    Logger::LogWarning("The content key is the development key, whose private half is public: downloaded content "
                       "signed with it proves nothing. A release build sets its own public key.");
}

std::string ContentSignature::Check(const std::string& bytes, const std::string& signature, const std::string& keyPem) {
    // The key is read once per setting; the setting changes only in tests.
    static std::mutex mutex;
    static std::string parsedPem;
    static std::shared_ptr<engine::crypto::Ed25519PublicKey> key;
    static std::string keyError;
    std::shared_ptr<engine::crypto::Ed25519PublicKey> current;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The second condition covers a first call with an empty PEM, which equals the initial
        // `parsedPem`. A PEM that failed with a message is not parsed again; its error is returned
        // each time.
        if (parsedPem != keyPem || (!key && keyError.empty())) {
            parsedPem = keyPem;
            keyError.clear();
            key = engine::crypto::Ed25519PublicKey::FromPem(keyPem, &keyError);
        }
        // This copy keeps the key alive if another thread replaces it after the lock is released.
        current = key;
        if (!current) return "the content key setting is " + keyError;
    }
    if (signature.empty()) return "the signature is empty";
    if (signature.size() != engine::crypto::Ed25519PublicKey::SignatureSize)
        return "the signature has " + std::to_string(signature.size()) + " bytes instead of " +
               std::to_string(engine::crypto::Ed25519PublicKey::SignatureSize);
    if (!current->Verify(bytes, signature)) return "the signature is not the content key's";
    return {};
}

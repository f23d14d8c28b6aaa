#pragma once
// The game's content key. The content server's version file and manifests carry a detached
// Ed25519 signature beside them ("<file>.sig", the 64 signature bytes) made with the private half,
// which never leaves the machine that packs release content; the client holds only the public
// half, so whoever can change the server or a cache in front of it cannot make content that
// passes.
#include <string>

class ContentSignature {
public:
    static constexpr const char* SignatureSuffix = ".sig";

    // The public key content must be signed with (Ed25519, PEM): a setting of the build. Until the
    // game has its own pair it is the development key (keys/README.md says how to make one).
    static std::string publicKeyPem;
    // The public half of the development pair kept in the repository, whose private half is
    // public: content it signs proves nothing.
    static const std::string& DevelopmentPublicKeyPem();
    static bool UsesDevelopmentKey();
    // Logs the warning that the development key is trusted; the start-up calls it once.
    static void WarnIfDevelopmentKey();

    // Empty when `signature` is the signature of `bytes` by `keyPem` (the content key unless given);
    // otherwise why not. Safe on any thread.
    static std::string Check(const std::string& bytes, const std::string& signature,
                             const std::string& keyPem = publicKeyPem);
};

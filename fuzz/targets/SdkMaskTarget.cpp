// The SDK answer masking: whatever an answer holds, masking returns, and a JSON answer comes out
// without a credential member's value.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"
#include "services/sdk/SdkLogRedactor.h"

namespace lkfuzz {

namespace {

bool IsCredentialKey(const std::string& key) {
    std::string lower;
    for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* s : {"token", "session", "sign", "password"})
        if (lower == s) return true;
    return false;
}

// A credential member whose value is not the mask (depth-bounded, as the masking is).
bool HoldsCredential(const nlohmann::json& v, int depth) {
    if (depth > 32) return false;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (IsCredentialKey(it.key()) && !(it.value().is_string() && it.value().get<std::string>() == "***")) return true;
            if (HoldsCredential(it.value(), depth + 1)) return true;
        }
    } else if (v.is_array()) {
        for (const auto& e : v)
            if (HoldsCredential(e, depth + 1)) return true;
    }
    return false;
}

}  // namespace

void SdkMask(std::string_view input) {
    QuietLog();
    const std::string answer(input);
    std::string masked;
    try {
        masked = SdkLogRedactor::Redact(answer);
    } catch (const std::exception& e) {
        Fail(std::string("masking threw: ") + e.what());
    }
    // An answer that is one JSON value comes out as JSON without a readable credential.
    auto parsed = nlohmann::json::parse(masked, nullptr, false);
    if (!parsed.is_discarded() && !nlohmann::json::parse(answer, nullptr, false).is_discarded())
        LK_FUZZ_CHECK(!HoldsCredential(parsed, 0), "a credential survived: " + masked.substr(0, 200));
    // Masking what was masked finds nothing new to throw on.
    try {
        (void)SdkLogRedactor::Redact(masked);
    } catch (const std::exception& e) {
        Fail(std::string("masking a masked answer threw: ") + e.what());
    }
}

}  // namespace lkfuzz

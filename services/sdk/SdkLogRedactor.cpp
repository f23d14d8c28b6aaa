#include "services/sdk/SdkLogRedactor.h"

#include <nlohmann/json.hpp>

#include "platform/core/StringUtil.h"

namespace {

using nlohmann::ordered_json;

const char* const kMask = "***";
const char* const kSecretMembers[] = {"token", "session", "sign", "password"};
// Answers nest JSON in text a level or two; deeper than this is not an answer the SDK sends.
constexpr int kMaxDepth = 64;

bool IsSecret(const std::string& key) {
    const std::string lower = engine::text::ToLower(key);
    for (const char* s : kSecretMembers)
        if (lower == s) return true;
    return false;
}

bool RedactValue(ordered_json& v, int depth);

// Text that is itself a JSON object or list is masked inside and written back as text.
bool RedactEmbedded(ordered_json& v, int depth) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty() || (s.front() != '{' && s.front() != '[')) return false;
    ordered_json inner = ordered_json::parse(s, nullptr, false);
    if (inner.is_discarded() || !RedactValue(inner, depth + 1)) return false;
    v = inner.dump();
    return true;
}

bool RedactValue(ordered_json& v, int depth) {
    if (depth > kMaxDepth) return false;
    bool changed = false;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (IsSecret(it.key())) {
                it.value() = kMask;
                changed = true;
            } else {
                changed = RedactValue(it.value(), depth + 1) || changed;
            }
        }
    } else if (v.is_array()) {
        for (auto& e : v) changed = RedactValue(e, depth + 1) || changed;
    } else if (v.is_string()) {
        changed = RedactEmbedded(v, depth);
    }
    return changed;
}

}  // namespace

std::string SdkLogRedactor::Redact(const std::string& content) {
    // A malformed answer may still end in JSON after some leading text ("x{...}").
    size_t start = 0;
    ordered_json j = ordered_json::parse(content, nullptr, false);
    if (j.is_discarded()) {
        start = content.find_first_of("{[");
        if (start == std::string::npos || start == 0) return content;
        j = ordered_json::parse(content.substr(start), nullptr, false);
        if (j.is_discarded()) return content;
    }
    // Untouched answers are logged exactly as they came.
    if (!RedactValue(j, 0)) return content;
    return content.substr(0, start) + j.dump();
}

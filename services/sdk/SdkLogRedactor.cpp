#include "services/sdk/SdkLogRedactor.h"

#include <cctype>
#include <string_view>
#include <nlohmann/json.hpp>

#include "platform/core/StringUtil.h"

namespace {

using nlohmann::ordered_json;

const char* const kMask = "***";
const char* const kSecretWords[] = {"token", "session", "sign", "password"};
// Answers nest JSON in text a level or two; deeper than this is not an answer the SDK sends.
constexpr int kMaxDepth = 64;

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
}

// Where a quoted value ends (just past its closing quote), or npos when it was cut off.
size_t QuotedEnd(const std::string& t, size_t open, const std::string& quote) {
    for (size_t j = open + quote.size(); j < t.size(); ++j) {
        if (t.compare(j, quote.size(), quote) == 0) return j + quote.size();
        // An escaped character; inside an escaped quote form the escape is the quote's own.
        if (quote.size() == 1 && t[j] == '\\') ++j;
    }
    return std::string::npos;
}

// Where a bracketed value ends, or npos when it was cut off.
size_t BracketEnd(const std::string& t, size_t open) {
    int depth = 0;
    bool inString = false;
    for (size_t j = open; j < t.size(); ++j) {
        char c = t[j];
        if (inString) {
            if (c == '\\') ++j;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return j + 1;
        }
    }
    return std::string::npos;
}

// Appends the masked form of the value at `v` and returns where the text goes on.
size_t MaskValueAt(const std::string& t, size_t v, std::string& out) {
    while (v < t.size() && (t[v] == ' ' || t[v] == '\t')) out += t[v++];
    if (v >= t.size()) return v;
    std::string quote;
    if (t.compare(v, 2, "\\\"") == 0) quote = "\\\"";
    else if (t[v] == '"' || t[v] == '\'') quote = std::string(1, t[v]);
    if (!quote.empty()) {
        size_t end = QuotedEnd(t, v, quote);
        out += quote + kMask;
        if (end == std::string::npos) return t.size();
        out += quote;
        return end;
    }
    if (t[v] == '{' || t[v] == '[') {
        size_t end = BracketEnd(t, v);
        out += kMask;
        return end == std::string::npos ? t.size() : end;
    }
    size_t end = v;
    while (end < t.size() && std::string_view(",;&}] \t\r\n\"\\").find(t[end]) == std::string_view::npos) ++end;
    out += kMask;
    return end;
}

// Text that is not JSON: every name that names a credential and is followed (past its closing
// quote) by ':' or '=' has the value after it masked.
std::string MaskPairs(const std::string& t) {
    std::string out;
    out.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        if (!IsNameChar(t[i])) {
            out += t[i++];
            continue;
        }
        size_t end = i;
        while (end < t.size() && IsNameChar(t[end])) ++end;
        out.append(t, i, end - i);
        const bool secret = SdkLogRedactor::IsSecret(t.substr(i, end - i));
        i = end;
        size_t sep = end;
        while (sep < t.size() && (t[sep] == '"' || t[sep] == '\'' || t[sep] == '\\' || t[sep] == ' ')) ++sep;
        if (!secret || sep >= t.size() || (t[sep] != ':' && t[sep] != '=')) continue;
        out.append(t, i, sep + 1 - i);
        i = MaskValueAt(t, sep + 1, out);
    }
    return out;
}

bool RedactValue(ordered_json& v, int depth);

// Text that is itself a JSON object or list is masked inside and written back as text; other
// text is masked as pairs.
bool RedactText(ordered_json& v, int depth) {
    const std::string& s = v.get_ref<const std::string&>();
    if (!s.empty() && (s.front() == '{' || s.front() == '[')) {
        ordered_json inner = ordered_json::parse(s, nullptr, false);
        if (!inner.is_discarded()) {
            if (!RedactValue(inner, depth + 1)) return false;
            v = inner.dump();
            return true;
        }
    }
    std::string masked = MaskPairs(s);
    if (masked == s) return false;
    v = masked;
    return true;
}

bool RedactValue(ordered_json& v, int depth) {
    if (depth > kMaxDepth) return false;
    bool changed = false;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (SdkLogRedactor::IsSecret(it.key())) {
                it.value() = kMask;
                changed = true;
            } else {
                changed = RedactValue(it.value(), depth + 1) || changed;
            }
        }
    } else if (v.is_array()) {
        for (auto& e : v) changed = RedactValue(e, depth + 1) || changed;
    } else if (v.is_string()) {
        changed = RedactText(v, depth);
    }
    return changed;
}

}  // namespace

bool SdkLogRedactor::IsSecret(const std::string& name) {
    const std::string lower = engine::text::ToLower(name);
    for (const char* w : kSecretWords)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

std::string SdkLogRedactor::Redact(const std::string& content) {
    ordered_json j = ordered_json::parse(content, nullptr, false);
    // Not JSON as a whole: leading text, a cut-off answer, pairs.
    if (j.is_discarded()) return MaskPairs(content);
    // Untouched answers are logged exactly as they came.
    if (!RedactValue(j, 0)) return content;
    return j.dump();
}

/*
 * Reads typed fields out of stored JSON documents and checks text for UTF-8. Each reader fetches
 * its value through Field, tests the JSON type and range, and either returns it or ends in Wrong,
 * which throws with the record kind, field and offending value. IsUtf8 stands apart: it reports by
 * its result and does not throw.
 */
#include "world/db/StoredFields.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/db/DocumentDatabase.h"

namespace GameEx::stored {

namespace {

// The reference points into doc, so it is good only while doc lives unchanged.
const nlohmann::json& Field(const nlohmann::json& doc, const char* field, const char* kind) {
    if (!doc.is_object()) throw engine::DocumentDatabaseError(std::string("a stored ") + kind + " is not an object");
    const auto it = doc.find(field);
    if (it == doc.end()) throw engine::DocumentDatabaseError(std::string("a stored ") + kind + " has no " + field);
    return *it;
}

[[noreturn]] void Wrong(const nlohmann::json& value, const char* field, const char* kind, const char* what) {
    std::string shown = value.dump();
    if (shown.size() > 64) shown = shown.substr(0, 64) + "...";
    throw engine::DocumentDatabaseError(std::string("a stored ") + kind + "'s " + field + " is not " + what + ": " + shown);
}

}  // namespace

std::string Text(const nlohmann::json& doc, const char* field, const char* kind) {
    const auto& v = Field(doc, field, kind);
    if (!v.is_string()) Wrong(v, field, kind, "text");
    return v.get<std::string>();
}

int32_t Int32(const nlohmann::json& doc, const char* field, const char* kind) {
    const auto& v = Field(doc, field, kind);
    // Unsigned values are tested first because is_number_integer also accepts them:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(i);
    }
    Wrong(v, field, kind, "a 32-bit integer");
}

float Float(const nlohmann::json& doc, const char* field, const char* kind) {
    const auto& v = Field(doc, field, kind);
    if (v.is_number()) {
        const double d = v.get<double>();
        // The range is checked as a double, before narrowing: 1e39 is finite there but beyond
        // FLT_MAX. Whole numbers such as 3 are accepted too.
        if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
    }
    Wrong(v, field, kind, "a finite 32-bit number");
}

bool Flag(const nlohmann::json& doc, const char* field, const char* kind) {
    const auto& v = Field(doc, field, kind);
    if (!v.is_boolean()) Wrong(v, field, kind, "true or false");
    return v.get<bool>();
}

bool IsUtf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        size_t len;
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // kLeast is indexed by sequence length: C0 80 gives len 2 and cp 0, below 0x80, so it is
        // refused. F5 80 80 80 passes the lead-byte mask but yields 0x140000, past the upper
        // limit.
        if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace GameEx::stored

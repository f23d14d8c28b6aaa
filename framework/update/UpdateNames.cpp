/*
 * Judges version and map names before they become parts of file names and URLs, and cuts version
 * files into lines. The functions keep no state and change none of their arguments.
 */
#include "framework/update/UpdateNames.h"

#include <algorithm>
#include <cctype>

#include "framework/assets/BuildUtils.h"
#include "platform/core/StringUtil.h"

namespace {

// Nine digits at most keep a part within 999999999, which fits a 32-bit int.
bool IsDecimalPart(const std::string& part) {
    return !part.empty() && part.size() <= 9 &&
           std::all_of(part.begin(), part.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Only a copy is trimmed: " 1.4.2" passes with its space, so a caller must trim the text itself
// before using it as a name.
bool UpdateNames::IsResourceVersion(const std::string& text) {
    auto parts = engine::text::Split(engine::text::Trim(text), '.');
    return parts.size() == 3 && std::all_of(parts.begin(), parts.end(), IsDecimalPart);
}

bool UpdateNames::IsMapName(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string UpdateNames::ResumeFileName(const std::string& resVersion, const std::string& progressName) {
    return resVersion + progressName + BuildUtils::downProgressName;
}

std::vector<std::string> UpdateNames::VersionLines(const std::string& text) {
    return FileVersionLines(engine::text::Trim(text));
}

std::vector<std::string> UpdateNames::FileVersionLines(const std::string& text) {
    std::string clean = text;
    clean.erase(std::remove(clean.begin(), clean.end(), '\r'), clean.end());
    // An empty text, or one of CRs alone, gives no lines at all, so check before taking the first.
    if (clean.empty()) return {};
    return engine::text::Split(clean, '\n');
}

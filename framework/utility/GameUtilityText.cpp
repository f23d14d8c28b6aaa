// Paths, time stamps, hashing, URL escaping and small text helpers.
#include <chrono>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/utility/GameUtility.h"
#include "framework/utility/PathCheck.h"
#include "platform/core/Application.h"
#include "platform/core/Regex.h"
#include "platform/core/StringUtil.h"
#include "platform/crypto/Crc32.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

namespace fs = std::filesystem;
using engine::crypto::HashAlgorithm;

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text, such as "%" to "%25", is not matched again and the loop ends.
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) text.replace(p, from.size(), to);
    return text;
}

// Accepts the two names in any letter case; null or another name throws instead of falling back to
// a default.
HashAlgorithm ParseAlgorithm(const char* algName) {
    if (!algName) throw std::invalid_argument("algName 不能为 null");
    std::string name = engine::text::ToLower(algName);
    if (name == "sha1") return HashAlgorithm::Sha1;
    if (name == "md5") return HashAlgorithm::Md5;
    throw std::invalid_argument("algName 只能使用 sha1 或 md5");
}

}  // namespace

std::string GameUtility::FormatToNexaPath(const std::string& path) { return ReplaceAll(path, "\\", "/"); }

std::string GameUtility::FormatToSysFilePath(const std::string& path) { return ReplaceAll(path, "/", "\\"); }

std::string GameUtility::DataPathToAssetPath(const std::string& path) {
    // Cuts at the first "Assets/": "C:/proj/Assets/ui/a.png" becomes "Assets/ui/a.png".
    // Backslashes are not converted here, so a path written with them comes back unchanged.
    size_t at = path.find("Assets/");
    return at == std::string::npos ? path : path.substr(at);
}

std::optional<std::string> GameUtility::FullPathToAssetPath(const std::string& fullPath) {
    // Slashes are unified before the prefix comparison, so a path with backslashes can still match
    // dataPath.
    std::string path = FormatToNexaPath(fullPath);
    const std::string& data = engine::Application::dataPath;
    if (data.empty() || !engine::text::StartsWith(path, data)) return std::nullopt;
    // With dataPath "/p/Assets", the path "/p/Assets/ui/a.png" keeps "/ui/a.png" and becomes
    // "Assets/ui/a.png".
    return "Assets" + path.substr(data.size());
}

std::string GameUtility::GetTimeStamp() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole seconds since the Unix epoch, with the fraction dropped: 1999 ms gives "1".
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::string GameUtility::ComputeStringMd5(const std::string& text) {
    return engine::crypto::ToHex(engine::crypto::Digest::Of(HashAlgorithm::Md5, text), false);
}

std::string GameUtility::MD5File(const std::string& fileName) { return HashFile(fileName, "md5"); }

std::string GameUtility::SHA1File(const std::string& fileName) { return HashFile(fileName, "sha1"); }

std::string GameUtility::HashFile(const std::string& fileName, const char* algName) {
    GameUtilityPaths::RefuseNul(fileName);
    std::error_code ec;
    // A missing file gives an empty string before algName is looked at, so a bad algorithm name
    // throws only for a file that exists. The error_code overload makes a failed lookup count as
    // missing too.
    if (!fs::exists(fileName, ec)) return {};
    return ByteArrayToHexString(engine::crypto::Digest::OfFile(ParseAlgorithm(algName), fileName));
}

GameUtility::Bytes GameUtility::HashData(std::istream& stream, const char* algName) {
    engine::crypto::Digest digest(ParseAlgorithm(algName));
    std::vector<char> buf(1 << 16);
    // The last read usually comes up short and fails the stream, so gcount decides whether a tail
    // remains to be hashed. A stream of 100000 bytes is hashed as 65536 and then 34464; the next
    // read gets nothing and ends the loop.
    while (stream.read(buf.data(), static_cast<std::streamsize>(buf.size())) || stream.gcount() > 0)
        digest.Update(buf.data(), static_cast<size_t>(stream.gcount()));
    // Reaching the end also leaves the stream failed; only bad() marks a real read error, which
    // must not pass for a digest of the whole data.
    if (stream.bad()) throw std::runtime_error("HashData: the stream could not be read");
    return digest.Final();
}

std::string GameUtility::ByteArrayToHexString(const Bytes& bytes) { return engine::crypto::ToHex(bytes, true); }

uint32_t GameUtility::CRC32File(const std::string& fileName) {
    GameUtilityPaths::RefuseNul(fileName);
    std::error_code ec;
    // Zero stands for a missing file, but it is also a possible checksum, so it does not prove
    // absence by itself.
    if (!fs::exists(fileName, ec)) return 0;
    return engine::crypto::Crc32::OfFile(fileName);
}

uint32_t GameUtility::ComputeCRC32(const Bytes& bytes) { return engine::crypto::Crc32::Of(bytes.data(), bytes.size()); }

void GameUtility::UrlEncode(std::string& text) {
    // "%" first, so the escapes added after it are not escaped again.
    static const std::pair<const char*, const char*> kEscapes[] = {
        {"%", "%25"}, {"+", "%2B"}, {"?", "%3F"}, {"#", "%23"}, {"&", "%26"}};
    // Only these five characters are escaped; spaces, "/" and "=" pass through. "a+b&50%" goes to
    // "a+b&50%25", then "a%2Bb&50%25", then "a%2Bb%2650%25". A text that is already escaped gets
    // its "%" escaped once more.
    for (auto& [from, to] : kEscapes) ReplaceUrlStr(text, from, to);
}

void GameUtility::ReplaceUrlStr(std::string& text, const std::string& target, const std::string& replace) {
    if (!target.empty() && text.find(target) != std::string::npos) text = ReplaceAll(text, target, replace);
}

std::string GameUtility::Substring(const std::string& text, const std::string& start, const std::string& end) {
    try {
        engine::RegexOptions options;
        options.multiline = true;
        options.singleline = true;
        engine::Regex startRe(start, options), endRe(end, options);
        auto opening = startRe.Search(text);
        if (!opening) return {};
        // Looks for the end only behind the start match. With start "<a>" and end "</a>", the text
        // "<a>x</a>" has its opening end at 3 and its closing start at 4, which gives "x".
        auto closing = endRe.Search(text, opening->end);
        if (!closing || closing->start < opening->end) return {};
        return text.substr(opening->end, closing->start - opening->end);
    } catch (const std::exception& e) {
        // The caller gets the same empty string as for no match, so this log line is what tells a
        // failure apart.
        Logger::LogError(engine::text::Format("Substring failed! start = {0}, end = {1}, with err = {2}", {start, end, e.what()}));
        return {};
    }
}

std::string GameUtility::CombineStr(const Strings& strings) {
    std::string out;
    for (auto& s : strings) out += s;
    return out;
}

bool GameUtility::EqualArrary(const Strings& a, const Strings& b) {
    std::set<std::string> inA(a.begin(), a.end());
    size_t shared = 0;
    for (auto& s : std::set<std::string>(b.begin(), b.end())) shared += inA.count(s);
    // Order does not matter, but repeats do: shared counts distinct values while size() counts all
    // entries. {"a","b"} equals {"b","a"}, whereas {"a","a"} compared with itself gives 1 against
    // 2 and is false.
    return shared == a.size() && shared == b.size();
}

// The scripts' file and text helpers. A file written under a name reads back the same under
// that name, and is the one file of that name in its folder; a refused write leaves the old
// file whole and no temporary file behind. The text helpers keep their promises for any text:
// an escaped URL unescapes to the original, a substring lies in its text, a character split
// joins to its text, wildcard listings match a plain reference matcher.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/script/GameExUtility.h"
#include "framework/utility/GameUtility.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"

namespace lkfuzz {

namespace {

namespace fs = std::filesystem;

// One sandbox folder per process, on the memory file system where there is one (writes sync).
const fs::path& Sandbox() {
    // Worked out once per process. The process id keeps fuzzers running side by side out of each
    // other's folders, and the error code keeps a missing /dev/shm from throwing.
    static const fs::path dir = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("lk-fuzz-utility-" + std::to_string(::getpid()));
    }();
    return dir;
}

// A name inside the sandbox made of the input's bytes: "/" separates folders, any other byte
// stays (NUL included); ".." never appears as a folder, so nothing lands outside the sandbox.
std::string NameIn(InputReader& in) {
    std::string raw = in.Text(40);
    std::string name;
    size_t start = 0;
    // The loop runs one step past the last byte so that the final part is closed as if a slash
    // followed. For "a/../b" the parts are "a", ".." and "b", and the name becomes "a/_/b".
    for (size_t i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && raw[i] != '/') continue;
        std::string part = raw.substr(start, i - start);
        if (part == "..") part = "_";
        name += part;
        if (i < raw.size()) name += '/';
        start = i + 1;
    }
    // An empty name or one ending in a slash would name a folder, so "a/" becomes "a/f".
    if (name.empty() || name.back() == '/') name += "f";
    return (Sandbox() / "w").string() + "/" + name;
}

// Every file under the sandbox, by its path as the file system spells it.
std::set<std::string> FilesOnDisk() {
    std::set<std::string> out;
    std::error_code ec;
    // The walk reports errors through ec and ends at the first one, so a sandbox that does not
    // exist gives an empty set instead of an exception.
    for (auto it = fs::recursive_directory_iterator(Sandbox(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) || it->is_symlink(ec)) out.insert(it->path().lexically_normal().string());
    return out;
}

// Empties the sandbox when a run ends, a failed check (which throws in the replay test) included.
struct SandboxRun {
    // The same folder serves each input of the process, so leftovers go first. The names from
    // NameIn lie below "w", which has to exist before the first write.
    SandboxRun() {
        std::error_code ec;
        fs::remove_all(Sandbox(), ec);
        fs::create_directories(Sandbox() / "w", ec);
    }
    // The error code form of remove_all is needed here: an exception thrown while a failed check
    // unwinds would end the process.
    ~SandboxRun() {
        std::error_code ec;
        fs::remove_all(Sandbox(), ec);
    }
};

// Works on the spelling alone, without asking the disk: "w//a/./b" becomes "w/a/b". FilesOnDisk
// spells its entries the same way, so the two can be compared as strings.
std::string Normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// Looks at the last path component only, so a folder with ".tmp-" in its name does not count.
bool HasTemporary(const std::set<std::string>& files) {
    for (const auto& f : files)
        if (fs::path(f).filename().string().find(".tmp-") != std::string::npos) return true;
    return false;
}

// Removes one UTF-8 byte order mark, and only at the very start, to match what the text readers
// return.
std::string StripBom(std::string s) {
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    return s;
}

// After a write that reported success: the file is there under its own name and holds `expect`.
void CheckWritten(const std::string& path, const std::string& expect, const char* what) {
    // The listing is consulted before reading back, because a read goes through the same name
    // handling as the write. A name holding a NUL, say "a", NUL, "b", that was cut at the NUL
    // would be written and read as "a" without a difference; the listing has no entry for the full
    // name.
    const auto files = FilesOnDisk();
    LK_FUZZ_CHECK(files.count(Normal(path)) == 1, std::string(what) + " reported success but wrote another file");
    LK_FUZZ_CHECK(!HasTemporary(files), std::string(what) + " left a temporary file");
    auto bytes = GameUtility::SafeReadAllBytes(path);
    LK_FUZZ_CHECK(bytes && std::string(bytes->begin(), bytes->end()) == expect, std::string(what) + " reads back otherwise");
}

// `before` is what the file held ahead of the refused step. Without a value there was nothing
// readable to compare with, and only the search for temporary files applies.
void CheckRefused(const std::string& path, const std::optional<std::string>& before, const char* what) {
    const auto files = FilesOnDisk();
    LK_FUZZ_CHECK(!HasTemporary(files), std::string(what) + " was refused but left a temporary file");
    if (!before) return;
    auto bytes = GameUtility::SafeReadAllBytes(path);
    LK_FUZZ_CHECK(bytes && std::string(bytes->begin(), bytes->end()) == *before, std::string(what) + " was refused but changed the file");
}

// No value means the read failed, which callers must keep apart from an empty string, the contents
// of an empty file.
std::optional<std::string> Contents(const std::string& path) {
    auto bytes = GameUtility::SafeReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Runs up to seven steps over one to three names inside one sandbox, so later steps meet the files
// and folders that earlier ones left.
void Files(InputReader& in) {
    SandboxRun sandbox;
    std::vector<std::string> names;
    for (int n = 1 + in.Byte() % 3; n > 0; --n) names.push_back(NameIn(in));
    for (int steps = in.Byte() % 8; steps > 0 && !in.Empty(); --steps) {
        // Both picks may land on the same name, and two names may be spelled alike, so copying or
        // renaming a file onto itself is among the cases.
        const std::string& path = names[in.Byte() % names.size()];
        const std::string& other = names[in.Byte() % names.size()];
        // Has to be read before the step runs; afterwards the old contents could no longer be
        // compared.
        const std::optional<std::string> before = Contents(path);
        switch (in.Byte() % 6) {
            case 0: {
                const std::string bytes = in.Text();
                if (GameUtility::SafeWriteAllBytes(path, GameUtility::Bytes(bytes.begin(), bytes.end())))
                    CheckWritten(path, bytes, "SafeWriteAllBytes");
                else
                    CheckRefused(path, before, "SafeWriteAllBytes");
                break;
            }
            case 1: {
                const std::string text = in.Text();
                if (GameUtility::SafeWriteAllText(path, text)) {
                    CheckWritten(path, text, "SafeWriteAllText");
                    // The bytes on disk must still hold a leading byte order mark, as CheckWritten
                    // has just required, while the text reader must leave it out.
                    LK_FUZZ_CHECK(GameUtility::SafeReadAllText(path) == StripBom(text), "SafeReadAllText");
                } else {
                    CheckRefused(path, before, "SafeWriteAllText");
                }
                break;
            }
            case 2: {
                GameUtility::Strings lines;
                for (int k = in.Byte() % 4; k > 0; --k) {
                    std::string line = in.Text(30);
                    // A line break inside a line would read back as two lines, so such bytes are
                    // taken out before the write.
                    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }),
                               line.end());
                    lines.push_back(line);
                }
                if (GameUtility::SafeWriteAllLines(path, lines)) {
                    auto back = GameUtility::SafeReadAllLines(path);
                    // Done after the write, so the file gets the mark and only the expectation
                    // loses it. Later lines keep theirs, since a mark counts only at the start of
                    // the file.
                    if (!lines.empty()) lines.front() = StripBom(lines.front());
                    LK_FUZZ_CHECK(back == lines, "SafeWriteAllLines reads back otherwise");
                } else {
                    CheckRefused(path, before, "SafeWriteAllLines");
                }
                break;
            }
            case 3: {
                const std::optional<std::string> from = Contents(path);
                // The target's old contents are kept as well, because a refused copy has to leave
                // them as they were.
                const std::optional<std::string> target = Contents(other);
                if (GameUtility::SafeCopyFile(path, other)) CheckWritten(other, from.value_or(""), "SafeCopyFile");
                else CheckRefused(other, target, "SafeCopyFile");
                break;
            }
            case 4: {
                const std::optional<std::string> from = Contents(path);
                const std::optional<std::string> target = Contents(other);
                const bool moved = GameUtility::SafeRenameFile(path, other);
                // A rename onto the same normalized path leaves its file in place, so neither the
                // check for the new file nor the one for the missing source is made then.
                if (moved && from && Normal(path) != Normal(other)) {
                    CheckWritten(other, *from, "SafeRenameFile");
                    LK_FUZZ_CHECK(!GameUtility::FileExists(path), "SafeRenameFile left the source");
                } else if (!moved) {
                    CheckRefused(other, target, "SafeRenameFile");
                }
                break;
            }
            case 5: {
                const bool deleted = GameUtility::SafeDeleteFile(path);
                // Checked only when the file could be read beforehand.
                if (deleted && before) LK_FUZZ_CHECK(FilesOnDisk().count(Normal(path)) == 0, "SafeDeleteFile left the file");
                break;
            }
        }
    }
}

// Undoes the five escapes in a single pass from left to right, never reading its own output again.
// "%252B" therefore gives "%2B": "%25" becomes "%", and "2B" is copied as it stands. Replacing one
// escape after another over the whole text could turn it into "+".
std::string UrlDecode(const std::string& s) {
    static const std::pair<const char*, char> kEscapes[] = {{"%25", '%'}, {"%2B", '+'}, {"%3F", '?'}, {"%23", '#'}, {"%26", '&'}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool taken = false;
        for (auto& [esc, c] : kEscapes)
            if (s.compare(i, 3, esc) == 0) {
                out += c;
                i += 3;
                taken = true;
                break;
            }
        if (!taken) out += s[i++];
    }
    return out;
}

// Replaces matches from left to right without overlap and does not search the inserted text. For
// "aaa" with "aa" replaced by "b", the match at 0 gives "b", the search goes on at 2, finds
// nothing, and the rest makes "ba".
std::string ReplaceReference(const std::string& text, const std::string& target, const std::string& replace) {
    // An empty target is found at every position without moving `at` forward, so the loop below
    // would never end.
    if (target.empty()) return text;
    std::string out;
    size_t at = 0;
    for (size_t p; (p = text.find(target, at)) != std::string::npos; at = p + target.size()) out += text.substr(at, p - at) + replace;
    return out + text.substr(at);
}

// m[p][n] tells whether the first p pattern bytes match the first n name bytes. For "a*" on "abc",
// m[1][1] holds through the "a", m[2][1] follows from it with the star taking nothing, and m[2][2]
// and m[2][3] follow as the star takes "b" and "c".
bool WildcardReference(const std::string& pattern, const std::string& name) {
    std::vector<std::vector<char>> m(pattern.size() + 1, std::vector<char>(name.size() + 1, 0));
    m[0][0] = 1;
    for (size_t p = 1; p <= pattern.size(); ++p) {
        // Against an empty name only a pattern made of stars alone matches.
        m[p][0] = pattern[p - 1] == '*' && m[p - 1][0];
        for (size_t n = 1; n <= name.size(); ++n) {
            const char c = pattern[p - 1];
            // A star either takes nothing (the row above) or one more byte (the column before);
            // any other pattern byte uses up exactly one byte of the name.
            m[p][n] = c == '*' ? (m[p - 1][n] || m[p][n - 1]) : ((c == '?' || c == name[n - 1]) && m[p - 1][n - 1]);
        }
    }
    return m[pattern.size()][name.size()];
}

void Texts(InputReader& in) {
    const std::string text = in.Text();
    const std::string a = in.Text(8);
    const std::string b = in.Text(8);

    std::string escaped = text;
    GameUtility::UrlEncode(escaped);
    LK_FUZZ_CHECK(UrlDecode(escaped) == text, escaped);
    // "%" is missing from this list because each escape begins with one.
    LK_FUZZ_CHECK(escaped.find_first_of("+?#&") == std::string::npos, escaped);

    std::string replaced = text;
    GameUtility::ReplaceUrlStr(replaced, a, b);
    LK_FUZZ_CHECK(replaced == ReplaceReference(text, a, b), replaced);

    const std::string piece = GameUtility::Substring(text, a, b);
    // An empty piece is accepted whatever the text; this checks only that the result was cut from
    // it, not where.
    LK_FUZZ_CHECK(piece.empty() || text.find(piece) != std::string::npos, piece);

    const auto chars = GameExUtility::String2Char(text);
    std::string joined;
    for (const auto& c : chars) {
        // Four bytes is the longest UTF-8 sequence, and an empty piece would go unnoticed in the
        // join.
        LK_FUZZ_CHECK(!c.empty() && c.size() <= 4, c);
        joined += c;
    }
    LK_FUZZ_CHECK(joined == text, "String2Char does not join to its text");

    const std::string md5 = GameUtility::ComputeStringMd5(text);
    LK_FUZZ_CHECK(md5.size() == 32 && md5.find_first_not_of("0123456789abcdef") == std::string::npos, md5);

    const std::string nexa = GameUtility::FormatToNexaPath(text);
    // Equal size means that separators are exchanged one for one, with nothing dropped or added.
    LK_FUZZ_CHECK(nexa.size() == text.size() && nexa.find('\\') == std::string::npos, nexa);
    LK_FUZZ_CHECK(GameUtility::FormatToSysFilePath(nexa).find('/') == std::string::npos, nexa);

    const std::string ext = GameUtility::GetFileExtension(text);
    // A lone "." is not an extension: the result is either empty or a dot with at least one byte
    // after it.
    LK_FUZZ_CHECK(ext.empty() || (ext[0] == '.' && ext.size() >= 2 && text.size() >= ext.size()), ext);

    // The right list is the left one rotated by one place, so both hold the same strings in
    // another order.
    const GameUtility::Strings left = {a, b, text.substr(0, 3)}, right = {b, text.substr(0, 3), a};
    LK_FUZZ_CHECK(GameUtility::EqualArrary(left, right) == GameUtility::EqualArrary(right, left), "EqualArrary is not symmetric");
    // The expected answer is true only when all three strings differ. With a and b both "x" the
    // set is smaller than the list, and the comparison must give false.
    const bool distinct = std::set<std::string>(left.begin(), left.end()).size() == left.size();
    LK_FUZZ_CHECK(GameUtility::EqualArrary(left, right) == distinct, "EqualArrary of a permutation");

    // Listings by wildcard: each file of the folder is listed when the reference matcher says so.
    SandboxRun sandbox;
    // The name must be a plain file directly in the sandbox, so separators, NUL, the dot folders
    // and "w", which SandboxRun has made a folder, fall back to "x".
    const std::string name = a.empty() || a.find('/') != std::string::npos || a.find('\0') != std::string::npos ||
                                     a == "." || a == ".." || a == "w"
                                 ? std::string("x")
                                 : a;
    GameUtility::SafeWriteAllText((Sandbox() / name).string(), "");
    const std::string pattern = b;
    auto listed = GameUtility::GetSpecifyFilesInFolder(Sandbox().string(), pattern);
    LK_FUZZ_CHECK(listed.has_value(), "no listing");
    // "*.*" is taken as matching any file, even "x", for which the reference matcher would demand
    // a dot.
    const bool wanted = pattern == "*" || pattern == "*.*" || WildcardReference(pattern, name);
    // The sandbox holds this one file beside the folder "w", so a match means exactly one entry:
    // listing the folder as well would fail the check.
    LK_FUZZ_CHECK(wanted == (listed->size() == 1), "wildcard " + pattern + " on " + name);
}

}  // namespace

// The first byte picks the half to run, even for files and odd for texts; the bytes after it feed
// that half's choices.
void Utility(std::string_view input) {
    QuietLog();
    InputReader in(input);
    if (in.Byte() % 2 == 0)
        Files(in);
    else
        Texts(in);
}

}  // namespace lkfuzz

// Folder operations without a guard (failures reach the caller) and folder listings.
#include <algorithm>
#include <functional>
#include <filesystem>
#include <set>

#include "framework/utility/GameUtility.h"
#include "framework/utility/PathCheck.h"
#include "platform/core/StringUtil.h"

namespace fs = std::filesystem;
using GameUtilityPaths::RefuseNul;

namespace {

// A real folder, not a link to one: links are removed as entries, never entered.
bool IsRealDir(const fs::directory_entry& e) { return e.symlink_status().type() == fs::file_type::directory; }

// Entries can only be removed from a folder we may write; its "normal" attributes allow that.
void MakeFolderWritable(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(dir, ec)))
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
}

void RemoveEntry(const fs::path& p) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(p, ec)))
        fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(p);
}

std::vector<fs::directory_entry> Entries(const fs::path& dir) {
    std::vector<fs::directory_entry> out(fs::directory_iterator(dir), fs::directory_iterator{});
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.path() < b.path(); });
    return out;
}

// Wildcards of folder listings: "*" any run, "?" one character; "*" and "*.*" take every file.
bool WildcardMatch(const std::string& pattern, const std::string& name) {
    if (pattern == "*" || pattern == "*.*") return true;
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        // A "*" is a wildcard even where the name holds a "*" itself.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

template <typename Keep>
GameUtility::Strings ListFiles(const std::string& path, Keep keep) {
    GameUtility::Strings out;
    for (auto& e : fs::recursive_directory_iterator(path))
        if (e.is_regular_file() && keep(e.path())) out.push_back(e.path().generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void GameUtility::DeleteDirectory(const std::string& dirPath, bool incSelf) {
    RefuseNul(dirPath);
    fs::path dir(dirPath);
    if (incSelf && fs::is_symlink(fs::symlink_status(dir))) {
        fs::remove(dir);  // a link to a folder goes; the folder it names stays
        return;
    }
    MakeFolderWritable(dir);
    auto entries = Entries(dir);
    for (auto& e : entries)
        if (!IsRealDir(e)) RemoveEntry(e.path());
    for (auto& e : entries)
        if (IsRealDir(e)) DeleteDirectory(e.path().string(), true);
    if (incSelf) fs::remove(dir);
}

void GameUtility::DeleteDirFiles(const std::string& path) {
    RefuseNul(path);
    fs::path dir(path);
    MakeFolderWritable(dir);
    auto entries = Entries(dir);
    for (auto& e : entries)
        if (IsRealDir(e)) DeleteDirectory(e.path().string(), true);
    for (auto& e : entries)
        if (!IsRealDir(e)) RemoveEntry(e.path());
}

void GameUtility::KillEmptyDirectory(const std::string& path) {
    RefuseNul(path);
    std::vector<fs::path> dirs;
    for (auto& e : fs::recursive_directory_iterator(path))
        if (IsRealDir(e)) dirs.push_back(e.path());
    // A folder sorts after every folder that holds it, so the reverse order visits the deepest
    // first: a chain of folders that are empty but for each other goes in one call.
    std::sort(dirs.begin(), dirs.end(), std::greater<>());
    for (auto& d : dirs)
        if (fs::is_empty(d)) fs::remove(d);
}

void GameUtility::CheckFileAndCreateDirWhenNeeded(const std::string& filePath) {
    if (filePath.empty()) return;
    RefuseNul(filePath);
    fs::path dir = fs::path(filePath).parent_path();
    if (!dir.empty() && !fs::exists(dir)) fs::create_directories(dir);
}

void GameUtility::CheckDirAndCreateWhenNeeded(const std::string& folderPath) {
    RefuseNul(folderPath);
    if (!folderPath.empty() && !fs::exists(folderPath)) fs::create_directories(folderPath);
}

std::optional<GameUtility::Strings> GameUtility::GetSpecifyFilesInFolder(const std::string& path,
                                                                         const std::optional<Strings>& extensions,
                                                                         bool exclude) {
    if (path.empty()) return std::nullopt;
    RefuseNul(path);
    if (!extensions) return ListFiles(path, [](const fs::path&) { return true; });
    std::set<std::string> wanted;
    for (auto& x : *extensions) wanted.insert(engine::text::ToLower(x));
    return ListFiles(path, [&](const fs::path& p) {
        bool listed = wanted.count(GetFileExtension(p.string())) > 0;
        return exclude ? !listed : listed;
    });
}

std::optional<GameUtility::Strings> GameUtility::GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern) {
    if (path.empty()) return std::nullopt;
    RefuseNul(path);
    return ListFiles(path, [&](const fs::path& p) { return WildcardMatch(pattern, p.filename().string()); });
}

std::optional<GameUtility::Strings> GameUtility::GetAllFilesInFolder(const std::string& path) {
    return GetSpecifyFilesInFolder(path, std::string("*.*"));
}

std::optional<GameUtility::Strings> GameUtility::GetAllDirsInFolder(const std::string& path) {
    if (path.empty()) return std::nullopt;
    RefuseNul(path);
    Strings out;
    for (auto& e : fs::recursive_directory_iterator(path))
        if (IsRealDir(e)) out.push_back(e.path().generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string GameUtility::GetFileExtension(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == path.size()) return {};
    return engine::text::ToLower(path.substr(dot));
}

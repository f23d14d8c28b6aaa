/*
 * Plans bundles from a content folder without writing anything. Plan reads the declared entries,
 * scans the files, assigns each asset to the bundle of its deepest entry or to one of its own,
 * then turns declared dependencies into complete sets by a depth-first walk. Sorted containers and
 * a sorted file list make the plan independent of directory order. Conflicts such as a shared
 * package path, a shared bundle name or a dependency cycle end in a PackError.
 */
#include "tools/larkmoor-pack/BundleLayout.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetBundleConfig.h"
#include "framework/assets/AssetBundleUtility.h"
#include "tools/larkmoor-pack/PackError.h"

namespace LarkmoorPack {

namespace fs = std::filesystem;
using AssetBundles::AssetBundleUtility;

namespace {

const std::string kMetaSuffix = ".meta.json";
const std::string kLuaRoot = "Lua";

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool EndsWith(const std::string& s, const std::string& x) {
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}
// The added "/" makes the match end at a folder boundary: "UI/Pre" does not hold "UI/Prefabs/a".
bool Holds(const std::string& entry, const std::string& path) { return path == entry || StartsWith(path, entry + "/"); }

using Declarations = std::map<std::string, std::vector<std::string>>;

Declarations ReadDeclarations(const fs::path& root) {
    Declarations decl;
    fs::path file = root / BundleLayout::DeclarationFile;
    // The declaration file is optional; without it Lua is the single entry.
    if (fs::exists(file)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(ss.str());
        } catch (const std::exception& e) {
            throw PackError(file.string() + ": not valid JSON: " + e.what());
        }
        if (!j.is_object() || (j.contains("bundles") && !j["bundles"].is_object()))
            throw PackError(file.string() + ": expected {\"bundles\": {\"<folder>\": [\"<dependency>\", ...]}}");
        const nlohmann::json entries = j.value("bundles", nlohmann::json::object());
        for (auto& [entry, deps] : entries.items()) {
            // A trailing "/" is refused because Holds adds its own, and "UI//" would match no
            // file.
            if (entry.empty() || entry.back() == '/' || !AssetBundleUtility::IsSafeContentName(entry))
                throw PackError(file.string() + ": \"" + entry + "\" is not a relative folder or file path");
            if (!deps.is_array() || !std::all_of(deps.begin(), deps.end(), [](auto& d) { return d.is_string(); }))
                throw PackError(file.string() + ": the dependencies of \"" + entry + "\" must be a list of paths");
            decl[entry] = deps.get<std::vector<std::string>>();
        }
    }
    // emplace keeps an existing value, so a declared "Lua" entry retains its dependencies.
    decl.emplace(kLuaRoot, std::vector<std::string>{});
    return decl;
}

bool IsHidden(const fs::path& rel) {
    // One dotted component is enough, so "a/.cache/b" counts as hidden.
    for (auto& part : rel)
        if (!part.empty() && part.string()[0] == '.') return true;
    return false;
}

std::vector<std::string> ScanFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        fs::path rel = fs::relative(it->path(), root);
        std::string s = rel.generic_string();
        // s is the whole relative path, so the output folder is skipped at the root while a deeper
        // folder of that name is still content.
        if (IsHidden(rel) || s == AssetBundles::AssetBundleConfig::AssetBundlesFolderName) {
            // Without this the walk would still descend into the skipped folder.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || s == BundleLayout::DeclarationFile) continue;
        files.push_back(s);
    }
    // Directory iteration has no fixed order; sorting makes asset order and the first error
    // reported repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string PackagePathOf(const std::string& source, const std::string& luaFolder, bool& compileLua) {
    // Lua files outside the Lua folder keep their path and are not compiled. With luaFolder "v1",
    // "Lua/ui/main.lua" becomes "Lua/v1/ui/main.lua.bytes".
    compileLua = StartsWith(source, kLuaRoot + "/") && EndsWith(source, ".lua");
    std::string path = compileLua ? kLuaRoot + "/" + luaFolder + "/" + source.substr(kLuaRoot.size() + 1) + ".bytes" : source;
    if (path.find_first_of(",\r\n") != std::string::npos || !AssetBundleUtility::IsSafeContentName(path))
        throw PackError(source + ": a package path may not hold \",\", a line break, \"..\" or \"\\\"");
    return path;
}

// The deepest entry holding the file, or none.
const std::string* EntryOf(const Declarations& decl, const std::string& source) {
    // Entries holding the same file are all prefixes of its path, so the longest is the deepest
    // and no two tie. The result points at a key of decl and is valid as long as decl is.
    const std::string* best = nullptr;
    for (auto& [entry, deps] : decl)
        if (Holds(entry, source) && (!best || entry.size() > best->size())) best = &entry;
    return best;
}

}  // namespace

BundleLayout BundleLayout::Plan(const fs::path& contentRoot, const std::string& luaFolder) {
    if (!fs::is_directory(contentRoot)) throw PackError("content folder not found: " + contentRoot.string());
    Declarations decl = ReadDeclarations(contentRoot);
    std::vector<std::string> files = ScanFiles(contentRoot);
    std::set<std::string> fileSet(files.begin(), files.end());

    std::map<std::string, PlannedBundle> byName;
    // bundleOfFile and bundleOfEntry resolve dependencies later; owners remembers which path first
    // claimed each bundle name.
    std::map<std::string, std::string> bundleOfFile, bundleOfEntry, owners;
    std::set<std::string> packagePaths;
    const std::string mapBundle =
        AssetBundleUtility::AssetBundlePathToAssetBundleName(AssetBundleUtility::PackagePathToAssetsPath(
            AssetBundles::AssetBundleConfig::AssetsPathMapFileName));
    for (auto& source : files) {
        // A companion is skipped if its main file exists; a lone ".meta.json" becomes an ordinary
        // asset.
        if (EndsWith(source, kMetaSuffix) && fileSet.count(source.substr(0, source.size() - kMetaSuffix.size()))) continue;
        PlannedAsset a;
        a.sourcePath = source;
        a.packagePath = PackagePathOf(source, luaFolder, a.compileLua);
        if (fileSet.count(source + kMetaSuffix)) a.metaSourcePath = source + kMetaSuffix;
        // Two sources can meet in one path: with luaFolder "v1", "Lua/x.lua" is renamed to
        // "Lua/v1/x.lua.bytes", which may also exist as a file.
        if (!packagePaths.insert(a.packagePath).second)
            throw PackError(source + ": package path " + a.packagePath + " is given by two files");
        const std::string* entry = EntryOf(decl, source);
        std::string declaredBy = entry ? *entry : source;
        std::string name = AssetBundleUtility::AssetBundlePathToAssetBundleName(declaredBy);
        if (name == mapBundle) throw PackError(source + ": bundle name " + name + " is reserved for the path map");
        auto [own, fresh] = owners.emplace(name, declaredBy);
        // Files under one entry share declaredBy and pass. Two different paths that the naming
        // rule maps to one name are refused rather than merged.
        if (!fresh && own->second != declaredBy)
            throw PackError("\"" + own->second + "\" and \"" + declaredBy + "\" both give the bundle name " + name);
        PlannedBundle& b = byName[name];
        b.name = name;
        b.declaredBy = declaredBy;
        b.assets.push_back(a);
        // Stored under both paths, so a dependency may name a Lua script by its source or by its
        // package path.
        bundleOfFile[source] = bundleOfFile[a.packagePath] = name;
        // Set when a file lands in the entry, so an entry whose files all went to deeper entries,
        // or that has none, is absent here.
        if (entry) bundleOfEntry[*entry] = name;
    }

    // Direct dependencies by bundle name.
    std::map<std::string, std::set<std::string>> direct;
    for (auto& [entry, deps] : decl) {
        auto own = bundleOfEntry.find(entry);
        for (auto& dep : deps) {
            std::string target;
            // An entry wins over a file of the same path, and the two errors below tell an empty
            // entry from an unknown name.
            if (auto e = bundleOfEntry.find(dep); e != bundleOfEntry.end()) target = e->second;
            else if (auto f = bundleOfFile.find(dep); f != bundleOfFile.end()) target = f->second;
            else if (decl.count(dep)) throw PackError(DeclarationFile + ": dependency \"" + dep + "\" of \"" + entry + "\" holds no files");
            else throw PackError(DeclarationFile + ": dependency \"" + dep + "\" of \"" + entry + "\" is neither an entry nor a content file");
            // Checked after the target is resolved, so a misspelled dependency is reported even
            // for an entry without files.
            if (own == bundleOfEntry.end()) continue;  // an entry without files has no bundle to depend
            if (target == own->second) throw PackError(DeclarationFile + ": \"" + entry + "\" depends on its own bundle");
            direct[own->second].insert(target);
        }
    }

    // Complete sets, refusing cycles.
    std::map<std::string, std::set<std::string>> all;
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::vector<std::string> trail;
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        if (state[n] == 2) return;
        // Meeting a bundle still being visited means the walk has come back to it. The trail from
        // its first appearance gives the message, such as "a.ab -> b.ab -> a.ab".
        if (state[n] == 1) {
            std::string cycle;
            for (auto it = std::find(trail.begin(), trail.end(), n); it != trail.end(); ++it) cycle += *it + " -> ";
            throw PackError(DeclarationFile + ": dependency cycle " + cycle + n);
        }
        state[n] = 1;
        trail.push_back(n);
        for (auto& d : direct[n]) {
            // Visiting first completes all[d], so merging it gives the full set: if a needs b and
            // b needs c, a ends with b and c. References into these maps survive the insertions
            // made by the recursion.
            visit(d);
            all[n].insert(d);
            all[n].insert(all[d].begin(), all[d].end());
        }
        trail.pop_back();
        state[n] = 2;
    };
    BundleLayout layout;
    for (auto& [name, b] : byName) {
        visit(name);
        all[name].erase(name);
        b.dependencies.assign(all[name].begin(), all[name].end());
        // Moved last, once the dependencies are filled in. byName iterates in name order, which
        // gives bundles() its sorting.
        layout.bundles_.push_back(std::move(b));
    }
    return layout;
}

}  // namespace LarkmoorPack

#pragma once
// Which bundle each content file goes into, and what each bundle depends on.
//
// A content folder holds files under their package paths. Its optional "bundles.json" names
// the folders (or single files) that form one bundle each, with the bundles they depend on:
//   { "bundles": {
//       "Lua": [],
//       "Common/Shaders": [],
//       "UI/Prefabs/View": ["Common/Shaders", "UI/Atlas/Icons.png"] } }
// A file goes to the bundle of the deepest entry that holds it, named by the naming rule from
// that entry ("UI/Prefabs/View" -> "ui/prefabs/view.ab"); a file under no entry is a bundle of
// its own ("UI/My Window.prefab" -> "ui/mywindow_prefab.ab"). A dependency names another entry
// or any content file (meaning the bundle that holds it). The manifest lists the complete set
// of each bundle's dependencies. "Lua" is always an entry: the client loads every script from
// "lua.ab". Lua sources "Lua/a/b/c.lua" become "Lua/<lua folder>/a/b/c.lua.bytes".
// "X.meta.json" beside a file X travels with X and is not an asset of its own. Hidden files,
// "bundles.json" and the "AssetBundles" folder at the root are not content.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace LarkmoorPack {

struct PlannedAsset {
    std::string sourcePath;   // relative to the content root
    std::string packagePath;  // as listed in the path map
    bool compileLua = false;
    std::string metaSourcePath;  // relative, or empty
};

struct PlannedBundle {
    std::string name;
    std::string declaredBy;  // the bundles.json entry, or the file's own path
    std::vector<PlannedAsset> assets;
    std::vector<std::string> dependencies;  // complete set, sorted
};

class BundleLayout {
public:
    static inline const std::string DeclarationFile = "bundles.json";

    // Throws PackError naming the file and the reason.
    static BundleLayout Plan(const std::filesystem::path& contentRoot, const std::string& luaFolder);

    // Sorted by bundle name.
    const std::vector<PlannedBundle>& bundles() const { return bundles_; }

private:
    std::vector<PlannedBundle> bundles_;
};

}  // namespace LarkmoorPack

#pragma once
// Packs a content folder into the packaged "AssetBundles" layout that the client reads: one
// file per bundle under its name (leading bytes, then a zip of the assets), the path-map
// bundle, the manifest (as "localupdate.json" for the app and "commonupdate.json" for a content
// server) and a copy of "AssetBundles/version.bytes" from the content folder; with a signing
// key, their signatures beside them.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/assets/CustomBundleDetails.h"

namespace LarkmoorPack {

struct PackOptions {
    std::filesystem::path contentDir;
    std::filesystem::path outDir;
    std::string luaFolder = "LuaScriptsJit_x64";
    // An Ed25519 private key in PEM; set, every record gets its SHA-256 and each manifest and
    // the version file a signature beside it ("<file>.sig"). Empty: unsigned content.
    std::filesystem::path signKey = {};
};

struct PackedBundle {
    std::string name;
    std::vector<std::string> packagePaths;
    CustomBundleDetails details;
};

struct PackReport {
    // Content bundles in name order, then the path-map bundle.
    std::vector<PackedBundle> bundles;
    size_t assetCount = 0;
};

class ContentPacker {
public:
    // Throws PackError naming what is wrong; nothing half-written is left under a final name.
    static PackReport Pack(const PackOptions& options);
};

}  // namespace LarkmoorPack

// larkmoor-pack: packs a content folder into the client's packaged "AssetBundles" layout.
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "tools/larkmoor-pack/BundleLayout.h"
#include "tools/larkmoor-pack/ContentPacker.h"
#include "tools/larkmoor-pack/PackError.h"

namespace {

const char* const kUsage =
    "usage: larkmoor-pack --content DIR --out DIR [--lua-folder NAME] [--sign-key FILE] [--quiet]\n"
    "\n"
    "Packs the files of the content folder (under their package paths) into asset bundles:\n"
    "  DIR/<bundle>.ab          one zip archive per bundle, after its leading bytes\n"
    "  assetsresmap_bytes.ab    the path map \"AssetsResMap.bytes\" (bundle,package path)\n"
    "  localupdate.json         the manifest (CRC-32, MD5, dependencies, size in KB)\n"
    "  commonupdate.json        the same manifest, as a content server serves it\n"
    "  version.bytes            copied from <content>/AssetBundles/version.bytes\n"
    "\n"
    "Lua sources Lua/a/b/c.lua are compiled to LuaJIT bytecode at\n"
    "Lua/<lua folder>/a/b/c.lua.bytes, in the bundle lua.ab.\n"
    "Bundles and their dependencies are declared in <content>/bundles.json:\n"
    "  {\"bundles\": {\"UI/Prefabs/View\": [\"Common/Shaders\"], \"Common/Shaders\": []}}\n"
    "A file under no declared folder is a bundle of its own.\n"
    "\n"
    "  --content DIR      the content folder\n"
    "  --out DIR          the output folder (created; existing bundles are overwritten)\n"
    "  --lua-folder NAME  folder of the compiled scripts (default LuaScriptsJit_x64)\n"
    "  --sign-key FILE    sign with this Ed25519 private key (PEM): every manifest record gets\n"
    "                     m_Sha256, and localupdate.json, commonupdate.json and version.bytes\n"
    "                     each a detached signature <file>.sig (64 bytes) beside them\n"
    "  --quiet            no summary line\n"
    "  --help             this text\n";

int UsageError(const std::string& message) {
    std::cerr << "larkmoor-pack: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    LarkmoorPack::PackOptions options;
    bool quiet = false;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--content" || a == "--out" || a == "--lua-folder" || a == "--sign-key") {
            if (!value(v) || v.empty()) return UsageError(a + " needs a value");
            if (a == "--content") options.contentDir = v;
            else if (a == "--out") options.outDir = v;
            else if (a == "--sign-key") options.signKey = v;
            else options.luaFolder = v;
        } else {
            return UsageError("unknown argument \"" + a + "\"");
        }
    }
    if (options.contentDir.empty()) return UsageError("--content DIR is required");
    if (options.outDir.empty()) return UsageError("--out DIR is required");
    try {
        auto report = LarkmoorPack::ContentPacker::Pack(options);
        if (!quiet)
            std::cout << "larkmoor-pack: " << report.assetCount << " assets in " << report.bundles.size()
                      << " bundles -> " << options.outDir.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "larkmoor-pack: error: " << e.what() << "\n";
        return 1;
    }
}

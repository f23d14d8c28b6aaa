#include "tools/larkmoor-pack/ContentPacker.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <utility>
#include <sstream>

#include "framework/assets/AssetBundleConfig.h"
#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/AssetsPathMapping.h"
#include "framework/assets/BuildUtils.h"
#include "framework/assets/CustomAssetBundleManifest.h"
#include "framework/assets/ManifestJson.h"
#include "tools/larkmoor-pack/BundleArchiveWriter.h"
#include "tools/larkmoor-pack/BundleLayout.h"
#include "tools/larkmoor-pack/ContentDigest.h"
#include "tools/larkmoor-pack/ContentKinds.h"
#include "tools/larkmoor-pack/ContentSigner.h"
#include "tools/larkmoor-pack/LuaBytecodeCompiler.h"
#include "tools/larkmoor-pack/PackError.h"

namespace LarkmoorPack {

namespace fs = std::filesystem;
using AssetBundles::AssetBundleConfig;
using AssetBundles::AssetBundleUtility;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw PackError("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    fs::path temp = p;
    temp += ".partial";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw PackError("cannot write " + temp.string());
    }
    fs::rename(temp, p);
}

bool Inside(const fs::path& dir, const fs::path& root) {
    auto d = fs::weakly_canonical(dir), r = fs::weakly_canonical(root);
    auto [ri, di] = std::mismatch(r.begin(), r.end(), d.begin(), d.end());
    return ri == r.end();
}

ArchiveEntry EntryOf(const fs::path& root, const PlannedAsset& a) {
    std::string bytes = ReadFile(root / a.sourcePath);
    CheckContentKind(a.sourcePath, bytes);
    if (a.compileLua) {
        try {
            // Named as the host's loader names the module's file ("UI/Login/View.lua"), so errors
            // in compiled scripts point at the same place as errors in their source.
            std::string file = a.sourcePath;
            if (file.rfind("Lua/", 0) == 0) file = file.substr(4);
            bytes = LuaBytecodeCompiler::Compile(bytes, "@" + file);
        } catch (const PackError& e) {
            throw PackError(a.sourcePath + ": " + e.what());
        }
    }
    return {AssetBundleUtility::PackagePathToAssetsPath(a.packagePath), std::move(bytes)};
}

PackedBundle WriteBundle(const PackOptions& o, const std::string& name, std::vector<ArchiveEntry> entries,
                         std::vector<std::string> packagePaths, std::vector<std::string> dependencies) {
    std::string file = BundleArchiveWriter::Write(std::move(entries), BuildUtils::GetPassWordOffest(name), name);
    WriteFile(o.outDir / name, file);
    PackedBundle b;
    b.name = name;
    b.packagePaths = std::move(packagePaths);
    b.details.m_FileName = name;
    b.details.m_Crc = ContentDigest::Crc32(file);
    b.details.m_Hash = ContentDigest::Md5Hex(file);
    b.details.m_Dependencies = std::move(dependencies);
    b.details.m_FileSize = CustomBundleDetails::FileSizeText(file.size());
    if (!o.signKey.empty()) b.details.m_Sha256 = ContentDigest::Sha256Hex(file);
    return b;
}

PackedBundle PackOne(const PackOptions& o, const PlannedBundle& planned, std::string& mapText) {
    std::vector<ArchiveEntry> entries;
    std::vector<std::string> paths;
    for (auto& a : planned.assets) {
        entries.push_back(EntryOf(o.contentDir, a));
        if (!a.metaSourcePath.empty())
            entries.push_back({entries.back().name + ".meta.json", ReadFile(o.contentDir / a.metaSourcePath)});
        paths.push_back(a.packagePath);
        mapText += planned.name + AssetBundleConfig::CommonMapPattren + a.packagePath + "\n";
    }
    return WriteBundle(o, planned.name, std::move(entries), std::move(paths), planned.dependencies);
}

}  // namespace

PackReport ContentPacker::Pack(const PackOptions& o) {
    if (o.outDir.empty()) throw PackError("no output folder given");
    if (fs::exists(o.contentDir) && Inside(o.outDir, o.contentDir))
        throw PackError("the output folder " + o.outDir.string() + " lies inside the content folder");
    fs::path versionFile = o.contentDir / AssetBundleConfig::AssetBundlesFolderName / BuildUtils::VersionFileName;
    BundleLayout layout = BundleLayout::Plan(o.contentDir, o.luaFolder);
    if (!fs::is_regular_file(versionFile)) throw PackError("version file not found: " + versionFile.string());
    // A key that cannot sign fails the pack before anything is written.
    std::optional<ContentSigner> signer;
    if (!o.signKey.empty()) signer = ContentSigner::FromPemFile(o.signKey);

    PackReport report;
    std::string mapText;
    CustomAssetBundleManifest manifest;
    for (auto& planned : layout.bundles()) {
        report.bundles.push_back(PackOne(o, planned, mapText));
        report.assetCount += planned.assets.size();
    }
    AssetBundles::AssetsPathMapping mapping;
    std::string mapStored = mapping.AssetName();
    report.bundles.push_back(WriteBundle(o, mapping.AssetbundleName(), {{mapStored, mapText}}, {}, {}));
    for (auto& b : report.bundles) manifest.AddResult(b.name, b.details);

    std::string json = AssetBundles::ManifestJson::Write(manifest.GetResults());
    const std::string version = ReadFile(versionFile);
    // The signatures go first: a file never stands signed by an older signature of its own.
    const std::pair<std::string, const std::string*> files[] = {
        {BuildUtils::LocalManifestBundleName + BuildUtils::ManifestSuffix, &json},
        {BuildUtils::ManifestBundleName() + BuildUtils::ManifestSuffix, &json},
        {BuildUtils::VersionFileName, &version},
    };
    for (auto& [name, bytes] : files) {
        const fs::path sig = o.outDir / (name + ContentSigner::SignatureSuffix);
        if (signer) WriteFile(sig, signer->Sign(*bytes));
        else fs::remove(sig);
        WriteFile(o.outDir / name, *bytes);
    }
    return report;
}

}  // namespace LarkmoorPack

#pragma once
// Rules and names shared between the client and the content packer.
#include <cstdint>
#include <string>

class BuildUtils {
public:
    static inline const std::string LocalManifestBundleName = "localupdate";
    static inline const std::string CommonStr = "common";
    static inline const std::string ComMapManifest = "update";
    static inline const std::string ManifestSuffix = ".json";
    static inline const std::string VersionFileName = "version.bytes";
    static inline const std::string downProgressName = "progress.txt";
    static inline const std::string SkeldBundleName = "skeld";
    static inline const std::string SkeldBundlePath = "Skeld/";
    static inline const std::string ShaderVariantCollectionName = "Common/Shaders/ShaderVariantCollection.shadervariants";
    static inline const std::string LanguageStr = "language";
    // Packaging side only.
    static inline const std::string HomeMapManifest = "home";
    static inline const std::string UpdateNoticeFileName = "update_notice.bytes";
    static inline const std::string TerrainPath = "Models/Terrain/";
    static inline const std::string NormalPath = "Models/Prefabs";
    static inline const std::string QvPath = "Models/ExportPrefabs";
    static inline const std::string TerrainExportPath = "Models/TerrainExport";
    static inline const std::string TerrainGroundPath = "Atlas/Terrain/Ground";
    static inline const std::string LanguageCNPath = "Language/cn";

    // "commonupdate": the server's manifest of the common content.
    static const std::string& ManifestBundleName();

    // Leading bytes before the archive data of a bundle file; a pure function of the bundle
    // name, applied identically by the packer when it writes the file.
    static uint32_t GetPassWordOffest(const std::string& assetbundleName);

    // major.minor.patch comparisons: whether the target is newer / older than the source.
    // Fewer than three parts, or a part that is not an integer, gives false.
    static bool CheckIsNewVersion(const std::string& sourceVersion, const std::string& targetVersion);
    static bool CheckIsOldVersion(const std::string& sourceVersion, const std::string& targetVersion);
};

#pragma once
// Names of the content layout that the client and the packer share.
#include <string>

namespace AssetBundles {

struct AssetBundleConfig {
    static inline const std::string AssetBundlesFolderName = "AssetBundles";
    static inline const std::string AssetBundleSuffix = ".ab";
    static inline const std::string AssetsFolderName = "AssetsPackage";
    static inline const std::string AssetsPathMapFileName = "AssetsResMap.bytes";
    static inline const std::string CommonMapPattren = ",";
    static inline const std::string SkeldName = "extra.bytes";
    static inline const std::string SkeldPath = "Assets/AssetsPackage/Skeld";
    static inline const std::string SkeldBundleName = "skeld";

    // Declared for the packaging side; the client does not use them.
    static inline const std::string ChannelFolderName = "Channel";
    static inline const std::string VariantsMapFileName = "VariantsMap.bytes";
    static inline const std::string VariantMapParttren = "Variant";
    static inline const std::string AssetBundleServerUrlFileName = "AssetBundleServerUrl.txt";
};

}  // namespace AssetBundles

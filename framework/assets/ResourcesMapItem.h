#pragma once
// One line of the asset-path map: which bundle holds which package path.
#include <string>

namespace AssetBundles {

struct ResourcesMapItem {
    std::string assetbundleName;
    std::string assetName;
};

}  // namespace AssetBundles

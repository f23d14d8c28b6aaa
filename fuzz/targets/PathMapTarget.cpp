// The asset-path map "AssetsResMap.bytes": whatever it reads, its three lookups agree.
#include <set>

#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/AssetsPathMapping.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"

namespace lkfuzz {

// The bundle names to ask for come from the input text itself, so a path the map kept under some
// other name would leave the total short of Count.
void PathMap(std::string_view input) {
    QuietLog();
    AssetBundles::AssetsPathMapping map;
    map.Initialize(std::string(input));
    // Every line the map kept is found again through each lookup, and nothing else is counted.
    std::set<std::string> bundles;
    size_t listed = 0;
    const std::string text(input);
    size_t start = 0;
    // The bound is <= so that the text after the last newline is read as a line too, even when it
    // is empty; start then becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        size_t comma = line.find(',');
        // Only the text before the first comma is the bundle: "ui,a,b" gives "ui". The set
        // matters, since a bundle visited twice would count its paths twice.
        if (comma != std::string::npos) bundles.insert(line.substr(0, comma));
        start = end + 1;
    }
    for (const auto& bundle : bundles) {
        for (const auto& path : map.GetAllAssetNames(bundle)) {
            ++listed;
            std::string b, name;
            LK_FUZZ_CHECK(map.MapAssetPath(path, b, name), path);
            LK_FUZZ_CHECK(b == bundle, path + " maps to " + b + ", listed under " + bundle);
            LK_FUZZ_CHECK(map.GetAssetBundleName(path) == bundle, path);
            LK_FUZZ_CHECK(AssetBundles::AssetBundleUtility::IsSafeContentName(path), path);
        }
    }
    LK_FUZZ_CHECK(listed == map.Count(), "each kept path is listed under exactly one bundle");
    // Both outputs start non-empty, so a failed lookup that left them untouched would show.
    std::string b = "x", name = "y";
    if (!map.MapAssetPath("\x01 not a path \x01", b, name)) LK_FUZZ_CHECK(b.empty() && name.empty(), "outputs cleared");
    map.Clear();
    LK_FUZZ_CHECK(map.Count() == 0, "cleared");
}

}  // namespace lkfuzz

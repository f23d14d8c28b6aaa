#pragma once
// Where the code patch comes from: the asset "Skeld/extra.bytes" of the installed content. The
// bundle that holds it is read from the file the asset-bundle manager would open (the downloaded
// copy first, else the packaged one) and is used only when that file matches the installed
// manifest's record of it in size and CRC-32; the patch is then taken from those same bytes.
// A bundle dropped into the persistent folder without a matching record is never run.
#include <optional>
#include <string>

namespace AssetBundles {
class Manifest;
}

class CodePatchSource {
public:
    // The patch's bytes, or nothing with the reason in `why`.
    static std::optional<std::string> ReadVerified(const AssetBundles::Manifest& installed,
                                                   const std::string& assetbundleName,
                                                   const std::string& assetName, std::string& why);
};

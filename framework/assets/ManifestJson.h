#pragma once
// The manifest file: one JSON object keyed by bundle name, each value carrying m_FileName,
// m_Crc, m_Hash, m_Dependencies and m_FileSize. Members the reader does not know are ignored.
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/assets/CustomAssetBundleManifest.h"

namespace AssetBundles {

class ManifestJson {
public:
    // Records keep the file's order. A record whose name or dependencies are not safe content
    // names is refused with an error line; JSON that does not parse or members of the wrong
    // kind throw std::runtime_error. The text is parsed in place: a caller done with it moves it in.
    static CustomAssetBundleManifest::Results Parse(std::string text);
    static std::string Write(const CustomAssetBundleManifest::Results& results);
    // {"m_Keys": [...], "m_Values": [...]}.
    static void ParseStoredLists(const std::string& text, std::vector<std::string>& keys,
                                 std::vector<CustomBundleDetails>& values);
};

}  // namespace AssetBundles

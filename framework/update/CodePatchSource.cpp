#include "framework/update/CodePatchSource.h"

#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/BuildUtils.h"
#include "framework/assets/CustomBundleDetails.h"
#include "framework/assets/Manifest.h"
#include "framework/utility/GameUtility.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/TextAsset.h"
#include "platform/crypto/Crc32.h"

using AssetBundles::AssetBundleUtility;

std::optional<std::string> CodePatchSource::ReadVerified(const AssetBundles::Manifest& installed,
                                                         const std::string& assetbundleName,
                                                         const std::string& assetName, std::string& why) {
    CustomBundleDetails record = installed.GetAssetBundle(assetbundleName);
    if (record.m_FileName.empty()) {
        why = "the installed manifest has no record of " + assetbundleName;
        return std::nullopt;
    }
    std::string path = AssetBundleUtility::GetAssetBundleFileUrl(assetbundleName, false);
    auto bytes = GameUtility::SafeReadAllBytes(path);
    if (!bytes) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    const uint32_t crc = engine::crypto::Crc32::Of(bytes->data(), bytes->size());
    if (CustomBundleDetails::FileSizeText(bytes->size()) != record.m_FileSize || crc != record.m_Crc) {
        why = path + " does not match the installed manifest (size " + std::to_string(bytes->size()) +
              " bytes, CRC " + std::to_string(crc) + ")";
        return std::nullopt;
    }
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(std::string(bytes->begin(), bytes->end()),
                                                      BuildUtils::GetPassWordOffest(assetbundleName), &error);
    if (!bundle) {
        why = path + " is not a bundle: " + error;
        return std::nullopt;
    }
    auto text = engine::AssetAs<engine::TextAsset>(bundle->LoadAsset(AssetBundleUtility::PackagePathToAssetsPath(assetName),
                                                                          engine::AssetType::Text));
    std::optional<std::string> patch;
    if (text) patch = text->bytes();
    else why = assetbundleName + " holds no " + assetName;
    bundle->Unload(true);
    return patch;
}

/*
 * Reads a bundle file once into memory, checks those bytes against the installed record and loads
 * the patch asset out of them. Since the file is not opened a second time, a change on disk after
 * the read cannot slip in between check and use. Each refusal returns nothing and fills `why`; a
 * downloaded copy that fails a check is also deleted, while a packaged one is left alone.
 */
#include "framework/update/CodePatchSource.h"

#include <filesystem>

#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/BuildUtils.h"
#include "framework/assets/CustomBundleDetails.h"
#include "framework/assets/Manifest.h"
#include "framework/utility/GameUtility.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/StringUtil.h"
#include "platform/crypto/Crc32.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

using AssetBundles::AssetBundleUtility;

namespace {

// A downloaded copy that changed after its install is removed, so that the next update check
// finds it missing and downloads it again.
std::string ForgetDownloaded(const std::string& path) {
    // The error code overload does not throw, and a file that is already gone counts as removed.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return ec ? "; it could not be removed: " + ec.message() : "; it is removed and downloaded again at the next check";
}

}  // namespace

std::optional<std::string> CodePatchSource::ReadVerified(const AssetBundles::Manifest& installed,
                                                         const std::string& assetbundleName,
                                                         const std::string& assetName, std::string& why) {
    CustomBundleDetails record = installed.GetAssetBundle(assetbundleName);
    // An empty file name is how a bundle without a record shows itself here.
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
    const bool downloaded = path == AssetBundleUtility::GetPersistentDataPath(assetbundleName);
    // The size is compared as text, in the form the record stores it, so both sides must come from
    // the same formatting.
    if (CustomBundleDetails::FileSizeText(bytes->size()) != record.m_FileSize || crc != record.m_Crc) {
        why = path + " does not match the installed manifest (size " + std::to_string(bytes->size()) +
              " bytes, CRC " + std::to_string(crc) + ")" + (downloaded ? ForgetDownloaded(path) : std::string());
        return std::nullopt;
    }
    // A downloaded copy is held to the SHA-256 of its signed record too; packaged content ships
    // inside the signed app and is trusted as it is.
    if (downloaded) {
        const auto digest = engine::crypto::Digest::Of(engine::crypto::HashAlgorithm::Sha256, bytes->data(), bytes->size());
        // A record without a SHA-256 fails a downloaded copy instead of skipping the test. The
        // record's hex digits are lowered first, so their case does not matter.
        if (record.m_Sha256.empty() || engine::text::ToLower(record.m_Sha256) != engine::crypto::ToHex(digest, false)) {
            why = path + " does not have the SHA-256 of its signed record" + ForgetDownloaded(path);
            return std::nullopt;
        }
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
    // The text is copied into `patch` before the bundle is unloaded together with its assets; the
    // other order would read from an unloaded asset. A missing asset also passes through the
    // unload.
    std::optional<std::string> patch;
    if (text) patch = text->bytes();
    else why = assetbundleName + " holds no " + assetName;
    bundle->Unload(true);
    return patch;
}

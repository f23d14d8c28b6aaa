#include "framework/assets/BuildUtils.h"

#include <array>
#include <stdexcept>

#include <zlib.h>

#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"

namespace {

const uint32_t kMinOffset = 8;
const uint32_t kOffsetSpread = 56;

// The three leading parts; false for fewer than three, throws when one is not an integer.
bool ParseVersion(const std::string& v, std::array<long long, 3>& out) {
    auto parts = engine::text::Split(v, '.');
    if (parts.size() < 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!engine::text::TryParseInt(parts[i], out[i]) || out[i] < INT32_MIN || out[i] > INT32_MAX)
            throw std::invalid_argument("Input string was not in a correct format: \"" + parts[i] + "\"");
    }
    return true;
}

// Sign of target minus source (major, then minor, then patch); false when either is no version.
bool CompareVersions(const std::string& source, const std::string& target, int& sign) {
    engine::Debug::Log("sourceVersion" + source + "targetVersion" + target);
    std::array<long long, 3> s{}, t{};
    try {
        if (!ParseVersion(source, s) || !ParseVersion(target, t)) return false;
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::text::Format("parse version error. clientversion: {0} serverversion: {1}\n {2}\n{3}",
                                                     {source, target, e.what(), ""}));
        return false;
    }
    sign = 0;
    for (size_t i = 0; i < 3 && sign == 0; ++i) sign = t[i] > s[i] ? 1 : (t[i] < s[i] ? -1 : 0);
    return true;
}

}  // namespace

const std::string& BuildUtils::ManifestBundleName() {
    static const std::string name = CommonStr + ComMapManifest;
    return name;
}

// 8 to 63 bytes, picked by the CRC-32 of the name. Changing the rule changes every bundle file:
// the packer and the reader must ship together.
uint32_t BuildUtils::GetPassWordOffest(const std::string& assetbundleName) {
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(assetbundleName.data()), static_cast<uInt>(assetbundleName.size()));
    return kMinOffset + static_cast<uint32_t>(crc % kOffsetSpread);
}

bool BuildUtils::CheckIsNewVersion(const std::string& sourceVersion, const std::string& targetVersion) {
    int sign = 0;
    return CompareVersions(sourceVersion, targetVersion, sign) && sign > 0;
}

bool BuildUtils::CheckIsOldVersion(const std::string& sourceVersion, const std::string& targetVersion) {
    int sign = 0;
    return CompareVersions(sourceVersion, targetVersion, sign) && sign < 0;
}

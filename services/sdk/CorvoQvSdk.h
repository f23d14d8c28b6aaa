#pragma once
// The maker's platform SDK facade: the build switch and the three device facts that the
// framework reads before the scripts start (sales area, system language, free storage).
#include <cstdint>
#include <string>

#include "services/sdk/SdkSwitches.h"

namespace Sdk::CorvoQv {

class CorvoQvSdk {
public:
    static constexpr bool IsSdk = SdkSwitches::IsSdk;

    // Sales area code: "default", "en", "tw", "jp" or "kr".
    static std::string Area();
    static std::string GetSystemLanguage();
    // Free storage in kilobytes, the unit of the manifests' sizes.
    static std::int64_t FreeSpace();
};

}  // namespace Sdk::CorvoQv

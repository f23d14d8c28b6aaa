#pragma once
// The shape of every platform SDK callback: the result's whole JSON text, or no text at all
// (a failed payment passes none).
#include <functional>
#include <optional>
#include <string>

namespace PlatformSdk {

using OnResultCallback = std::function<void(const std::optional<std::string>& jsonParam)>;

}  // namespace PlatformSdk

#include "platform/assets/AssetReferences.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace engine {

namespace {
AssetReferences::Resolver& Current() {
    static AssetReferences::Resolver resolver;
    return resolver;
}
}  // namespace

void AssetReferences::SetResolver(Resolver resolver) { Current() = std::move(resolver); }

AssetPtr AssetReferences::Resolve(const nlohmann::json& value, AssetType type) {
    if (value.is_null()) return nullptr;
    AssetPtr found = Current() ? Current()(value, type) : nullptr;
    if (!found) Debug::LogWarning(std::string("no ") + AssetTypeName(type) + " for the reference " + value.dump());
    return found;
}

}  // namespace engine

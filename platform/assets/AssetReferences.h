#pragma once
// How content files that name other assets (a clip naming its sprites, a director naming its
// timeline) get them. A reference is a JSON value, normally a package path; the asset layer of the
// client installs the resolver once at start-up. Until then, and for null, nothing resolves.
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"

namespace engine {

class AssetReferences {
public:
    using Resolver = std::function<AssetPtr(const nlohmann::json& value, AssetType type)>;

    static void SetResolver(Resolver resolver);
    // Null for a null value; a value that does not resolve logs a warning naming it and gives null.
    static AssetPtr Resolve(const nlohmann::json& value, AssetType type);
    template <typename T>
    static std::shared_ptr<T> ResolveAs(const nlohmann::json& value, AssetType type) {
        return AssetAs<T>(Resolve(value, type));
    }
};

}  // namespace engine

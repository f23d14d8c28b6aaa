#pragma once
// Loaded assets. They own their data and outlive the bundle they came from.
#include <memory>
#include <string>

namespace engine {

enum class AssetType { Any, Text, ObjectTemplate, ShaderVariants, AudioClip, Texture, Sprite, Font, Material };

class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetType type() const = 0;
    std::string name;
};

using AssetPtr = std::shared_ptr<Asset>;

}  // namespace engine

#pragma once
// Loaded assets. They own their data and outlive the bundle they came from; only unloading a
// bundle together with its objects destroys them.
#include <memory>
#include <string>

namespace engine {

enum class AssetType { Any, Text, ObjectTemplate, ShaderVariants, AudioClip, Texture, Sprite, Font, Material, VideoClip, AnimationClip, Timeline, Data };

const char* AssetTypeName(AssetType type);

class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetType type() const = 0;

    // File name without its last extension ("UILaunch" for ".../UILaunch.prefab").
    std::string name;
    // Name under which the asset is stored in its bundle ("Assets/AssetsPackage/...").
    std::string assetPath;

    // A destroyed asset has let go of its data; holders must treat it as gone.
    bool IsDestroyed() const { return destroyed_; }
    void Destroy() {
        if (destroyed_) return;
        destroyed_ = true;
        ReleaseData();
    }

protected:
    virtual void ReleaseData() {}

private:
    bool destroyed_ = false;
};

using AssetPtr = std::shared_ptr<Asset>;

// The asset as T, or null when it is of another kind (or none, or destroyed).
template <typename T>
std::shared_ptr<T> AssetAs(const AssetPtr& asset) {
    if (!asset || asset->IsDestroyed()) return nullptr;
    return std::dynamic_pointer_cast<T>(asset);
}

}  // namespace engine

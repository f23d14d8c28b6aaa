#include "platform/assets/Sprite.h"
#include "platform/assets/Asset.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"

// What scripts see of loaded assets (what "LoadCallBack" hands them), and the asset types they
// pass to the loads.
namespace {
// Holds nothing: it only names the table of asset types.
struct AssetTypeTable {};
}  // namespace

void BindAsset(lua::Module& m) {
    auto types = m.Class<AssetTypeTable>("AssetType");
    const std::pair<const char*, engine::AssetType> kTypes[] = {
        {"Any", engine::AssetType::Any},           {"Text", engine::AssetType::Text},
        {"ObjectTemplate", engine::AssetType::ObjectTemplate},
        {"ShaderVariants", engine::AssetType::ShaderVariants},
        {"AudioClip", engine::AssetType::AudioClip}, {"Texture", engine::AssetType::Texture},
        {"Sprite", engine::AssetType::Sprite},     {"Font", engine::AssetType::Font},
        {"Material", engine::AssetType::Material},
        {"AnimationClip", engine::AssetType::AnimationClip},
        {"Timeline", engine::AssetType::Timeline},
        {"Data", engine::AssetType::Data},
    };
    for (const auto& [name, value] : kTypes) {
        const int v = static_cast<int>(value);
        types.StaticProperty(name, [v] { return v; });
    }
    m.Class<engine::Asset>("engine.Asset")
        .Property("name", [](engine::Asset& a) { return a.name; })
        .Property("assetPath", [](engine::Asset& a) { return a.assetPath; })
        .Method("IsDestroyed", &engine::Asset::IsDestroyed);
    m.Class<engine::Sprite, engine::Asset>("engine.Sprite")
        .Property("pixelsPerUnit", [](engine::Sprite& s) { return s.pixelsPerUnit(); })
        .Property("textureName", [](engine::Sprite& s) { return s.texture() ? s.texture()->name : std::string(); });
    m.Class<engine::Texture2D, engine::Asset>("engine.Texture2D")
        .Property("width", &engine::Texture2D::width)
        .Property("height", &engine::Texture2D::height);
    m.Class<engine::TextAsset, engine::Asset>("engine.TextAsset")
        .Property("text", [](engine::TextAsset& a) { return a.text(); })
        .Property("bytes", [](engine::TextAsset& a) { return a.bytes(); });
    m.Class<engine::ObjectTemplate, engine::Asset>("engine.ObjectTemplate")
        .Method("Instantiate", [](engine::ObjectTemplate& t, engine::SceneObject* parent) { return t.Instantiate(parent); });
}

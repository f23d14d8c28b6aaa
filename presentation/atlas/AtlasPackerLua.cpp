/*
 * Binds the atlas packer and the map sprite packer to the scripts. Scripts start a pack through
 * MapSpritePacker's Pack and reach the atlas packer through its atlasPacker property, or through
 * Get with the scene object that carries it. On the atlas packer itself they look up sprites,
 * manage the cache ring and read state; adding sprites and starting Process are not bound.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "presentation/atlas/AtlasPacker.h"
#include "presentation/atlas/MapSpritePacker.h"

// The disk output of atlases is a switch of the client's own code and stays out of the scripts'
// reach, as does Init (the map sprite packer sets the packer up).
void BindAtlasPacker(lua::Module& m) {
    using DynamicAtlas::AtlasPacker;
    // Get answers null for a null object, so scripts must check its result.
    m.Class<AtlasPacker>("DynamicAtlas.AtlasPacker")
        .Static("Get", [](engine::SceneObject* o) { return o ? o->GetComponent<AtlasPacker>() : nullptr; })
        .Method("GetSprite", &AtlasPacker::GetSprite)
        .Method("ContainsSprite", &AtlasPacker::ContainsSprite)
        .Method("RemoveCacheAt", &AtlasPacker::RemoveCacheAt)
        .Method("ClearAllCaches", &AtlasPacker::ClearAllCaches)
        .Method("SetCacheRingIndex", &AtlasPacker::SetCacheRingIndex)
        .Method("GetCacheRingIndex", &AtlasPacker::GetCacheRingIndex)
        .Property("IsProcessing", &AtlasPacker::IsProcessing)
        .Property("atlasSize", [](const AtlasPacker& p) { return p.atlasSize; })
        .Property("padding", [](const AtlasPacker& p) { return p.padding; })
        .Property("copyMode", [](const AtlasPacker& p) { return static_cast<int>(p.copyMode()); })
        .Property("atlasCount", [](const AtlasPacker& p) {
            // Zero before the first pack. A pack starts with a new, empty list and adds to it
            // atlas by atlas, so the count grows while IsProcessing is true.
            return p.AtlasSpriteMaps() ? static_cast<int>(p.AtlasSpriteMaps()->size()) : 0;
        });

    // Pack's last argument may be left out and then counts as false. isWriteAtlasToDisk is bound
    // through a lambda that returns a copy, so scripts can read it but not set it.
    ComponentSingletonFace(m.Class<MapSpritePacker>("MapSpritePacker"))
        .Method("Pack", [](MapSpritePacker& p, engine::SceneObject* root, const std::string& scene,
                           std::optional<bool> flag) { p.Pack(root, scene, flag.value_or(false)); })
        .Property("IsMapSpritePackerRunning", &MapSpritePacker::IsMapSpritePackerRunning)
        .Property("SortAxisZValue", [](const MapSpritePacker&) { return MapSpritePacker::SortAxisZValue; })
        .Property("isWriteAtlasToDisk", [](const MapSpritePacker& p) { return p.isWriteAtlasToDisk; })
        .Property("GroupNameList", &MapSpritePacker::GroupNameList)
        .Property("PackThreshold", &MapSpritePacker::PackThreshold)
        .Property("mapName", &MapSpritePacker::mapName)
        .Property("confuseP", &MapSpritePacker::confuseP)
        .Property("confuseCT", &MapSpritePacker::confuseCT)
        .Property("confuseCC", &MapSpritePacker::confuseCC)
        .Property("atlasPacker", [](const MapSpritePacker& p) { return p.atlasPacker(); });
}

#pragma once
// Re-bakes a loaded map's object sprites into runtime atlases. It walks the map's object groups,
// offers every sprite an object shows or can show (renderers, frame players, the animator's
// states for the current direction, particle sheets) to the atlas packer on the same scene
// object with the object's depth key, and when the pack completes puts the atlas sprite of the
// same name and band in place of every reference. With the memory cache a scene's atlases are
// reused until enough new sprites turn up.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "platform/assets/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/anim/QVAnimation.h"
#include "presentation/anim/QVAnimatorController.h"
#include "presentation/atlas/AtlasPacker.h"

class SpriteParticleSystem;

struct subRendererStruct {
    engine::Ref<render::SpriteRenderer> spriteRendererObj;
    int SiblingIndex = 0;
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    bool isSequenceFrame = false;
    engine::Ref<GameEx::QVAnimation> animScriptObj;
    std::string transName;
    engine::Ref<SpriteParticleSystem> spriteParticleSystemObj;
};

struct ObjectToPackStruct {
    float y = 0.0f;
    engine::Ref<engine::SceneObject> trans;
    std::vector<subRendererStruct> subRendererList;
    std::optional<std::string> direction;
    std::shared_ptr<GameEx::QVAnimatorController> QVAnimatorScriptableObject;
};

class MapSpritePacker : public ComponentSingleton<MapSpritePacker> {
public:
    static constexpr float SortAxisZValue = 0.0725f;
    bool isWriteAtlasToDisk = false;
    std::vector<std::string> GroupNameList{"ObjectGroup",   "BuildGroup",     "DecorateGroup", "TreasureGroup",
                                           "BoomGroup",     "LiveStockGroup", "MonsterGroup"};
    float PackThreshold = 10.0f;
    std::string mapName = "DADefaultName";
    int confuseP = -1;
    int confuseCT = 0;
    int confuseCC = 2;
    engine::SpriteMeshType spriteMeshType = engine::SpriteMeshType::FullRect;

    void Pack(engine::SceneObject* mapRoot, const std::string& sceneName, bool unused = false);
    bool IsMapSpritePackerRunning() const { return isMapSpritePackerRunning; }

    void Start() override { InitAtlasPacker(); }
    void InitAtlasPacker();

    // The atlas packer's info and warning lines are not wanted in the game's log.
    static void LoggerLog(const std::string&, const std::vector<std::string>&) {}
    static void LoggerLogWarning(const std::string&, const std::vector<std::string>&) {}

    // Read by tests and diagnostics.
    DynamicAtlas::AtlasPacker* atlasPacker() const { return atlasPackerObj.get(); }
    const std::vector<ObjectToPackStruct>& ObjectList() const { return objList; }
    int SceneVersion(const std::string& sceneName) const;
    // The count of new sprites of the last Pack.
    int LastNewSpriteCount() const { return lastNewCount; }

private:
    // MapSpritePackerCollect.cpp
    void FeedGroupList(engine::SceneObject* root);
    void CollectSprite();
    void GetSubObjectsInOrder(engine::SceneObject* object, std::vector<subRendererStruct>& list,
                              const std::optional<std::string>& direction) const;
    void SubHierarchyRecursion(engine::SceneObject* node, int& counter, std::vector<subRendererStruct>& list,
                               bool& found, bool skipHidden, const std::optional<std::string>& direction,
                               bool takeParticles) const;
    int OfferSprites(const std::string& sceneName);
    bool CheckNewSprite(const std::string& sceneName, const DynamicAtlas::SpritePtr& sprite, float y) const;

    // MapSpritePacker.cpp
    void OnCompleted(bool success);
    DynamicAtlas::SpritePtr AtlasCopy(const engine::AssetPtr& asset, float y) const;

    engine::Ref<DynamicAtlas::AtlasPacker> atlasPackerObj;
    bool atlasReady = false;
    int completedHandler = 0;
    std::vector<engine::Ref<engine::SceneObject>> groupList;
    std::vector<ObjectToPackStruct> objList;
    std::map<std::string, int> versionDict;
    engine::Ref<engine::SceneObject> mapTrans;
    bool isMapSpritePackerRunning = false;
    int lastNewCount = 0;
};

#pragma once
// Fixture of the cloud layer's tests: a map root tagged "Map" with its grid and cloud group, cloud
// templates carrying a sprite renderer on a child, cells and objects in the map data cache, and
// the Lua host's environment for the scripts' side.
#include <memory>
#include <string>
#include <vector>

#include "framework/lua/LuaScriptManager.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Grid.h"
#include "platform/render/WorldComponentTypes.h"
#include "tests/support/ReportCapture.h"
#include "world/cloud/LogicCloud.h"
#include "world/data/GameDataCache.h"

namespace lktest {

class CloudTest : public ReportTest {
protected:
    static constexpr const char* kMapUID = "m1";

    void SetUp() override {
        ReportTest::SetUp();
        engine::RegisterWorldComponentTypes();
        engine::Random::InitState(7);
        LuaScriptManager::Instance()->InitTest();
        env = LuaScriptManager::Instance()->GetLuaEnv();
        ASSERT_NE(env, nullptr);
        GameEx::IMapUIDData uid{kMapUID};
        GameEx::GameDataCache::Instance()->SetMapUIDData(&uid);
        map = engine::SceneObject::Create("Map01");
        map->SetTag("Map");
        auto* grid = engine::SceneObject::Create("LogicGrid", map);
        grid->AddComponent<engine::Grid>()->cellSize = {0.5f, 0.25f, 0.0f};
        group = engine::SceneObject::Create("LogicCloudGroup", grid);
    }

    GameEx::LogicCloud* cloud() { return GameEx::LogicCloud::Instance(); }

    static std::shared_ptr<engine::ObjectTemplate> Template(const std::string& name) {
        return engine::ObjectTemplate::Parse(R"({"name": ")" + name +
                                             R"(", "children": [{"name": "Sprite", "components": [{"type": "SpriteRenderer"}]}]})");
    }
    static GameEx::LogicCloud::TemplateList List(const std::string& name) { return {Template(name)}; }

    // Templates, map root and callbacks, as the scripts set the layer up for a map.
    void Prepare() {
        ASSERT_TRUE(cloud()->SetCloudPrefab(List("cloud8"), List("cloud4"), List("cloud2")));
        ASSERT_TRUE(cloud()->SetMapTransform(map));
        cloud()->InitLuaCallbacks();
    }

    static std::string Key(int x, int y) { return "x:" + std::to_string(x) + "#,y:" + std::to_string(y) + "#"; }

    // Cloud cells x0..x1 by y0..y1 in the cache, x outer, y inner.
    void AddCells(int x0, int y0, int x1, int y1, bool isCloud = true) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                GameEx::DataTile t;
                t.IsCloud = isCloud;
                GameEx::GameDataCache::Instance()->AddTileData(kMapUID, Key(x, y), &t);
            }
    }

    // A blocking object standing on one cell.
    void AddBlocker(const std::string& uid, int x, int y) {
        GameEx::BaseObjectData o;
        o.str_Uid = uid;
        o.originIndex = {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        o.rangeCell = {1, 1};
        o.bIsCloudUnlock = true;
        auto* cache = GameEx::GameDataCache::Instance();
        cache->AddBaseObject(kMapUID, &o, false);
        GameEx::DataTile t;
        t.IsCloud = true;
        t.BaseObjectUID = uid;
        cache->RefreshTileData(kMapUID, Key(x, y), &t);
    }

    // An object record the map holds but which blocks nothing, so the map has its object table.
    void AddHarmlessObject() {
        GameEx::BaseObjectData o;
        o.str_Uid = "tree";
        GameEx::GameDataCache::Instance()->AddBaseObject(kMapUID, &o, false);
    }

    void Run(const std::string& chunk) {
        auto r = env->DoString(chunk, "test");
        ASSERT_EQ(r.status, lua::CallStatus::Ok) << r.error.message;
    }
    template <typename T>
    T Eval(const std::string& chunk) {
        auto r = env->Eval<T>(chunk, "test");
        EXPECT_EQ(r.status, lua::CallStatus::Ok) << r.error.message;
        return r.value;
    }

    GameEx::CloudBlockType BlockType(int bx, int by) {
        auto* d = cloud()->TryGetBlockTileInfo({bx, by, 0});
        return d ? d->blockType : static_cast<GameEx::CloudBlockType>(-1);
    }

    bool HasReport(const std::string& message) {
        for (auto& m : reportMessages())
            if (m == message) return true;
        return false;
    }

    lua::LuaEnv* env = nullptr;
    engine::SceneObject* map = nullptr;
    engine::SceneObject* group = nullptr;
};

}  // namespace lktest

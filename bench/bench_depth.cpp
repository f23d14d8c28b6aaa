// Depth ordering on maps of 625 to 10,000 buildings: adding, moving and removing one building
// through the map data cache, which raises the depth refresh as the scripts' edits do. The edited
// building stands at the same place near the map's front corner on every map, so the buildings it
// affects are the same; the anchor is the same edit on a 625-building map living in the same
// process, run in alternating rounds. The cost must stay under 1 ms and must not grow with the map.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchCompare.h"
#include "framework/script/GameExUtility.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "world/data/GameDataCache.h"
#include "world/depth/AutomaticZAgent.h"

namespace {

using engine::SceneObject;
using GameEx::GameDataCache;

constexpr int kBuildingLayer = 10;
constexpr int kCells = 2;       // footprints of 2 x 2 cells, one building every 2 cells
constexpr int kEditAt = 3;      // the edited building's slot, counted from the front corner
constexpr float kLimitUs = 1000.0f;

// One map: a square of buildings under its own root, far enough from the other map that their
// sprites never meet, with its own map UID in the cache.
class BenchMap {
public:
    BenchMap(const std::string& uid, int buildings, float worldX) : uid_(uid), worldX_(worldX) {
        side_ = static_cast<int>(std::lround(std::sqrt(static_cast<double>(buildings))));
        root_ = SceneObject::Create(uid);
        sub_ = SceneObject::Create("Sub", SceneObject::Create("BuildGroup", SceneObject::Create("LogicGrid", root_)));
        MakeCurrent();
        for (int i = 0; i < side_; ++i)
            for (int j = 0; j < side_; ++j)
                if (i != kEditAt || j != kEditAt) Add(Name(i, j), i, j);
        GameEx::AutomaticZAgent::Instance()->CalculateAllOcclusion(root_, false);
    }

    void MakeCurrent() {
        GameEx::IMapUIDData current{uid_};
        GameDataCache::Instance()->SetMapUIDData(&current);
    }

    // The edits, each one through the cache with the depth refresh on.
    void AddEdited() { edited_ = Add("edited", kEditAt, kEditAt, true); }
    void MoveEdited(int di) {
        const int i = kEditAt + di;
        edited_->transform().SetPosition(World(i, kEditAt));
        GameDataCache::Instance()->RefreshBaseObject(uid_, Record("edited", edited_, i, kEditAt).get(), true);
    }
    void RemoveEdited() {
        GameDataCache::Instance()->RemoveBaseObject(uid_, "edited");
        SceneObject::Destroy(edited_);
        edited_ = nullptr;
    }

private:
    static std::string Name(int i, int j) { return "b" + std::to_string(i) + "_" + std::to_string(j); }
    glm::vec3 World(int i, int j) const {
        glm::vec3 p = GameEx::GameExUtility::TilePos2WorldPos(glm::vec3(i * kCells, j * kCells, 0.0f));
        p.x += worldX_;
        return p;
    }
    std::shared_ptr<GameEx::BaseObjectData> Record(const std::string& name, SceneObject* b, int i, int j) const {
        auto d = std::make_shared<GameEx::BaseObjectData>();
        d->str_Uid = name;
        const glm::vec3 tile = GameEx::GameExUtility::WorldPos2TilePos(b->transform().position(), true);
        d->originIndex = {tile.x, tile.y};
        (void)i, (void)j;
        d->rangeCell = {kCells, kCells};
        d->transform = b;
        return d;
    }

    // A building whose sprite (half a world unit wide and high, pivot at its bottom centre)
    // stands on its footprint and reaches over the rows behind it.
    SceneObject* Add(const std::string& name, int i, int j, bool refresh = false) {
        auto* b = SceneObject::Create(name, sub_);
        b->transform().SetPosition(World(i, j));
        b->AddComponent<render::SortingGroup>();
        auto* main = SceneObject::Create("main", SceneObject::Create("Sprites", SceneObject::Create("Model", b)));
        main->AddComponent<render::SpriteRenderer>()->sprite = Sprite();
        auto* colObj = SceneObject::Create("Collider", SceneObject::Create("Editor", b));
        colObj->SetLayer(kBuildingLayer);
        auto* col = colObj->AddComponent<physics2d::BoxCollider2D>();
        col->offset = {0.0f, 0.125f};
        col->size = {0.5f, 0.25f};
        GameDataCache::Instance()->AddBaseObject(uid_, Record(name, b, i, j).get(), refresh);
        return b;
    }

    static std::shared_ptr<engine::Sprite> Sprite() {
        static std::shared_ptr<engine::Sprite> sprite =
            engine::Sprite::Create(std::make_shared<engine::Texture2D>(50, 50), {0, 0, 50, 50}, {0.5f, 0.0f}, 100.0f);
        return sprite;
    }

    std::string uid_;
    float worldX_;
    int side_ = 0;
    SceneObject* root_ = nullptr;
    SceneObject* sub_ = nullptr;
    SceneObject* edited_ = nullptr;
};

struct Maps {
    std::unique_ptr<BenchMap> anchor, hot;
};

Maps Build(int buildings) {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine::Reset();
    Maps m;
    m.anchor = std::make_unique<BenchMap>("anchor-map", 625, -1000.0f);
    m.hot = std::make_unique<BenchMap>("hot-map", buildings, 1000.0f);
    return m;
}

enum class Edit { Add, Move, Remove };

// One timed edit on a map; the untimed steps around it bring the map back to where it was.
double TimedEdit(BenchMap& map, Edit edit) {
    map.MakeCurrent();
    double seconds = 0.0;
    switch (edit) {
        case Edit::Add:
            seconds = lkbench::Time([&] { map.AddEdited(); });
            map.RemoveEdited();
            break;
        case Edit::Move:
            map.AddEdited();
            seconds = lkbench::Time([&] { map.MoveEdited(1); });
            map.MoveEdited(0);
            map.RemoveEdited();
            break;
        case Edit::Remove:
            map.AddEdited();
            seconds = lkbench::Time([&] { map.RemoveEdited(); });
            break;
    }
    engine::Engine::Step(1.0f / 60.0f);  // frees what was destroyed
    return seconds;
}

void Run(benchmark::State& state, Edit edit, const char* what) {
    const int buildings = static_cast<int>(state.range(0));
    Maps maps = Build(buildings);
    double hot = 0.0, anchor = 0.0;
    bool hotFirst = true;
    for (auto _ : state) {
        if (hotFirst) {
            hot += TimedEdit(*maps.hot, edit);
            anchor += TimedEdit(*maps.anchor, edit);
        } else {
            anchor += TimedEdit(*maps.anchor, edit);
            hot += TimedEdit(*maps.hot, edit);
        }
        hotFirst = !hotFirst;
    }
    lkbench::Report(state, std::string("depth: ") + what + " one building, " + std::to_string(buildings) + " buildings",
                    "the same edit, 625 buildings", hot, anchor, 0.5);
    state.counters["limit_us"] = kLimitUs;
    state.counters["buildings"] = buildings;
    maps = {};
    engine::Engine::Reset();
}

void BM_DepthAddBuilding(benchmark::State& state) { Run(state, Edit::Add, "add"); }
void BM_DepthMoveBuilding(benchmark::State& state) { Run(state, Edit::Move, "move"); }
void BM_DepthRemoveBuilding(benchmark::State& state) { Run(state, Edit::Remove, "remove"); }

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {625, 1250, 2500, 5000, 10000}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_DepthAddBuilding)->Apply(Sizes);
BENCHMARK(BM_DepthMoveBuilding)->Apply(Sizes);
BENCHMARK(BM_DepthRemoveBuilding)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();

// Runtime atlases. Three rows:
// - planning 2,000 sprites of 16..256 px into 2048 x 2048 atlases as the atlas packer does (one
//   free-rectangle packer per atlas, each pass taking the run that fits) against stb_rect_pack
//   packing the same padded rectangles, bin after bin; counters: atlases and occupancy of both;
// - the whole pack of those sprites through the atlas packer (copies and sprite creation
//   included, over frames) against the same stb planning; counters: frames, ms, atlases,
//   occupancy (placed pixels over atlas pixels);
// - the map sprite packer's synchronous part (walk, sort, offers, the pack's start up to its
//   first rest) on 5,000 objects against a bare walk of the same objects that gathers their
//   renderers and sorts them by depth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include "bench/BenchCompare.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/atlas/AtlasPacker.h"
#include "presentation/atlas/MapSpritePacker.h"
#include "presentation/atlas/RectAtlasPacker.h"

namespace {

constexpr int kAtlas = 2048;
constexpr int kPadding = 10;

struct Size {
    int w, h;
};

std::vector<Size> Sizes(int n, int lo, int hi, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> d(lo, hi);
    std::vector<Size> out;
    for (int i = 0; i < n; ++i) out.push_back({d(rng), d(rng)});
    return out;
}

struct PlanResult {
    int atlases = 0;
    double placedPixels = 0;
};

// The atlas packer's passes: the not yet placed sizes go in, the run that fits comes out.
PlanResult PlanLikeAtlasPacker(const std::vector<Size>& sizes) {
    PlanResult r;
    const int total = int(sizes.size());
    int taken = 0;
    DynamicAtlas::RectAtlasPacker packer(kAtlas, kAtlas, kPadding);
    while (taken < total) {
        packer.reset(kAtlas, kAtlas, kPadding);
        const int n = total - taken;
        packer.SetCapaCity(n);
        // Reversed, so that the packer, taking from the end, starts with the earliest.
        for (int i = 0; i < n; ++i) {
            const Size& s = sizes[size_t(total - 1 - i)];
            packer.insertRectangle(s.w, s.h, i, std::to_string(total - 1 - i));
        }
        const int placed = packer.packRectangles();
        if (placed == 0) break;
        for (int i = 0; i < placed; ++i) {
            auto rect = packer.getRectangle(i);
            r.placedPixels += double(rect.width) * rect.height;
        }
        taken += packer.IncludeRectangleCount();
        ++r.atlases;
    }
    return r;
}

// stb_rect_pack on the same rectangles, padding added to each, one bin after another.
PlanResult PlanWithStb(const std::vector<Size>& sizes) {
    PlanResult r;
    std::vector<stbrp_rect> rects(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        rects[i].id = int(i);
        rects[i].w = sizes[i].w + kPadding;
        rects[i].h = sizes[i].h + kPadding;
    }
    std::vector<stbrp_node> nodes(kAtlas);
    std::vector<stbrp_rect> left = rects;
    while (!left.empty()) {
        stbrp_context ctx;
        stbrp_init_target(&ctx, kAtlas + kPadding, kAtlas + kPadding, nodes.data(), int(nodes.size()));
        stbrp_pack_rects(&ctx, left.data(), int(left.size()));
        std::vector<stbrp_rect> next;
        int placed = 0;
        for (const stbrp_rect& q : left) {
            if (q.was_packed) {
                ++placed;
                r.placedPixels += double(q.w - kPadding) * (q.h - kPadding);
            } else {
                next.push_back(q);
            }
        }
        if (placed == 0) break;
        ++r.atlases;
        left.swap(next);
    }
    return r;
}

void BM_AtlasPlan2000Sprites(benchmark::State& state) {
    const auto sizes = Sizes(2000, 16, 256, 7);
    PlanResult ours, stb;
    lkbench::Compare(state, "atlas planning: 2,000 sprites 16..256 px", "stb_rect_pack, same rectangles", 0.5,
                     [&] { ours = PlanLikeAtlasPacker(sizes); }, [&] { stb = PlanWithStb(sizes); });
    const double binPixels = double(kAtlas) * kAtlas;
    state.counters["atlases"] = ours.atlases;
    state.counters["stb_atlases"] = stb.atlases;
    state.counters["occupancy"] = ours.placedPixels / (binPixels * std::max(1, ours.atlases));
    state.counters["stb_occupancy"] = stb.placedPixels / (binPixels * std::max(1, stb.atlases));
}
BENCHMARK(BM_AtlasPlan2000Sprites)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_AtlasPack2000Sprites(benchmark::State& state) {
    engine::Engine::Reset();
    const auto sizes = Sizes(2000, 16, 256, 7);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (size_t i = 0; i < sizes.size(); ++i) {
        auto tex = std::make_shared<engine::Texture2D>(sizes[i].w, sizes[i].h);
        tex->name = "t" + std::to_string(i);
        auto s = engine::Sprite::Create(tex, {0, 0, float(sizes[i].w), float(sizes[i].h)}, glm::vec2(0.5f));
        s->name = "s" + std::to_string(i);
        sprites.push_back(s);
    }
    auto* packer = engine::SceneObject::Create("Packer")->AddComponent<DynamicAtlas::AtlasPacker>();
    packer->DebuggerLog = packer->DebuggerLogWarning = [](const std::string&, const std::vector<std::string>&) {};
    packer->Init("Bench", nullptr, false, false, kPadding, 0, 2, engine::SpriteMeshType::FullRect);
    bool done = false;
    packer->AddOnProcessCompleted([&](bool) { done = true; });
    int frames = 0;
    double placed = 0;
    size_t atlases = 0;
    PlanResult stb;
    int round = 0;
    lkbench::Compare(
        state, "atlas pack: 2,000 sprites 16..256 px, copies included", "stb_rect_pack planning alone", 0.0,
        [&] {
            for (size_t i = 0; i < sprites.size(); ++i) packer->AddTextureToPack(sprites[i], -float(i));
            done = false;
            packer->Process("Bench", ++round);
            frames = 0;
            while (!done && frames < 100) {
                engine::Engine::Step(1.0f / 60.0f);
                ++frames;
            }
            atlases = packer->AtlasSpriteMaps()->size();
            placed = 0;
            for (const auto& map : *packer->AtlasSpriteMaps())
                for (const auto& [name, s] : map) placed += double(s->rect().width) * s->rect().height;
        },
        [&] { stb = PlanWithStb(sizes); });
    state.counters["frames"] = frames;
    state.counters["atlases"] = double(atlases);
    state.counters["occupancy"] = placed / (double(kAtlas) * kAtlas * double(std::max<size_t>(1, atlases)));
    engine::Engine::Reset();
}
BENCHMARK(BM_AtlasPack2000Sprites)->Unit(benchmark::kMillisecond)->Iterations(2);

// A map of 5,000 objects in 10 sub-groups, two renderers each over 200 shared sprites.
struct BenchMap {
    engine::SceneObject* root = nullptr;
    MapSpritePacker* packer = nullptr;

    BenchMap() {
        engine::Engine::Reset();
        auto* holder = engine::SceneObject::Create("MapSpritePacker");
        holder->AddComponent<DynamicAtlas::AtlasPacker>();
        packer = holder->AddComponent<MapSpritePacker>();
        engine::Engine::Step(1.0f / 60.0f);
        packer->atlasPacker()->DebuggerLog = packer->atlasPacker()->DebuggerLogWarning =
            [](const std::string&, const std::vector<std::string>&) {};
        const auto sizes = Sizes(200, 16, 64, 3);
        std::vector<std::shared_ptr<engine::Sprite>> pool;
        for (size_t i = 0; i < sizes.size(); ++i) {
            auto tex = std::make_shared<engine::Texture2D>(sizes[i].w, sizes[i].h);
            auto s = engine::Sprite::Create(tex, {0, 0, float(sizes[i].w), float(sizes[i].h)}, glm::vec2(0.5f));
            s->name = "m" + std::to_string(i);
            pool.push_back(s);
        }
        root = engine::SceneObject::Create("Map");
        auto* group = engine::SceneObject::Create("BuildGroup", engine::SceneObject::Create("LogicGrid", root));
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-50.0f, 50.0f);
        for (int g = 0; g < 10; ++g) {
            auto* sub = engine::SceneObject::Create("Sub" + std::to_string(g), group);
            for (int i = 0; i < 500; ++i) {
                auto* obj = engine::SceneObject::Create("O", sub);
                obj->transform().SetPosition({pos(rng), pos(rng), 0.0f});
                auto* sprites = engine::SceneObject::Create("Sprites", engine::SceneObject::Create("Model", obj));
                for (int k = 0; k < 2; ++k) {
                    auto* r = engine::SceneObject::Create(k ? "Top" : "Base", sprites)->AddComponent<render::SpriteRenderer>();
                    r->sprite = pool[size_t(rng() % pool.size())];
                    r->sortingOrder = k;
                }
            }
        }
    }
};

// What any collection of the map must do at least: visit every object, gather its renderers and
// order the objects by depth.
size_t BareWalk(engine::SceneObject* root) {
    struct Rec {
        float y;
        std::vector<render::SpriteRenderer*> renderers;
    };
    std::vector<Rec> recs;
    engine::SceneObject* group = root->FindChild("LogicGrid/BuildGroup");
    for (size_t g = 0; g < group->childCount(); ++g) {
        engine::SceneObject* sub = group->GetChild(g);
        for (size_t i = 0; i < sub->childCount(); ++i) {
            engine::SceneObject* obj = sub->GetChild(i);
            Rec rec;
            const glm::vec3 p = obj->transform().position();
            rec.y = p.y - 0.0725f * p.z;
            obj->VisitAll([&](engine::SceneObject* o) {
                if (auto* r = o->GetComponent<render::SpriteRenderer>()) rec.renderers.push_back(r);
            });
            recs.push_back(std::move(rec));
        }
    }
    std::stable_sort(recs.begin(), recs.end(), [](const Rec& a, const Rec& b) { return a.y > b.y; });
    return recs.size();
}

void BM_MapSpritePackerSync5000Objects(benchmark::State& state) {
    BenchMap map;
    size_t walked = 0;
    double hot = 0, anchor = 0;
    bool hotFirst = true;
    for (auto _ : state) {
        auto runHot = [&] {
            hot += lkbench::Time([&] { map.packer->Pack(map.root, "Bench"); });
            // The rest of the pack runs over frames and is not timed.
            for (int i = 0; i < 100 && map.packer->IsMapSpritePackerRunning(); ++i) engine::Engine::Step(1.0f / 60.0f);
        };
        auto runAnchor = [&] { anchor += lkbench::Time([&] { walked = BareWalk(map.root); }); };
        if (hotFirst) {
            runHot();
            runAnchor();
        } else {
            runAnchor();
            runHot();
        }
        hotFirst = !hotFirst;
    }
    lkbench::Report(state, "map sprite packer: synchronous part of Pack, 5,000 objects",
                    "bare walk + depth sort of the same objects", hot, anchor, 0.1);
    state.counters["objects"] = double(walked);
    engine::Engine::Reset();
}
BENCHMARK(BM_MapSpritePackerSync5000Objects)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

BENCHMARK_MAIN();

// The logic lights' frame: 200 light sprites that move every frame over a map of 2,000
// buildings, each light re-cast against the building colliders and its buildings re-tinted.
// The anchor is the same scene's frame with the lights standing still (the frame's own cost and
// the lights' change checks), so the ratio is what moving lights cost on top of a quiet frame.
//
// Counters: ms_per_frame (moving), anchor_ms_per_frame (still), hot_us, ratio (still frame time
// over moving frame time, as the benchmark table reads it) and target (none set).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/light/QV2DLightSystem.h"
#include "presentation/light/QV2DLogicLight.h"

namespace {

constexpr int kBuildings = 2000;
constexpr int kLights = 200;
constexpr float kDt = 1.0f / 60.0f;

std::shared_ptr<engine::Sprite> Solid(int size, float ppu) {
    auto tex = std::make_shared<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) tex->SetPixel32(x, y, {255, 220, 160, 255});
    return engine::Sprite::Create(tex, {0.0f, 0.0f, float(size), float(size)}, glm::vec2(0.5f), ppu);
}

struct Map {
    std::vector<QV2DLogicLight*> lights;
    std::vector<glm::vec2> homes;

    Map() {
        engine::Engine::Reset();
        auto* cam = engine::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({50.0f, 40.0f, -10.0f});
        cam->AddComponent<engine::Camera>()->orthographicSize = 50.0f;
        auto material = std::make_shared<render::Material>(std::make_shared<render::Shader>("Lit", std::vector<std::string>{"_LogicDarkColor"}));
        material->SetColor("_LogicDarkColor", {0.2f, 0.2f, 0.3f, 1.0f});
        auto buildingSprite = Solid(8, 8.0f);
        for (int i = 0; i < kBuildings; ++i) {
            auto* root = engine::SceneObject::Create("B" + std::to_string(i));
            root->transform().SetPosition({float(i % 50) * 2.0f, float(i / 50) * 2.0f, 0.0f});
            auto* sprite = engine::SceneObject::Create("Sprite", engine::SceneObject::Create("Model", root));
            auto* sr = sprite->AddComponent<render::SpriteRenderer>();
            sr->sprite = buildingSprite;
            sr->SetSharedMaterial(material);
            auto* box = engine::SceneObject::Create("Box", engine::SceneObject::Create("Collider", root));
            box->SetLayer(10);
            box->AddComponent<physics2d::BoxCollider2D>();
        }
        auto lightSprite = Solid(16, 4.0f);
        for (int i = 0; i < kLights; ++i) {
            auto* o = engine::SceneObject::Create("L" + std::to_string(i));
            o->SetLayer(19);
            o->SetActive(false);
            const glm::vec2 home(float(i % 20) * 5.0f + 1.0f, float(i / 20) * 8.0f + 1.0f);
            o->transform().SetPosition(glm::vec3(home, 0.0f));
            o->AddComponent<render::SpriteRenderer>()->sprite = lightSprite;
            o->AddComponent<physics2d::BoxCollider2D>()->size = glm::vec2(4.0f);
            lights.push_back(o->AddComponent<QV2DLogicLight>());
            homes.push_back(home);
            o->SetActive(true);
        }
        QV2DLightSystem::Instance()->LightOn();
        engine::Engine::Step(kDt);
    }
    ~Map() { engine::Engine::Reset(); }

    void Move(long long frame) {
        const float phase = float(frame) * 0.05f;
        for (size_t i = 0; i < lights.size(); ++i)
            lights[i]->transform().SetPosition(glm::vec3(homes[i] + glm::vec2(std::cos(phase + float(i)), std::sin(phase)) * 1.5f, 0.0f));
    }
};

double FrameMs(Map& map, bool moving, long long& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    if (moving) map.Move(frame++);
    engine::Engine::Step(kDt);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LogicLights200MovingOver2000Buildings(benchmark::State& state) {
    Map map;
    long long frame = 0;
    double moving = 0.0, still = 0.0;
    long long rounds = 0;
    for (auto _ : state) {
        moving += FrameMs(map, true, frame);
        still += FrameMs(map, false, frame);
        still += FrameMs(map, false, frame);  // the second still frame: the first re-casts the last move
        ++rounds;
    }
    state.counters["ms_per_frame"] = moving / double(rounds);
    state.counters["anchor_ms_per_frame"] = still / double(2 * rounds);
    state.counters["ratio"] = (still / double(2 * rounds)) / std::max(1e-9, moving / double(rounds));
    state.counters["target"] = 0.0;
    state.counters["hot_us"] = 1000.0 * moving / double(rounds);
    state.SetLabel("logic lights: 200 moving over 2,000 buildings, per frame | the same frame, lights still");
}
BENCHMARK(BM_LogicLights200MovingOver2000Buildings)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();

// Pointer input on the paths that run per event or per frame: one pointer event dispatched over a
// canvas of 2,000 graphics (raycast, exit/enter and drag handlers, the relays' listeners), with
// the raycast alone as its anchor; 500 HUD followers placed again every frame while the world
// camera moves; the touch proxy's point query among 5,000 colliders. Each reports the heap
// allocations per event or query after warm-up ("allocs" should read 0 where it says so).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/EventSystem.h"
#include "ui/events/UIHUDPositionFollow.h"
#include "ui/events/UIPointerClick.h"
#include "ui/events/UIPointerDrag.h"
#include "ui/touch/TouchProxy.h"

#include "bench/AllocationCounter.h"

namespace {
// Measures the time and heap allocations of pointer dispatch, UI raycasts, HUD followers and touch
// queries. Each benchmark resets the engine, builds its scene, and runs the measured call
// beforehand so that lists can grow. It then reads the shared allocation counter, runs the loop,
// and divides the counter's increase by the iterations. Because the counter covers everything
// between the two readings, setup has to stay before the first one.
auto& g_allocs = lkbench::allocations;
}  // namespace

namespace {

// One finger held and moved along a circle, a frame at a time.
class CircleFinger : public input::InputSource {
public:
    // The middle of the 1280 x 720 display the dispatch benchmark sets. With a radius of 200 the
    // finger stays between x 440 and 840 and y 160 and 560, so it does not leave the screen.
    glm::vec2 centre{640, 360};
    float radius = 200;
    int step = 0;
    void Sample(input::InputFrame& frame, double) override {
        // At 0.05 radians a step, a full turn takes about 126 samples and the finger moves about
        // 10 pixels each time.
        float a = static_cast<float>(step) * 0.05f;
        input::Touch t;
        t.fingerId = 0;
        t.position = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        // Only the first sample reports Began and none reports an end, so the whole run is one
        // long press. A second run needs a new source, or its step has to go back to 0.
        t.phase = step == 0 ? input::TouchPhase::Began : input::TouchPhase::Moved;
        ++step;
        frame.touches.push_back(t);
    }
};

// Lays out count graphics, 50 to a row. With 2,000 the last one is anchored at x = 12 + 25.6 * 49
// = 1266.4 and y = 12 + 18 * 39 = 714, so the anchor points spread over the display. Each graphic
// is 40 x 30 but the spacing is 25.6 x 18, so neighbours overlap and one point can hit several.
ui::RectTransform* Canvas2000(int count) {
    auto* canvas = ui::RectTransform::Create("Canvas");
    canvas->sceneObject()->AddComponent<ui::Canvas>();
    canvas->sceneObject()->AddComponent<ui::GraphicRaycaster>();
    int perRow = 50;
    for (int i = 0; i < count; ++i) {
        auto* rt = ui::RectTransform::Create("G", canvas->sceneObject());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({40, 30});
        rt->SetAnchoredPosition({12.0f + 25.6f * float(i % perRow), 12.0f + 18.0f * float(i / perRow)});
        rt->sceneObject()->AddComponent<ui::Image>();
        auto* click = rt->sceneObject()->AddComponent<UIPointerClick>();
        // The listeners do nothing, so the time measured is the cost of reaching them.
        click->onPointerEnter.AddListener([](const ui::PointerEventData*) {});
        click->onPointerExit.AddListener([](const ui::PointerEventData*) {});
        rt->sceneObject()->AddComponent<UIPointerDrag>()->onDrag.AddListener([](const ui::PointerEventData*) {});
    }
    // Brings the canvas up to date here, so that pending layout work does not fall into the first
    // measured event.
    ui::Canvas::ForceUpdateCanvases();
    return canvas;
}

void BM_DispatchOverTwoThousandGraphics(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Display::SetDevice(1280, 720);
    Canvas2000(2000);
    auto* events = engine::SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    auto source = std::make_shared<CircleFinger>();
    input::Input::SetSource(source);
    // 200 steps are more than the 126 of a full circle, so the finger has already passed over
    // every part of its route when counting begins.
    for (int i = 0; i < 200; ++i) {  // warm-up: every pointer slot and list at its size
        input::Input::Sample();
        events->Process();
    }
    long long before = g_allocs.load();
    for (auto _ : state) {
        // The sample has to come first, since Process works on the frame it produced.
        input::Input::Sample();
        events->Process();
    }
    state.counters["allocs"] =
        benchmark::Counter(double(g_allocs.load() - before) / double(state.iterations()));
    engine::Engine::Reset();
}
BENCHMARK(BM_DispatchOverTwoThousandGraphics)->Unit(benchmark::kMicrosecond);

void BM_RaycastAllOverTwoThousandGraphics(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Display::SetDevice(1280, 720);
    Canvas2000(2000);
    auto* events = engine::SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    std::vector<ui::RaycastResult> hits;
    ui::PointerEventData e(0, {640, 360});
    // One untimed cast lets the hit list get its storage before the counter is read.
    events->RaycastAll(e, hits);
    long long before = g_allocs.load();
    int step = 0;
    for (auto _ : state) {
        float a = float(step++) * 0.05f;
        // Follows the same circle as CircleFinger, so this time can be set against the dispatch
        // time over the same graphics.
        e.position = glm::vec2(640, 360) + 200.0f * glm::vec2(std::cos(a), std::sin(a));
        events->RaycastAll(e, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(double(g_allocs.load() - before) / double(state.iterations()));
    engine::Engine::Reset();
}
BENCHMARK(BM_RaycastAllOverTwoThousandGraphics)->Unit(benchmark::kMicrosecond);

void BM_FiveHundredHudFollowersWithAMovingCamera(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Display::SetDevice(1280, 720);
    auto* canvas = ui::RectTransform::Create("Canvas");
    canvas->sceneObject()->AddComponent<ui::Canvas>();
    auto* w = engine::SceneObject::Create("WorldCamera");
    auto* worldCam = w->AddComponent<engine::Camera>();
    w->transform().SetPosition({0, 0, -10});
    auto* u = engine::SceneObject::Create("UICamera");
    auto* uiCam = u->AddComponent<engine::Camera>();
    // Half of the display's height of 720. Together with the camera's position at (640, 360), this
    // centres the UI view on the display.
    uiCam->orthographicSize = 360;
    u->transform().SetPosition({640, 360, -100});
    std::vector<UIHUDPositionFollow*> followers;
    for (int i = 0; i < 500; ++i) {
        auto* target = engine::SceneObject::Create("House");
        // A block of 25 columns and 20 rows, with x from -12 to 12 and y from -4 to 3.6.
        target->transform().SetPosition({float(i % 25) - 12.0f, float(i / 25) * 0.4f - 4.0f, 0});
        auto* rt = ui::RectTransform::Create("Label", canvas->sceneObject());
        auto* f = rt->sceneObject()->AddComponent<UIHUDPositionFollow>();
        f->BindTarget(target, canvas, uiCam, worldCam);
        followers.push_back(f);
    }
    ui::Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 3; ++i)
        for (auto* f : followers) f->OnChangePoint();
    long long before = g_allocs.load();
    float x = 0;
    for (auto _ : state) {
        // The camera has to move in every iteration; with a still camera the followers would have
        // no new position to work out.
        x += 0.01f;
        w->transform().SetPosition({x, 0, -10});
        // One frame's updates of the followers: each sees the camera moved and places its label.
        for (int pass = 0; pass < 2; ++pass)
            for (auto* f : followers) f->OnChangePoint();
    }
    state.counters["allocs"] =
        benchmark::Counter(double(g_allocs.load() - before) / double(state.iterations()));
    // Counts each follower once per frame although OnChangePoint runs twice for it.
    state.SetItemsProcessed(state.iterations() * 500);  // followers placed
    engine::Engine::Reset();
}
BENCHMARK(BM_FiveHundredHudFollowersWithAMovingCamera)->Unit(benchmark::kMicrosecond);

void BM_TouchPointQueryAmongFiveThousandColliders(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < 5000; ++i) {
        auto* o = engine::SceneObject::Create("Collider");
        // Odd indices go on layer 9 and even ones on layer 0. As a row has 100 boxes, whole
        // columns share a layer.
        o->SetLayer(i % 2 ? 9 : 0);
        o->transform().SetPosition({float(i % 100), float(i / 100), 0});
        // Boxes 1.5 wide stand one unit apart, so they overlap and a single point can lie in
        // several.
        o->AddComponent<physics2d::BoxCollider2D>()->size = {1.5f, 1.5f};
    }
    std::vector<TouchHit2D> hits;
    TouchProxy::PointQuery({50, 25}, TouchProxy::kLayerMask, hits);
    long long before = g_allocs.load();
    int step = 0;
    for (auto _ : state) {
        // 97 and 47 have no common factor, so 97 * 47 = 4,559 different points come up before one
        // repeats. They run from (0.3, 0.6) to (96.3, 46.6), inside the 100 x 50 field.
        glm::vec2 p(float(step % 97) + 0.3f, float(step % 47) + 0.6f);
        ++step;
        TouchProxy::PointQuery(p, TouchProxy::kLayerMask, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["allocs"] =
        benchmark::Counter(double(g_allocs.load() - before) / double(state.iterations()));
    engine::Engine::Reset();
}
BENCHMARK(BM_TouchPointQueryAmongFiveThousandColliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

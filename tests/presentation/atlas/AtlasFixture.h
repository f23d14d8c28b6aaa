/*
 * Gives atlas tests a packer whose output can be compared pixel by pixel with its input. PatternAt
 * serves twice: it fills the source textures, and it supplies the expected value when a test reads
 * an atlas pixel back. MakePacker hooks the packer's completion callback to the shared completions
 * list, and RunPack steps frames until that list grows. SetUp fixes the platform before a test
 * makes its packer, because Init derives the copy mode from it, and TearDown puts the old values
 * back.
 */
#pragma once
// An atlas packer on a scene object, sprites of their own textures filled with a pattern that
// tells every pixel apart, and frames stepped until the pack completes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "presentation/atlas/AtlasPacker.h"
#include "tests/support/EngineTest.h"

namespace lktest {

// A colour that names the texture (seed) and the pixel.
inline glm::u8vec4 PatternAt(int seed, int x, int y) {
    // The casts wrap at 256, so seed 7 at x = 0 gives red 259 - 256 = 3. Seed 1 at (2, 3) gives
    // (39, 14, 23, 255).
    return glm::u8vec4(static_cast<uint8_t>(seed * 37 + x), static_cast<uint8_t>(seed * 11 + y),
                       static_cast<uint8_t>(x * 7 + y * 3), 255);
}

inline std::shared_ptr<engine::Texture2D> PatternTexture(int seed, int w, int h,
                                                         engine::TextureFormat format = engine::TextureFormat::RGBA32,
                                                         const std::string& name = {}) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, format, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tex->SetPixel32(x, y, PatternAt(seed, x, y));
    // Without a name the seed supplies one: seed 5 becomes "tex5".
    tex->name = name.empty() ? "tex" + std::to_string(seed) : name;
    return tex;
}

// The rectangle may cover just part of the texture, so several sprites can share one sheet. The
// name matters most, since tests look the packed copy up by it.
inline std::shared_ptr<engine::Sprite> NamedSprite(std::shared_ptr<engine::Texture2D> tex, engine::Sprite::Rect r,
                                                   const std::string& name, glm::vec2 pivot = {0.5f, 0.5f}) {
    auto s = engine::Sprite::Create(std::move(tex), r, pivot, 100.0f);
    s->name = name;
    return s;
}

inline std::shared_ptr<engine::Sprite> OwnSprite(int seed, int w, int h, const std::string& name,
                                                 glm::vec2 pivot = {0.5f, 0.5f}) {
    return NamedSprite(PatternTexture(seed, w, h), {0, 0, float(w), float(h)}, name, pivot);
}

class AtlasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedPlatform_ = engine::Application::platform;
        savedPersistent_ = engine::Application::persistentDataPath;
        // The platform is a process-wide static, so it is pinned here for a known start: a plain
        // RGBA32 atlas when texture copy is supported. Tests for other devices overwrite it before
        // MakePacker.
        engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
    }
    void TearDown() override {
        engine::Application::platform = savedPlatform_;
        engine::Application::persistentDataPath = savedPersistent_;
        EngineTest::TearDown();
    }

    // A paddingArg of -1 leaves the padding to Init, which picks 10 or 4 by device. The cache ring
    // is fixed at two slots.
    DynamicAtlas::AtlasPacker* MakePacker(int cacheType = 0, int paddingArg = -1, bool toDisk = false,
                                          std::shared_ptr<engine::Texture2D> zero = nullptr,
                                          const std::string& cacheName = "LogicObject") {
        auto* obj = engine::SceneObject::Create("Packer");
        auto* p = obj->AddComponent<DynamicAtlas::AtlasPacker>();
        p->Init(cacheName, std::move(zero), false, toDisk, paddingArg, cacheType, 2, engine::SpriteMeshType::FullRect);
        // Packers made in one test all report to the same list, so a test with several of them
        // clears it in between.
        p->AddOnProcessCompleted([this](bool ok) { completions.push_back(ok); });
        return p;
    }

    // Steps frames until a completion arrives (or a bound is reached); the completion's value.
    std::optional<bool> RunPack(DynamicAtlas::AtlasPacker* p, const std::string& scene, int version) {
        // Counted before Process, because a cache hit or a refusal completes inside that call and
        // then no frame is stepped.
        const size_t before = completions.size();
        p->Process(scene, version);
        for (int i = 0; i < 50 && completions.size() == before; ++i) StepFrames(1);
        // An empty result means that 50 frames brought no completion, which keeps a timeout apart
        // from a pack that reported false.
        if (completions.size() == before) return std::nullopt;
        return completions.back();
    }

    static glm::u8vec4 AtlasPixel(const engine::Texture2D& atlas, int x, int y) {
        // Reads the device's row, not the CPU copy, so it also works on finished atlases, which
        // are no longer readable. Each pixel takes four bytes here.
        const uint8_t* p = atlas.DeviceRow(y) + size_t(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::vector<bool> completions;

private:
    engine::RuntimePlatform savedPlatform_{};
    std::string savedPersistent_;
};

}  // namespace lktest

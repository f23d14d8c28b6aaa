#pragma once
// Localisation tests run against real Lua language tables and real packed bundles: fonts are
// Debian's Liberation faces, the flag a small PNG cut as a sprite. Assets come from the bundle
// through a source that records each request and answers two frames later.
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/assets/AssetBundle.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaEnv.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAssetKind.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"
#include "ui/localisation/LanaguageTextData.h"
#include "ui/localisation/TextFontLoadManager.h"

namespace lktest {

inline const char* const kFontDir = "/usr/share/fonts/truetype/liberation2/";

// The language tables of the tests, as the scripts define them.
inline const char* const kLanguageTables = R"(
local texts = {
  Title = "Hello", Greeting = "Hi {0}, {1} left", Empty = "",
  Flag = "Loc/flag.png", NoFlag = "Loc/missing.png",
}
local fonts = { Title = "Loc/Serif.ttf", Broken = "Loc/Missing.ttf", Lost = "Loc/Missing.ttf", Greeting = "Loc/Mono.ttf" }
local spares = { Broken = "Loc/Mono.ttf", Lost = "Loc/Gone.ttf" }
local sizes = { Title = -4 }
fontList = { "Loc/Missing.ttf", "", "Loc/Serif.ttf", "Loc/Mono.ttf" }
function GetLanguageTranslate(key) return texts[key] end
function GetLanguageFontPath(key) return fonts[key] end
function GetLanguageSpareFontPath(key) return spares[key] end
function GetLanguageFontSize(key) return sizes[key] or 0 end
function GetCurrentLanguageFontPathList() return fontList end
)";

// A 4x2 PNG: top row red, bottom row blue.
inline std::string FlagPng() {
    std::vector<unsigned char> px;
    for (int i = 0; i < 4; ++i) px.insert(px.end(), {255, 0, 0, 255});
    for (int i = 0; i < 4; ++i) px.insert(px.end(), {0, 0, 255, 255});
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &out, 4, 2, 4, px.data(), 16);
    return out;
}

class LocalisationTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        content_ = new PackedContent();
        content_->Declare(R"({"bundles": {"Loc": []}})")
            .Add("Loc/Serif.ttf", ReadFile(std::string(kFontDir) + "LiberationSerif-Regular.ttf"))
            .Add("Loc/Mono.ttf", ReadFile(std::string(kFontDir) + "LiberationMono-Regular.ttf"))
            .Add("Loc/flag.png", FlagPng())
            .Add("Loc/flag.png.meta.json", R"({"sprite": {"rect": [0, 0, 4, 2], "pixelsPerUnit": 50}})");
        content_->Pack();
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    void SetUp() override {
        EngineTest::SetUp();
        ui::RegisterFontAssetKind();
        bundle = engine::AssetBundle::LoadFromFile(content_->BundleFile("loc.ab").string(), content_->OffsetOf("loc.ab"));
        ASSERT_TRUE(bundle);
        env = NewEnv();
        RunLua(*env, kLanguageTables);
        LanaguageTextData::SetLuaEnvProvider([this] { return env.get(); });
        LanaguageTextData::instance()->OnInit();
        TextFontLoadManager::SetAssetSource([this](std::string path, engine::AssetType type,
                                                   std::shared_ptr<engine::AssetPtr> out) {
            return Serve(std::move(path), type, std::move(out));
        });
    }

    engine::Routine Serve(std::string path, engine::AssetType type, std::shared_ptr<engine::AssetPtr> out) {
        events.push_back("start " + path);
        co_await engine::WaitForNextFrame{};
        co_await engine::WaitForNextFrame{};
        *out = bundle->LoadAsset("Assets/AssetsPackage/" + path, type);
        events.push_back("end " + path);
    }

    // Steps until `done` holds (bounded).
    template <typename F>
    void StepUntil(F done, int maxFrames = 60) {
        for (int i = 0; i < maxFrames && !done(); ++i) StepFrames(1);
        EXPECT_TRUE(done());
    }

    std::shared_ptr<ui::Font> FontAsset(const std::string& path) {
        return engine::AssetAs<ui::Font>(bundle->LoadAsset("Assets/AssetsPackage/" + path, engine::AssetType::Font));
    }

    static inline PackedContent* content_ = nullptr;
    std::shared_ptr<engine::AssetBundle> bundle;
    std::unique_ptr<lua::LuaEnv> env;
    std::vector<std::string> events;
};

}  // namespace lktest

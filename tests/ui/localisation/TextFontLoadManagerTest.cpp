// Fonts and sprites by package path: the start-up preload, the font chain for one text, the
// image load, the caches, and what a destroyed element or a bad path does to them.
#include <string>
#include <vector>

#include "framework/lua/LuaBindings.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/localisation/LocalisationFixture.h"

namespace {

using lktest::EvalLua;
using lktest::RunLua;
using Strings = std::vector<std::string>;

class TextFontLoadManagerTest : public lktest::LocalisationTest {
protected:
    TextFontLoadManager* Manager() { return TextFontLoadManager::Instance(); }
    ui::Text* MakeText(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<ui::Text>();
    }
    ui::Image* MakeImage(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<ui::Image>();
    }
    // Runs the preload as the start-up does: waited for from a routine of another object.
    engine::RoutineHandle Preload() { return engine::Engine::StartRoutine(Manager()->ProLoadFonts()); }
};

TEST_F(TextFontLoadManagerTest, PreloadLoadsEachPathInOrderOneAfterAnother) {
    auto h = Preload();
    StepUntil([&] { return h->done; });
    // The empty path is skipped; the missing font is skipped without a line.
    EXPECT_EQ(events, (Strings{"start Loc/Missing.ttf", "end Loc/Missing.ttf", "start Loc/Serif.ttf", "end Loc/Serif.ttf",
                               "start Loc/Mono.ttf", "end Loc/Mono.ttf"}));
    ASSERT_TRUE(Manager()->HasCacheFont("Loc/Serif.ttf"));
    EXPECT_EQ(Manager()->HasCacheFont("Loc/Serif.ttf")->familyName(), "Liberation Serif");
    EXPECT_EQ(Manager()->HasCacheFont("Loc/Mono.ttf")->familyName(), "Liberation Mono");
    EXPECT_EQ(Manager()->HasCacheFont("Loc/Missing.ttf"), nullptr);
    EXPECT_EQ(Manager()->loadFontDict.size(), 2u);
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(TextFontLoadManagerTest, PreloadWithoutTheScriptsListFinishesAtOnce) {
    RunLua(*env, "GetCurrentLanguageFontPathList = nil");
    LanaguageTextData::instance()->OnInit();
    auto h = Preload();
    EXPECT_TRUE(h->done);
    EXPECT_TRUE(events.empty());
}

TEST_F(TextFontLoadManagerTest, PreloadSkipsAFontThatDoesNotDecode) {
    RunLua(*env, "fontList = { 'Loc/Junk.ttf', 'Loc/Mono.ttf' }");
    // Served from a bundle of its own so the suite's bundle stays as it was packed.
    lktest::PackedContent junk;
    junk.Declare(R"({"bundles": {"Loc": []}})").Add("Loc/Junk.ttf", "no glyphs here").Add(
        "Loc/Mono.ttf", lktest::ReadFile(std::string(lktest::kFontDir) + "LiberationMono-Regular.ttf"));
    junk.Pack();
    bundle = engine::AssetBundle::LoadFromFile(junk.BundleFile("loc.ab").string(), junk.OffsetOf("loc.ab"));
    ASSERT_TRUE(bundle);
    auto h = Preload();
    StepUntil([&] { return h->done; });
    EXPECT_EQ(Manager()->HasCacheFont("Loc/Junk.ttf"), nullptr);
    ASSERT_TRUE(Manager()->HasCacheFont("Loc/Mono.ttf"));
    // The one line is the font layer's own; the preload adds none.
    EXPECT_EQ(log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log().Contains("Font load failed: Junk.ttf"));
}

TEST_F(TextFontLoadManagerTest, TheFirstCachedObjectUnderAPathWins) {
    auto serif = FontAsset("Loc/Serif.ttf");
    auto mono = FontAsset("Loc/Mono.ttf");
    Manager()->AddCacheFont("Loc/Main.ttf", serif);
    Manager()->AddCacheFont("Loc/Main.ttf", mono);
    EXPECT_EQ(Manager()->HasCacheFont("Loc/Main.ttf"), serif);
    Manager()->AddCacheFont("Loc/Null.ttf", nullptr);  // nothing to keep, nothing blocked
    Manager()->AddCacheFont("Loc/Null.ttf", mono);
    EXPECT_EQ(Manager()->HasCacheFont("Loc/Null.ttf"), mono);
    Manager()->Dispose();
    EXPECT_EQ(Manager()->HasCacheFont("Loc/Main.ttf"), nullptr);
}

struct FontChainCase {
    const char* key;
    const char* path;
    const char* expectedFamily;  // null: the text keeps its font
    Strings loads;
};

TEST_F(TextFontLoadManagerTest, FontChainFallsBackToTheSpareThenTheBuiltInFont) {
    const FontChainCase cases[] = {
        {"Title", "Loc/Serif.ttf", "Liberation Serif", {"Loc/Serif.ttf"}},
        {"Title", "Loc/Missing.ttf", nullptr, {"Loc/Missing.ttf"}},  // no spare path
        {"Broken", "Loc/Missing.ttf", "Liberation Mono", {"Loc/Missing.ttf", "Loc/Mono.ttf"}},
        {"Lost", "Loc/Missing.ttf", "Liberation Sans", {"Loc/Missing.ttf", "Loc/Gone.ttf"}},
    };
    auto keep = FontAsset("Loc/Mono.ttf");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.path);
        events.clear();
        Manager()->Dispose();
        ui::Text* txt = MakeText("Label");
        txt->SetFont(nullptr);
        Manager()->GetFontByPath(c.key, c.path, txt);
        StepFrames(8);
        Strings starts;
        for (auto& e : events)
            if (e.rfind("start ", 0) == 0) starts.push_back(e.substr(6));
        EXPECT_EQ(starts, c.loads);
        if (!c.expectedFamily) {
            EXPECT_EQ(txt->font(), nullptr);
            continue;
        }
        ASSERT_TRUE(txt->font());
        EXPECT_EQ(txt->font()->familyName(), c.expectedFamily);
        if (std::string(c.expectedFamily) == "Liberation Sans") {
            EXPECT_EQ(txt->font()->name, "Arial.ttf");
            EXPECT_EQ(Manager()->loadFontDict.size(), 0u);  // the built-in font is not cached
        } else {
            EXPECT_EQ(Manager()->HasCacheFont(c.loads.back()), txt->font());
        }
    }
}

TEST_F(TextFontLoadManagerTest, ATextDestroyedDuringTheLoadGetsNothingButTheFontIsCached) {
    ui::Text* txt = MakeText("Label");
    ui::Text* other = MakeText("Other");
    Manager()->GetFontByPath("Title", "Loc/Serif.ttf", txt);
    Manager()->GetFontByPath("Broken", "Loc/Missing.ttf", other);
    StepFrames(1);
    engine::SceneObject::Destroy(txt->sceneObject());
    engine::SceneObject::Destroy(other->sceneObject());
    StepFrames(8);
    EXPECT_TRUE(Manager()->HasCacheFont("Loc/Serif.ttf"));
    EXPECT_TRUE(Manager()->HasCacheFont("Loc/Mono.ttf"));  // the spare still loads and is kept
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

TEST_F(TextFontLoadManagerTest, PathsThatCouldLeaveThePathMapAreRefusedWithALine) {
    const std::string paths[] = {"/etc/fonts/Serif.ttf", "Loc/../../Serif.ttf", "Loc\\Serif.ttf",
                                 std::string("Loc/Serif.ttf\0.png", 18)};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        log().lines.clear();
        events.clear();
        ui::Text* txt = MakeText("Label");
        Manager()->GetFontByPath("Title", path, txt);
        ui::Image* img = MakeImage("Icon");
        Manager()->GetImageByPath(path, img);
        StepFrames(4);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(txt->font(), nullptr);
        EXPECT_FALSE(img->sprite());
        EXPECT_EQ(log().Count(engine::LogType::Error), 2);
        EXPECT_TRUE(log().Contains("Refused font path name"));
        EXPECT_TRUE(log().Contains("Refused sprite path name"));
    }
    RunLua(*env, "fontList = { '../Serif.ttf', 'Loc/Mono.ttf' }");
    log().lines.clear();
    events.clear();
    auto h = Preload();
    StepUntil([&] { return h->done; });
    EXPECT_EQ(events, (Strings{"start Loc/Mono.ttf", "end Loc/Mono.ttf"}));
    EXPECT_TRUE(log().Contains("Refused font path name \"../Serif.ttf\""));
}

TEST_F(TextFontLoadManagerTest, ImageGetsTheSpriteAndTheSpriteIsCached) {
    ui::Image* img = MakeImage("Flag");
    Manager()->GetImageByPath("Loc/flag.png", img);
    EXPECT_FALSE(img->sprite());
    StepUntil([&] { return static_cast<bool>(img->sprite()); });
    const ui::SpriteRef& s = img->sprite();
    EXPECT_EQ(s.rect.width, 4.0f);
    EXPECT_EQ(s.rect.height, 2.0f);
    EXPECT_EQ(s.pixelsPerUnit, 50.0f);
    EXPECT_EQ(s.texture->At(0, 0), (render::Rgba8{255, 0, 0, 255}));  // the top row stays on top
    EXPECT_EQ(s.texture->At(0, 1), (render::Rgba8{0, 0, 255, 255}));
    ASSERT_TRUE(Manager()->HasCacheSprite("Loc/flag.png"));
    EXPECT_EQ(Manager()->HasCacheSprite("Loc/flag.png")->rect().width, 4.0f);
}

TEST_F(TextFontLoadManagerTest, ImageKeepsItsSpriteWhenTheLoadFailsOrIsGone) {
    ui::Image* img = MakeImage("Flag");
    img->SetSprite(ui::SpriteRef::Whole(std::make_shared<render::RgbaImage>(2, 2), "template"));
    Manager()->GetImageByPath("Loc/missing.png", img);
    StepFrames(6);
    EXPECT_EQ(img->sprite().name, "template");
    EXPECT_TRUE(Manager()->loadSpriteDict.empty());

    Manager()->GetImageByPath("Loc/flag.png", img);
    StepFrames(1);
    engine::SceneObject::Destroy(img->sceneObject());
    StepFrames(6);
    EXPECT_TRUE(Manager()->HasCacheSprite("Loc/flag.png"));
}

TEST_F(TextFontLoadManagerTest, ScriptsReachTheManagerAndItsCaches) {
    RegisterAllBindings(*env);
    EXPECT_TRUE(EvalLua<bool>(*env, "local m = Client.TextFontLoadManager.Instance\n"
                                    "return m == Client.TextFontLoadManager.Instance and m:HasCacheFont('Loc/Serif.ttf') == nil "
                                    "and m:HasCacheSprite('Loc/flag.png') == nil"));
    RunLua(*env, "Client.TextFontLoadManager.Instance:GetFontByPath('Title', 'Loc/Serif.ttf', nil)");
    StepUntil([&] { return Manager()->HasCacheFont("Loc/Serif.ttf") != nullptr; });
}

}  // namespace

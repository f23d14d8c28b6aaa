// The atlas packers and the screen tools as the scripts reach them.
#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/display/Display.h"
#include "platform/render/Camera.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "presentation/atlas/MapSpritePacker.h"
#include "presentation/screen/CameraManager.h"
#include "presentation/screen/EnvironmentAudioPlay.h"
#include "presentation/screen/ScreenBlurEffect.h"
#include "tests/presentation/atlas/AtlasFixture.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SceneObject;

// Puts the script bindings on top of the atlas fixture, so the platform is pinned and restored
// around the Lua code too.
class AtlasLuaTest : public lktest::WithBindings<lktest::AtlasTest> {};

TEST_F(AtlasLuaTest, ScriptsPackAMapAndAskForAtlasSprites) {
    auto* holder = SceneObject::Create("MapSpritePacker");
    // The atlas packer sits on the same object as the map packer, and the script later reaches it
    // as packer.atlasPacker.
    holder->AddComponent<DynamicAtlas::AtlasPacker>();
    holder->AddComponent<MapSpritePacker>();
    StepFrames(1);
    auto* map = SceneObject::Create("Map");
    // The nested calls read from the inside out and build Map/LogicGrid/BuildGroup/Sub/Well. The
    // renderer below then hangs at Well/Model/Sprites/Stone.
    auto* obj = SceneObject::Create("Well", SceneObject::Create("Sub", SceneObject::Create("BuildGroup",
                                                                                       SceneObject::Create("LogicGrid", map))));
    auto* r = SceneObject::Create("Stone", SceneObject::Create("Sprites", SceneObject::Create("Model", obj)))
                  ->AddComponent<render::SpriteRenderer>();
    r->sprite = lktest::OwnSprite(1, 8, 8, "stone");
    env->SetGlobal("map", map);
    // The map holds a single sprite while the default threshold is 10, so the script lowers it to
    // 1 before it packs. The running flag is copied inside the script, right after Pack returns
    // and before a frame is stepped.
    Run(R"(
        packer = Client.MapSpritePacker.Instance
        assert(packer.PackThreshold == 10 and packer.mapName == 'DADefaultName')
        assert(packer.GroupNameList[5] == 'BoomGroup')
        packer.PackThreshold = 1
        packer:Pack(map, 'Farm')
        running = packer.IsMapSpritePackerRunning
    )");
    EXPECT_TRUE(Eval<bool>("return running"));
    StepFrames(3);
    EXPECT_FALSE(Eval<bool>("return packer.IsMapSpritePackerRunning"));
    EXPECT_EQ(Eval<std::string>("return packer.mapName"), "Farm");
    // The source texture was named "tex1", so this name shows that the sprite comes from the
    // atlas.
    EXPECT_EQ(Eval<std::string>("return packer.atlasPacker:GetSprite('stone', 0).textureName"), "DynamicAtlas0");
    EXPECT_EQ(Eval<int>("return packer.atlasPacker.atlasCount"), 1);
    // A sprite that was not packed reaches the script as nil, not as an error.
    EXPECT_TRUE(Eval<bool>("return packer.atlasPacker:GetSprite('nothing', 0) == nil"));
    // The renderer in the scene was switched to the atlas copy too; the lookup alone would not
    // show that.
    EXPECT_EQ(r->sprite->texture()->name, "DynamicAtlas0");
    // The disk output is not the scripts' to switch on.
    EXPECT_NE(ErrorOf("packer.isWriteAtlasToDisk = true"), "no error");
    EXPECT_NE(ErrorOf("packer.atlasPacker.isWriteAtlasToDisk = true"), "no error");
}

TEST_F(AtlasLuaTest, ScriptsUseTheScreenTools) {
    lktest::TempDir dir;
    // Screenshots are written below this path, so it points into the temporary directory. The
    // fixture's TearDown restores the old value.
    engine::Application::persistentDataPath = dir.str();
    // The blur callback below is expected to see half of each side: 64 x 32 becomes 32x16.
    engine::Display::SetDevice(64, 32);
    auto* camObj = SceneObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<engine::Camera>();
    auto* blur = camObj->AddComponent<ScreenBlurEffect>();
    blur->blur_mat = ScreenBlurEffect::CreateBlurMaterial();
    env->SetGlobal("cam", camObj);
    // The callbacks leave their results in Lua globals, which are read back after the frames have
    // run.
    Run(R"(
        Client.ScreenBlurEffect.Get(cam):EnableBlurRender(function(rt) blurred = rt.width .. 'x' .. rt.height end)
        Client.ScreenshotTool.CaptureImage('lua_shot.jpg', function(path) shot = path end)
        Client.ScreenshotTool.CaptureImage('../up.jpg', function(path) refused = path end)
    )");
    StepFrames(4);
    EXPECT_EQ(Eval<std::string>("return blurred"), "32x16");
    // A file name that climbs out of the folder still gets its callback, with an empty path in
    // place of a file.
    EXPECT_EQ(Eval<std::string>("return refused"), "");
    EXPECT_EQ(Eval<std::string>("return shot"), dir.str() + "/Screenshots/lua_shot.jpg");
    Run(R"(
        local c = Client.RenderCameraTool.CreateCamera(2, -1)
        tool = Client.RenderCameraTool.CreateRender(c, 16, 8, 24, 0)
        png = tool:GetBytes()
    )");
    // A PNG begins with one non-text byte followed by the letters PNG. Lua counts from 1, so they
    // are characters 2 to 4.
    EXPECT_EQ(Eval<std::string>("return string.sub(png, 2, 4)"), "PNG");

    auto* portrait = ui::RectTransform::Create("Portrait")->sceneObject();
    auto* raw = portrait->AddComponent<ui::RawImage>();
    env->SetGlobal("portrait", portrait);
    // With a RawImage as second argument, CreateRender also shows its render texture in that
    // image. The uvRect and color tables are matched by field name, and reading raw.color.a checks
    // the way back to Lua.
    Run(R"(
        local raw = portrait:GetComponent('RawImage')
        shown = Client.RenderCameraTool.CreateRender(Client.RenderCameraTool.CreateCamera(2, -1), raw, 8, 4, 24, 0)
        sameTexture = raw.texture == shown.renderTexture
        rawPng = Client.RenderCameraTool.GetBytes(raw)
        texturePng = Client.RenderCameraTool.GetBytes(shown.renderTexture)
        raw.uvRect = {x = 0.5, y = 0, width = 0.5, height = 1}
        raw.color = {r = 1, g = 0, b = 0, a = 0.5}
        alpha = raw.color.a
    )");
    // Both sides must hold the same render texture object, not two equal ones.
    EXPECT_EQ(raw->renderTexture(), Eval<std::shared_ptr<render::RenderTexture>>("return shown.renderTexture"));
    EXPECT_TRUE(Eval<bool>("return sameTexture"));
    EXPECT_EQ(Eval<std::string>("return string.sub(rawPng, 2, 4)"), "PNG");
    // Reading through the image and reading the texture itself must give identical bytes.
    EXPECT_EQ(Eval<std::string>("return rawPng"), Eval<std::string>("return texturePng"));
    EXPECT_EQ(raw->uvRect(), engine::Rect(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(raw->color(), glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(Eval<float>("return alpha"), 0.5f);
    // Assigning nil from a script clears the image's texture. GetBytes then answers with an empty
    // string instead of raising an error.
    Run("portrait:GetComponent('RawImage').texture = nil");
    EXPECT_FALSE(raw->renderTexture());
    EXPECT_EQ(Eval<std::string>("return Client.RenderCameraTool.GetBytes(portrait:GetComponent('RawImage'))"), "");

    auto* rig = SceneObject::Create("Rig");
    SceneObject::Create("CM vcam", rig)->AddComponent<engine::VirtualCamera>();
    rig->AddComponent<CameraManager>();
    auto* brook = SceneObject::Create("Brook");
    brook->AddComponent<engine::AudioSource>();
    brook->AddComponent<EnvironmentAudioPlay>();
    env->SetGlobal("rig", rig);
    env->SetGlobal("brook", brook);
    // These values are set through Lua and checked on the C++ components below, so the bindings
    // must write to the live objects and not to copies.
    Run(R"(
        local amb = Client.EnvironmentAudioPlay.Get(brook)
        amb.minDistance = 2; amb.maxDistance = 10; amb.volume = 0.5
        local cm = Client.CameraManager.Get(rig)
        cm.isSmooth = false
        cm.ttime = 0.3
    )");
    StepFrames(1);
    EXPECT_FLOAT_EQ(brook->GetComponent<EnvironmentAudioPlay>()->volume, 0.5f);
    // The test never starts the source itself; EnvironmentAudioPlay has it playing after one
    // frame.
    EXPECT_TRUE(brook->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(rig->GetComponent<CameraManager>()->ttime, 0.3f);
}

}  // namespace

// The shipped templates of the UI root and the launch dialogs, built the way the template loader
// builds them (component types by name, fields read by each type), set up by their dialogs and
// drawn.
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/BootScene.h"
#include "framework/launch/BGScale.h"
#include "framework/launch/ClientComponentTypes.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "framework/launch/UIGameTips.h"
#include "framework/launch/UILaunch.h"
#include "framework/launch/UINoticeTip.h"
#include "framework/screen/AdaptaterUIRoot.h"
#include "framework/update/AttachDialogToUIRoot.h"
#include "platform/display/Display.h"
#include "platform/render/RgbaImage.h"
#include "platform/ui/AssetResolvers.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/WidgetTypes.h"
#include "tests/support/LuaTranslations.h"
#include "tests/support/ReportCapture.h"
#include "ui/localisation/LanaguageTextData.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using engine::SceneObject;
using nlohmann::json;

namespace {

const std::string kContent = std::string(LK_SOURCE_DIR) + "/content/";

SceneObject* BuildTemplate(const std::string& packagePath) {
    std::ifstream in(kContent + packagePath);
    EXPECT_TRUE(in) << packagePath;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RegisterClientComponentTypes();
    return engine::ObjectTemplate::Parse(text)->Instantiate(nullptr);
}

// Sprites by package path, read from the content folder.
ui::SpriteRef LoadSprite(const json& value) {
    if (!value.is_string()) return {};
    int w = 0, h = 0, channels = 0;
    std::string path = kContent + value.get<std::string>();
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!px) return {};
    auto image = std::make_shared<render::RgbaImage>(w, h);
    std::copy(px, px + size_t(w) * size_t(h) * 4, image->bytes().begin());
    stbi_image_free(px);
    return ui::SpriteRef::Whole(image, value.get<std::string>());
}

class LaunchTemplatesTest : public lktest::ReportTest {
protected:
    std::unique_ptr<lktest::LuaTranslations> translations;
    void SetUp() override {
        ReportTest::SetUp();
        ui::AssetResolvers::SetSpriteResolver(LoadSprite);
        translations = std::make_unique<lktest::LuaTranslations>(std::map<std::string, std::string>{{"Dic_UI_UILaunch_01", "{0}%|{1}"}, {"Dic_UI_UILoading_01", "Loading"}}, "=key");
    }
    void TearDown() override {
        ui::AssetResolvers::SetSpriteResolver(nullptr);
        ReportTest::TearDown();
    }
    // The UI root and the three dialogs, placed and set up as the start-up and the update do.
    void BuildAll() {
        uiRoot = app::BuildUIRoot();
        launch = BuildTemplate("UI/Prefabs/View/UILaunch.prefab");
        ASSERT_TRUE(AttachDialogToUIRoot(launch, false));
        UILaunch::Instance()->SetUISceneObject(launch);
        tips = BuildTemplate("UI/Prefabs/View/UIGameSystemTip3.prefab");
        ASSERT_TRUE(AttachDialogToUIRoot(tips, false));
        UIGameTips::Instance()->SetUISceneObject(tips);
        notice = BuildTemplate("UI/Prefabs/View/UIGameSystemTip.prefab");
        ASSERT_TRUE(AttachDialogToUIRoot(notice, true));
        UINoticeTip::Instance()->SetUISceneObject(notice);
    }
    // A pixel of the picture, with y up from the lower edge as the UI places things.
    static render::Rgba8 At(const render::RgbaImage& img, int x, int yUp) { return img.At(x, img.height() - 1 - yUp); }

    SceneObject* uiRoot = nullptr;
    SceneObject* launch = nullptr;
    SceneObject* tips = nullptr;
    SceneObject* notice = nullptr;
};

TEST_F(LaunchTemplatesTest, TheTemplatesHoldEveryElementTheirDialogsNeed) {
    BuildAll();
    EXPECT_NE(uiRoot->FindChild("TopTopLayer"), nullptr);
    EXPECT_NE(uiRoot->FindChild("LuanchLayer"), nullptr);
    EXPECT_EQ(launch->parent(), uiRoot->FindChild("TopTopLayer"));
    EXPECT_NE(UILaunch::Instance()->slider.get(), nullptr);
    EXPECT_NE(UIGameTips::Instance()->_cancelBtnText.get(), nullptr);
    EXPECT_EQ(UINoticeTip::Instance()->m_btnList.size(), 3u);
    EXPECT_NE(UINoticeTip::Instance()->tweenPlaying.get(), nullptr);
    EXPECT_NE(launch->FindChild("BgRoot")->GetComponent<BGScale>(), nullptr);
    StepFrames(2);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(log().Count(engine::LogType::Warning), 0);  // every sprite and font was found
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(LaunchTemplatesTest, TheLaunchScreenShowsBackgroundStatusAndBar) {
    BuildAll();
    UILaunch* ui = UILaunch::Instance();
    ui->SetContentRootVisible(true);
    ui->OnUpdateProgress(0.5f, 2048.0f);
    StepFrames(1);
    render::RgbaImage shot = ui::UIRenderer::RenderScreen();
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);

    // The bar spans x 190..1090 at y 40..60; its fill (inset by 4) is half way along.
    render::Rgba8 filled = At(shot, 300, 50);
    EXPECT_EQ(filled, (render::Rgba8{80, 200, 90, 255}));
    render::Rgba8 empty = At(shot, 900, 50);
    EXPECT_EQ(empty, (render::Rgba8{30, 30, 40, 255}));
    // The background (area "default") is the blue one, darker at the top.
    render::Rgba8 top = At(shot, 640, 710), low = At(shot, 640, 200);
    EXPECT_GT(top.b, top.r + 50);
    EXPECT_LT(top.b, low.b);
    // Some of the status text's glyphs are drawn in white above the bar.
    int white = 0;
    for (int y = 70; y < 110; ++y)
        for (int x = 540; x < 740; ++x) white += At(shot, x, y) == render::Rgba8{255, 255, 255, 255};
    EXPECT_GT(white, 10);

    ui->ShowBackgroundOfArea("tw");
    render::Rgba8 tw = At(ui::UIRenderer::RenderScreen(), 640, 710);
    EXPECT_GT(tw.r, tw.b + 50);
}

TEST_F(LaunchTemplatesTest, TheNoticeTipDrawsOverTheLaunchScreenAndAnswers) {
    BuildAll();
    UINoticeTip* tip = UINoticeTip::Instance();
    tip->ShowTwoButtonTip("Dic_UI_UIGameSystemTip_01", "Dic_UI_UIGameSystemTip_02", "Dic_UI_UIGameSystemTip_03",
                          "Dic_UI_UIGameSystemTip_04", nullptr, nullptr);
    StepFrames(20);  // its opening tween has ended
    render::RgbaImage shot = ui::UIRenderer::RenderScreen();
    // The panel's face at the centre of the screen.
    EXPECT_EQ(At(shot, 640, 420), (render::Rgba8{235, 230, 215, 255}));
    EXPECT_FALSE(notice->FindChild("Root/BtnGroup/Btn2")->activeSelf());
    ASSERT_TRUE(tip->m_btnList[1]->Press());
    EXPECT_EQ(UINoticeTip::LastClickIndex, 1);
    EXPECT_FALSE(notice->activeSelf());
}

}  // namespace

/*
 * Drives the screen tools frame by frame against a simulated display, scripted fingers and mouse,
 * and a temporary folder in place of the device's storage. Most tools answer late: a test hands
 * over a callback or moves a finger, steps frames and only then looks at the result. The pictures
 * are real, so sizes and single pixels are checked after decoding. CameraManagerTest builds on the
 * common fixture and adds a camera rig whose scale makes one pixel 0.01 world units. Several
 * settings touched here belong to the whole process, so what a test changes has to be put back
 * before the next one.
 */
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/TestJavaSide.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "presentation/screen/CameraManager.h"
#include "presentation/screen/EnvironmentAudioPlay.h"
#include "presentation/screen/RenderCameraTool.h"
#include "presentation/screen/ScreenBlurEffect.h"
#include "presentation/screen/ScreenshotTool.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SceneObject;

// Makes the camera with the "MainCamera" tag, by which the scene's main camera is known. The
// default position stands back from the z = 0 plane, so objects at the origin lie in front of it.
engine::Camera* MainCamera(glm::vec3 pos = {0, 0, -10}) {
    auto* obj = SceneObject::Create("Main Camera");
    obj->SetTag("MainCamera");
    obj->transform().SetPosition(pos);
    return obj->AddComponent<engine::Camera>();
}

// Sends everything written under the persistent path into a temporary folder of the test's own.
// The path and the platform are static settings, so both are saved first and restored afterwards,
// even if a test changes only one of them.
class ScreenToolsTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        savedPersistent_ = engine::Application::persistentDataPath;
        savedPlatform_ = engine::Application::platform;
        engine::Application::persistentDataPath = dir.str();
    }
    void TearDown() override {
        engine::Application::persistentDataPath = savedPersistent_;
        engine::Application::platform = savedPlatform_;
        ReportTest::TearDown();
    }
    lktest::TempDir dir;

private:
    std::string savedPersistent_;
    engine::RuntimePlatform savedPlatform_{};
};

// A blur material whose passes record the "_BlurSize" they ran with.
std::shared_ptr<render::Material> RecordingBlur(std::vector<std::pair<int, float>>* passes) {
    // The registered passes are kept by Graphics beyond this call, so they reach the list through
    // this static pointer. The latest call wins, and the caller's vector has to live as long as
    // frames are drawn with the material.
    static std::vector<std::pair<int, float>>* sink = nullptr;
    sink = passes;
    const std::string shader = "Test/RecordingBlur";
    for (int pass : {0, 1})
        render::Graphics::RegisterPass(shader, pass, [pass](const render::RgbaImage& s, render::RgbaImage& d,
                                                            const render::Material& m) {
            if (sink) sink->push_back({pass, m.GetFloat("_BlurSize")});
            // The picture is handed on unchanged; only the order and the settings of the passes
            // matter to the tests.
            d = s;
        });
    return std::make_shared<render::Material>(std::make_shared<render::Shader>(shader, std::vector<std::string>{"_BlurSize"}));
}

TEST_F(ScreenToolsTest, ABlurredCaptureIsDownSampledAfterItsPasses) {
    engine::Display::SetDevice(1080, 1920);
    auto* blur = MainCamera()->sceneObject()->AddComponent<ScreenBlurEffect>();
    std::vector<std::pair<int, float>> passes;
    blur->blur_mat = RecordingBlur(&passes);
    // The component stays off until a capture is asked for and switches itself off again after
    // delivering it, as the check further down shows, so it costs nothing in ordinary frames.
    EXPECT_FALSE(blur->enabled());
    std::shared_ptr<render::RenderTexture> got;
    int calls = 0;
    blur->EnableBlurRender([&](std::shared_ptr<render::RenderTexture>) { ++calls; });
    // A second request before the picture is drawn replaces the first callback.
    blur->EnableBlurRender([&](std::shared_ptr<render::RenderTexture> rt) { got = std::move(rt); });
    StepFrames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(calls, 0);
    // Half of 1080 by 1920: the default settings halve each side once.
    EXPECT_EQ(got->width(), 540);
    EXPECT_EQ(got->height(), 960);
    // Two rounds, each running pass 0 and then pass 1 with the same size. The size grows by one
    // per round, from 2 to 3, which widens the blur without a further round.
    EXPECT_EQ(passes, (std::vector<std::pair<int, float>>{{0, 2.0f}, {1, 2.0f}, {0, 3.0f}, {1, 3.0f}}));
    EXPECT_FALSE(blur->enabled());
    // The callback's texture is not a temporary one, so it may be kept; the textures borrowed
    // between the passes must all have been given back.
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 0);
    // Nothing more is drawn once it is done.
    StepFrames(2);
    EXPECT_EQ(passes.size(), 4u);
    for (const auto& r : reports()) EXPECT_EQ(r.line.find("OnRenderImage"), std::string::npos);
}

TEST_F(ScreenToolsTest, BlurSettingsBelowTheirRangeMeanNoDownSampleAndNoPasses) {
    engine::Display::SetDevice(64, 32);
    auto* blur = MainCamera()->sceneObject()->AddComponent<ScreenBlurEffect>();
    std::vector<std::pair<int, float>> passes;
    blur->blur_mat = RecordingBlur(&passes);
    // A factor of 0 would otherwise divide the size by zero, and -3 rounds make no sense. Both
    // fall back to doing nothing: the capture keeps its 64 by 32 and no pass runs.
    blur->data->blur_down_sample = 0;
    blur->data->blur_iteration = -3;
    std::shared_ptr<render::RenderTexture> got;
    blur->EnableBlurRender([&](std::shared_ptr<render::RenderTexture> rt) { got = std::move(rt); });
    StepFrames(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 64);
    EXPECT_EQ(got->height(), 32);
    EXPECT_TRUE(passes.empty());
}

TEST_F(ScreenToolsTest, WithoutImageEffectsTheFramePassesThroughAndNoCaptureIsMade) {
    engine::Device::Facts().supportsImageEffects = false;
    engine::Display::SetDevice(16, 16);
    auto* blur = MainCamera()->sceneObject()->AddComponent<ScreenBlurEffect>();
    blur->blur_mat = ScreenBlurEffect::CreateBlurMaterial();
    bool called = false;
    blur->EnableBlurRender([&](std::shared_ptr<render::RenderTexture>) { called = true; });
    StepFrames(1);
    // The caller gets no answer at all in this case, not even an empty texture, so code waiting
    // for the callback must not depend on it coming.
    EXPECT_FALSE(called);
}

// One white pixel at x = 4 in a black row. After the horizontal pass its neighbour has received
// light, it has lost some itself, and x = 0, four pixels away, is out of the blur's reach.
TEST_F(ScreenToolsTest, TheBuiltInBlurSpreadsASinglePixel) {
    render::RgbaImage src(9, 1);
    src.Set(4, 0, {255, 255, 255, 255});
    render::RenderTexture a(9, 1), b(9, 1);
    a.image() = src;
    auto mat = ScreenBlurEffect::CreateBlurMaterial();
    mat->SetFloat("_BlurSize", 1.0f);
    render::Graphics::Blit(a, b, *mat, ScreenBlurEffect::BLUR_HOR_PASS);
    EXPECT_GT(b.image().At(3, 0).r, 0);
    EXPECT_LT(b.image().At(4, 0).r, 255);
    EXPECT_EQ(b.image().At(0, 0).r, 0);
}

TEST_F(ScreenToolsTest, AScreenshotIsWrittenIntoTheScreenshotsFolder) {
    engine::Display::SetDevice(40, 30);
    MainCamera()->backgroundColor = {1, 0, 0, 1};
    // "unset" marks that no answer has come yet. Empty text can't serve for that, as it is the
    // answer for a failed capture.
    std::string answer = "unset";
    ScreenshotTool::CaptureImage("shot_01.jpg", [&](const std::string& p) { answer = p; });
    // The picture is taken and written over several frames, so the loop steps until the callback
    // has run, but gives up after six.
    for (int i = 0; i < 6 && answer == "unset"; ++i) StepFrames(1);
    const std::string expected = dir.str() + "/Screenshots/shot_01.jpg";
    ASSERT_EQ(answer, expected);
    std::ifstream in(expected, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto pic = engine::Texture2D::Decode(bytes);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 40);
    EXPECT_EQ(pic->height(), 30);
    // JPEG is lossy, so the red background is checked with limits and not for exact values.
    EXPECT_GT(pic->GetPixel32(5, 5).r, 200);
    EXPECT_LT(pic->GetPixel32(5, 5).g, 60);
}

TEST_F(ScreenToolsTest, ScreenshotNamesThatAreNotPlainAreRefused) {
    // Each entry breaks a different rule: climbing out of the folder, an absolute path, a
    // subfolder, another extension, an empty stem, a space, and a name that is too long.
    for (const char* bad : {"../escape.jpg", "/tmp/x.jpg", "a/b.jpg", "shot.png", ".jpg", "sp ace.jpg",
                            "averyveryveryveryveryveryveryveryveryveryveryveryveryveryverylongname.jpg"}) {
        std::string answer = "unset";
        ScreenshotTool::CaptureImage(bad, [&](const std::string& p) { answer = p; });
        StepFrames(4);
        EXPECT_EQ(answer, "") << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.jpg"));
    // Refusal comes before any work on disk: not even the empty folder is created for a bad name.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Screenshots"));
}

TEST_F(ScreenToolsTest, AFailedScreenshotWriteAnswersEmptyText) {
    engine::Display::SetDevice(8, 8);
    dir.Write("Screenshots/shot.jpg/blocker", "x");  // a folder where the file should go
    std::string answer = "unset";
    ScreenshotTool::CaptureImage("shot.jpg", [&](const std::string& p) { answer = p; });
    // The failure, too, is answered through the callback, so a caller can tell it from a capture
    // still under way.
    for (int i = 0; i < 6 && answer == "unset"; ++i) StepFrames(1);
    EXPECT_EQ(answer, "");
    bool logged = false;
    for (const auto& r : reports()) logged |= r.line.find("ScreenshotTool: CaptureImage could not write") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ScreenToolsTest, RefreshPhotoScansOnlyPicturesOfTheScreenshotsFolder) {
    auto side = std::make_shared<engine::java::TestJavaSide>();
    engine::java::JavaBridge::SetSide(side);
    ScreenshotTool::RefreshPhoto("../../etc/passwd");
    ScreenshotTool::RefreshPhoto(dir.str() + "/other/shot.jpg");
    // Neither path lies in the Screenshots folder, so nothing is passed to the Java side, and no
    // exception or answer tells the caller.
    EXPECT_TRUE(side->calls().empty());
    // A bare name is taken as a file of the Screenshots folder; a full path is accepted when it
    // points into that folder. Each of them leads to one scan.
    ScreenshotTool::RefreshPhoto("shot.jpg");
    ScreenshotTool::RefreshPhoto(dir.str() + "/Screenshots/b.jpg");
    ASSERT_EQ(side->calls().size(), 2u);
    EXPECT_EQ(side->callNames()[0], "android.media.MediaScannerConnection.scanFile");
    side->SetThrow("android.media.MediaScannerConnection", "scanFile", "no scanner");
    // An exception thrown on the Java side is not swallowed but reaches the caller, who has to be
    // ready for it.
    EXPECT_THROW(ScreenshotTool::RefreshPhoto("c.jpg"), engine::java::JavaException);
}

TEST_F(ScreenToolsTest, TheModelCameraFilmsIntoItsTextureAndGivesPng) {
    engine::Camera* cam = RenderCameraTool::CreateCamera(2, 1 << 5);
    EXPECT_EQ(cam->sceneObject()->name(), "ModelCamera");
    EXPECT_EQ(cam->fieldOfView, 10.0f);
    EXPECT_EQ(cam->backgroundColor, glm::vec4(0.0f));
    auto tool = RenderCameraTool::CreateRender(cam, 32, 16, 24, 0);
    EXPECT_EQ(cam->targetTexture(), tool->renderTexture);
    auto* model = SceneObject::Create("Hero");
    // The camera becomes a child of the model and takes a fixed local position, so it follows the
    // model around. It also means that destroying the model would take the camera with it.
    tool->SetTarget(model);
    EXPECT_EQ(cam->sceneObject()->parent(), model);
    EXPECT_EQ(cam->sceneObject()->transform().localPosition(), RenderCameraTool::TARGET_POS);
    // GetBytes gives an encoded PNG, not raw pixels, so it is decoded before size and colour are
    // checked.
    auto png = engine::Texture2D::Decode(tool->GetBytes());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 32);
    EXPECT_EQ(png->height(), 16);
    EXPECT_EQ(png->GetPixel32(3, 3).a, 0);  // the transparent background
    // Reading pixels back needs the texture to be the active target for a moment; afterwards none
    // may be left active, or later drawing would land in it.
    EXPECT_FALSE(render::RenderTexture::active());
    auto copy = RenderCameraTool::TextureToTexture2D(*png);
    EXPECT_EQ(copy->width(), 32);
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 0);
    tool->SetVisible(false);
    EXPECT_FALSE(cam->sceneObject()->activeSelf());
    tool->Destroy();
    // Destruction takes effect with the frame, so the lookup by path has to wait for one step.
    StepFrames(1);
    EXPECT_FALSE(SceneObject::Find("Hero/ModelCamera"));
}

TEST_F(ScreenToolsTest, AModelCameraShowsInARawImageWhoseTextureComesBackAsPng) {
    engine::Display::SetDevice(40, 20);
    auto* canvas = ui::RectTransform::Create("Canvas");
    canvas->sceneObject()->AddComponent<ui::Canvas>();
    auto* portrait = ui::RectTransform::Create("Portrait", canvas->sceneObject());
    // The image fills the whole 40 by 20 canvas, so the 8 by 4 camera picture is scaled up and
    // both the middle and a corner of the screen must be green.
    portrait->Stretch();
    auto* raw = portrait->sceneObject()->AddComponent<ui::RawImage>();
    engine::Camera* cam = RenderCameraTool::CreateCamera(2, 1 << 5);
    cam->backgroundColor = {0, 1, 0, 1};
    auto tool = RenderCameraTool::CreateRender(cam, raw, 8, 4, 24, 0);
    EXPECT_EQ(cam->targetTexture(), tool->renderTexture);
    EXPECT_EQ(raw->renderTexture(), tool->renderTexture);
    const render::RgbaImage screen = ui::UIRenderer::RenderScreen();
    EXPECT_EQ(screen.At(20, 10), (render::Rgba8{0, 255, 0, 255}));  // the camera's picture, stretched
    EXPECT_EQ(screen.At(1, 1), (render::Rgba8{0, 255, 0, 255}));

    // The bytes have the size of the texture, 8 by 4, and not that of the image on the screen.
    auto png = engine::Texture2D::Decode(RenderCameraTool::GetBytes(raw));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 8);
    EXPECT_EQ(png->height(), 4);
    EXPECT_EQ(png->GetPixel32(7, 3), glm::u8vec4(0, 255, 0, 255));

    auto tex = std::make_shared<engine::Texture2D>(3, 2);
    tex->Fill({0, 0, 255, 255});
    // One red pixel in a corner of a blue picture shows whether the way through the PNG flips or
    // mirrors it: the red must come back at exactly (2, 1).
    tex->SetPixel32(2, 1, {255, 0, 0, 255});
    raw->SetTexture(tex);
    png = engine::Texture2D::Decode(RenderCameraTool::GetBytes(raw));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 3);
    EXPECT_EQ(png->height(), 2);
    EXPECT_EQ(png->GetPixel32(2, 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(png->GetPixel32(0, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 0);
    EXPECT_FALSE(render::RenderTexture::active());

    // The empty pointer is given its type so that the call picks the overload for plain textures.
    // An image without a texture gives empty text, and so does a null image below.
    raw->SetTexture(std::shared_ptr<engine::Texture2D>());
    EXPECT_EQ(RenderCameraTool::GetBytes(raw), "");
    EXPECT_EQ(RenderCameraTool::GetBytes(static_cast<const ui::RawImage*>(nullptr)), "");
}

// A square screen of 1000 pixels and an orthographic size of 5, which is half the visible height,
// give 10 units per 1000 pixels. The virtual camera begins at the main camera's position, so a
// drag can be checked against a known start.
class CameraManagerTest : public ScreenToolsTest {
protected:
    void SetUp() override {
        ScreenToolsTest::SetUp();
        engine::Display::SetDevice(1000, 1000);
        main = MainCamera({2, 3, -10});
        main->orthographicSize = 5.0f;
        auto* rig = SceneObject::Create("CameraRig");
        vcamObj = SceneObject::Create("CM vcam", rig);
        vcamObj->transform().SetPosition({2, 3, -10});
        vcam = vcamObj->AddComponent<engine::VirtualCamera>();
        mgr = rig->AddComponent<CameraManager>();
        // Without smoothing a move arrives in full in the frame that reads it, so the tests can
        // compare exact positions. The smoothing test switches it back on.
        mgr->isSmooth = false;
        input = std::make_shared<input::ScriptedInputSource>();
        input::Input::SetSource(input);
    }
    engine::Camera* main = nullptr;
    SceneObject* vcamObj = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    CameraManager* mgr = nullptr;
    std::shared_ptr<input::ScriptedInputSource> input;
};

// Three idle frames must not move the camera: with no input the manager's target has to equal the
// starting position, or the view would jump when the scene opens.
TEST_F(CameraManagerTest, TheCameraStartsWhereTheVirtualCameraStands) {
    StepFrames(3);
    EXPECT_EQ(vcamObj->transform().position(), glm::vec3(2, 3, -10));
}

TEST_F(CameraManagerTest, AOneFingerDragPansAgainstTheFinger) {
    StepFrames(1);
    input->Down(0, {500, 500});
    StepFrames(1);
    // The finger goes 100 pixels right and 50 down, so the camera goes 1.0 left and 0.5 up. The
    // world thus seems to stick to the finger.
    input->Move(0, {600, 450});
    StepFrames(1);
    // 1000 pixels show 10 world units: a pixel is 0.01.
    const glm::vec3 p = vcamObj->transform().position();
    EXPECT_NEAR(p.x, 2.0f - 1.0f, 1e-3f);
    EXPECT_NEAR(p.y, 3.0f + 0.5f, 1e-3f);
    EXPECT_EQ(p.z, -10.0f);
}

TEST_F(CameraManagerTest, APinchZoomsAfterItsFirstFrameAndTheFingerAfterItWaits) {
    StepFrames(1);
    input->Down(0, {400, 500});
    input->Down(1, {600, 500});
    StepFrames(1);  // the first pinch frame only records
    EXPECT_FLOAT_EQ(vcam->m_Lens.OrthographicSize, 5.0f);
    // The fingers' distance goes from 200 to 300. Only the direction of the change counts: this
    // step and the later ones, of 100 or 50 pixels, each alter the size by the same 0.02.
    input->Move(0, {300, 500});
    StepFrames(1);  // spreading zooms in
    EXPECT_NEAR(vcam->m_Lens.OrthographicSize, 4.98f, 1e-5f);
    input->Move(1, {700, 500});
    StepFrames(1);
    EXPECT_NEAR(vcam->m_Lens.OrthographicSize, 4.96f, 1e-5f);
    input->Move(1, {650, 500});
    StepFrames(1);  // closing zooms out
    EXPECT_NEAR(vcam->m_Lens.OrthographicSize, 4.98f, 1e-5f);
    input->Up(1);
    StepFrames(1);
    // Read as a drag, these 200 pixels would pan the view by 2 units. The skipped frame prevents
    // such a jump when the fingers of a pinch leave the screen one after the other.
    input->Move(0, {100, 500});
    StepFrames(1);  // one finger right after the pinch: ignored for a frame
    EXPECT_NEAR(vcamObj->transform().position().x, 2.0f, 1e-4f);
}

TEST_F(CameraManagerTest, TheZoomStaysWithinItsRange) {
    StepFrames(1);
    mgr->m_IsSingleFinger = false;
    // A hundred steps inwards are more than the range holds, so the size must come to rest exactly
    // on the lower limit.
    for (int i = 0; i < 100; ++i) mgr->FullRenderScale(true, -1.0f);
    EXPECT_FLOAT_EQ(vcam->m_Lens.OrthographicSize, mgr->minOrthographicSize);
    // While the single-finger flag is set, a zoom call does nothing, even one that would lead back
    // into the range.
    mgr->m_IsSingleFinger = true;
    mgr->FullRenderScale(false, 3.0f);
    EXPECT_FLOAT_EQ(vcam->m_Lens.OrthographicSize, mgr->minOrthographicSize);
}

TEST_F(CameraManagerTest, InTheEditorTheMouseDragsAndTheWheelZooms) {
    engine::Application::platform = engine::RuntimePlatform::WindowsEditor;
    // The mouse takes the fingers' place, so touch is turned off in addition to choosing the
    // editor platform.
    input::Input::SetTouchSupported(false);
    StepFrames(1);
    input->MouseMove({500, 500});
    input->MouseDown(0);
    StepFrames(1);
    input->MouseMove({400, 500});
    StepFrames(1);
    EXPECT_NEAR(vcamObj->transform().position().x, 3.0f, 1e-3f);
    // A wheel turn of -1 zooms out by 0.1, from 5 to 5.1.
    input->Scroll({0, -1});
    StepFrames(1);
    EXPECT_NEAR(vcam->m_Lens.OrthographicSize, 5.1f, 1e-5f);
    // Touch support is a static setting that the fixture doesn't restore, unlike the platform.
    // Left off, it would follow into later tests.
    input::Input::SetTouchSupported(true);
}

TEST_F(CameraManagerTest, SmoothingEasesTowardsTheTarget) {
    mgr->isSmooth = true;
    mgr->ttime = 0.2f;
    StepFrames(1);
    // The target is set directly, without a finger. One frame must cover part of the way from 2 to
    // 5 but not all of it; 120 frames are plenty to arrive.
    mgr->target = {5, 3, 0};
    StepFrames(1);
    const float x1 = vcamObj->transform().position().x;
    EXPECT_GT(x1, 2.0f);
    EXPECT_LT(x1, 5.0f);
    StepFrames(120);
    EXPECT_NEAR(vcamObj->transform().position().x, 5.0f, 1e-3f);
}

// One step of the walk away from the sound: the camera's distance and what the source should be
// doing there.
struct AudioCase {
    float distance;
    bool playing;
    float volume;
};

TEST_F(ScreenToolsTest, AmbientVolumeFallsOffWithDistance) {
    engine::Camera* cam = MainCamera({0, 0, -10});
    auto* obj = SceneObject::Create("Brook");
    auto* source = obj->AddComponent<engine::AudioSource>();
    auto* amb = obj->AddComponent<EnvironmentAudioPlay>();
    amb->minDistance = 2.0f;
    amb->maxDistance = 10.0f;
    amb->volume = 0.8f;
    // Full volume up to 2, then a straight fall to nothing at 10: at 6 it is 0.8 * (10 - 6) / (10
    // - 2) = 0.4. At exactly 10 the source still plays, though silently; beyond that it stops.
    const AudioCase cases[] = {{0.0f, true, 0.8f}, {2.0f, true, 0.8f}, {6.0f, true, 0.4f}, {10.0f, true, 0.0f},
                               {12.0f, false, 0.0f}};
    for (const AudioCase& c : cases) {
        // The camera's z of -30 is far beyond the maximum distance and yet the first case expects
        // full volume, so depth has no part in the distance.
        cam->sceneObject()->transform().SetPosition({c.distance, 0, -30});
        StepFrames(1);
        EXPECT_EQ(source->isPlaying(), c.playing) << c.distance;
        if (c.playing) {
            EXPECT_NEAR(source->volume(), c.volume, 1e-5f) << c.distance;
        }
    }
    // One start for all the cases within range: the volume is adjusted on the running source, and
    // the sound does not begin anew each frame.
    EXPECT_EQ(source->playCount(), 1);
    cam->sceneObject()->transform().SetPosition({1, 0, 0});
    StepFrames(1);
    // Having stopped at 12, the source has to be started again once the camera comes back into
    // range.
    EXPECT_EQ(source->playCount(), 2);
}

}  // namespace

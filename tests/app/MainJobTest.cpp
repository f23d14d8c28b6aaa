#include "app/MainJob.h"

#include <fstream>

#include "tools/content_server/ContentServer.h"
#include "tools/larkmoor-pack/ContentPacker.h"

#include <filesystem>

#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

TEST(MainJobOptions, ParsesAndRejects) {
    std::string err;
    auto o = app::ParseOptions({"--packaged", "p", "--persistent", "q", "--frames", "30", "--fps", "30"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->fps, 30.0);
    EXPECT_TRUE(o->screenshot.empty());
    o = app::ParseOptions({"--packaged", "p", "--persistent", "q", "--screenshot", "out.png"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->screenshot, "out.png");
    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    } bad[] = {
        {{"--packaged"}, "needs a value"},
        {{"--packaged", "p", "--persistent", "q", "--frames", "-1"}, "--frames"},
        {{"--packaged", "p", "--persistent", "q", "--fps", "0"}, "--fps"},
        {{"--packaged", "p", "--persistent", "q", "--what"}, "unknown option"},
        {{"--persistent", "q"}, "--packaged"},
        {{"--packaged", "p", "--persistent", "q", "--screenshot"}, "needs a value"},
        {{"--packaged", "p", "--persistent", "q", "--screenshot", ""}, "--screenshot"},
    };
    for (auto& b : bad) {
        err.clear();
        EXPECT_FALSE(app::ParseOptions(b.args, err));
        EXPECT_NE(err.find(b.mentions), std::string::npos) << err;
    }
}

class MainJobTest : public lktest::EngineTest {};

TEST_F(MainJobTest, WithoutContentTheGameDoesNotStartAndTheRunSaysSo) {
    lktest::TempDir dir;
    lktest::TempDir::WriteFile(dir / "packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
    app::Options o;
    o.packaged = (dir / "packaged").string();
    o.persistent = (dir / "persistent").string();
    o.frames = 20;
    EXPECT_EQ(app::RunMainJob(o), 1);
    o.packaged = (dir / "missing").string();
    EXPECT_EQ(app::RunMainJob(o), 2);
}

// The main job on the shipped sample content, brought up to date from a content server on
// loopback whose address the desktop SDK script hands over.
TEST_F(MainJobTest, TheSampleGameStartsFromItsContentServer) {
    lktest::TempDir dir;
    LarkmoorPack::ContentPacker::Pack({std::filesystem::path(LK_SOURCE_DIR) / "content", dir / "packaged/AssetBundles"});
    contentserver::ContentServer server((dir / "packaged/AssetBundles").string());
    ASSERT_GT(server.Start(), 0);
    std::ifstream in(std::string(LK_SOURCE_DIR) + "/app/desktop-sdk.json");
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string placeholder = "http://127.0.0.1:0", url = server.BaseUrl();
    for (size_t p; (p = script.find(placeholder)) != std::string::npos;)
        script.replace(p, placeholder.size(), url.substr(0, url.size() - 1));
    lktest::TempDir::WriteFile(dir / "sdk.json", script);

    app::Options o;
    o.packaged = (dir / "packaged").string();
    o.persistent = (dir / "persistent").string();
    o.sdkScript = (dir / "sdk.json").string();
    o.frames = 600;
    o.allowLoopbackHttp = true;
    EXPECT_EQ(app::RunMainJob(o), 0);
    EXPECT_TRUE(log().Contains("GameMain.Start: the sample game is running"));
    EXPECT_TRUE(log().Contains("larkmoor: the game started after"));
    server.Stop();
}

TEST_F(MainJobTest, ScreenshotIsAPngOfTheScreenAfterTheLastFrame) {
    lktest::TempDir dir;
    lktest::TempDir::WriteFile(dir / "packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
    app::Options o;
    o.packaged = (dir / "packaged").string();
    o.persistent = (dir / "persistent").string();
    o.frames = 5;
    o.screenshot = (dir / "shot.png").string();
    ASSERT_EQ(app::RunMainJob(o), 1);  // no content: the game does not start, the picture is taken
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(o.screenshot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(px[3], 255);  // an opaque picture
    stbi_image_free(px);
}

TEST_F(MainJobTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    lktest::TempDir dir;
    lktest::TempDir::WriteFile(dir / "packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
    app::Options o;
    o.packaged = (dir / "packaged").string();
    o.persistent = (dir / "persistent").string();
    o.frames = 2;
    o.screenshot = (dir / "no-such-folder" / "shot.png").string();
    EXPECT_NE(app::RunMainJob(o), 0);
    EXPECT_FALSE(std::filesystem::exists(o.screenshot));
}

}  // namespace

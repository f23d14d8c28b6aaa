// The sample game's tour of the client's services, run headless as `./dev.sh run` runs it: the
// content server, the game server and the SDK stand-in on loopback, the taps of its input
// script, and the picture of the screen at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/MainJob.h"
#include "platform/assets/Texture2D.h"
#include "tests/app/SampleTourRun.h"
#include "tests/app/TourOutcome.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"
#include "tests/support/TempDir.h"
#include "tools/content_server/ContentServer.h"
#include "tools/larkmoor-pack/ContentPacker.h"

namespace {

namespace fs = std::filesystem;

class SampleTourTest : public lktest::EngineTest {
protected:
    // Packs `content` as the app's packaged content and serves it; returns the run's options.
    app::Options Prepare(const fs::path& content) {
        LarkmoorPack::ContentPacker::Pack({content, dir / "packaged/AssetBundles", "LuaScriptsJit_x64",
                                           fs::path(LK_SOURCE_DIR) / "keys/development-content-signing.key.pem"});
        server = std::make_unique<contentserver::ContentServer>((dir / "packaged/AssetBundles").string());
        EXPECT_GT(server->Start(), 0);
        tour = std::make_unique<lktest::SampleTourRun>(dir.path());
        return tour->Options(dir / "packaged", dir / "persistent", server->BaseUrl());
    }
    void TearDown() override {
        if (server) server->Stop();
        tour.reset();
        EngineTest::TearDown();
    }
    // Runs the job; its standard error goes to `err`, its summary line nowhere.
    int RunJob(const app::Options& o, std::string& err) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = app::RunMainJob(o);
        testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    std::string LogText() {
        std::string text;
        for (const auto& l : log().lines) text += l.message + "\n";
        return text;
    }
    // The run's line of a step, or empty.
    std::string StepLine(int step) {
        const std::string prefix = "sample tour: step " + std::to_string(step) + " (";
        for (const auto& l : log().lines)
            if (l.message.rfind(prefix, 0) == 0) return l.message;
        return {};
    }

    lktest::TempDir dir;
    std::unique_ptr<contentserver::ContentServer> server;
    std::unique_ptr<lktest::SampleTourRun> tour;
};

std::shared_ptr<engine::Texture2D> ReadPicture(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return engine::Texture2D::Decode(bytes.str());
}

// A pixel of the picture, counted from the top left as one looks at it.
glm::u8vec4 At(const engine::Texture2D& p, int x, int yFromTop) { return p.GetPixel32(x, p.height() - 1 - yFromTop); }

TEST_F(SampleTourTest, EveryStepSaysWhatItSawAndThePictureShowsMapCloudsAndWindow) {
    app::Options o = Prepare(fs::path(LK_SOURCE_DIR) / "content");
    o.screenshot = (dir / "screenshot.png").string();
    std::string err;
    const int status = RunJob(o, err);
    const std::string text = LogText();

    EXPECT_TRUE(log().Contains("sample tour: begins, 8 steps"));
    EXPECT_EQ(StepLine(1).rfind("sample tour: step 1 (map and clouds): 20x20 map, 400 tiles and 8 rocks in the cache; ", 0), 0u)
        << StepLine(1);
    EXPECT_NE(StepLine(1).find("block (1,1) unlocked: 1 open, 4 stumbling, 6 half-locked, 14 locked blocks; "), std::string::npos)
        << StepLine(1);
    EXPECT_EQ(StepLine(2), "sample tour: step 2 (buildings and depths): 3 houses, depths house-a -0.004, house-b 3.482, "
                           "house-c -0.003; 3 depth records stored and read back");
    EXPECT_EQ(StepLine(3).rfind("sample tour: step 3 (lighting, particles and the animated mill): lighting on, the lamp's house tinted ", 0), 0u)
        << StepLine(3);
    EXPECT_NE(StepLine(3).find("the mill went Idle -> Work"), std::string::npos) << StepLine(3);
    EXPECT_EQ(StepLine(5), "sample tour: step 5 (story): 3 clips reached StoryStartEvent: 19, 14, 4");
    EXPECT_EQ(StepLine(7), "sample tour: step 7 (window): the window opened with its tween (scale 1.00), the page view turned "
                           "to pages 2, 1, the date picker chose index 3, a tap closed it");
    EXPECT_EQ(StepLine(8), "sample tour: step 8 (game server and SDK HTTP): game server 127.0.0.1:" + std::to_string(tour->server.port()) +
                               " welcomed us over the encrypted filter (\"welcome, sample tour\", 2 messages seen); "
                               "SDK notice answered \"The mill by the lake grinds again.\"");
    EXPECT_EQ(StepLine(6), "sample tour: step 6 (atlas packing): 1 atlas(es) of 2048 x 2048 pixels hold the map's sprites");
    EXPECT_EQ(StepLine(4).rfind("sample tour: step 4 (walk to a target): finder 1: ", 0), 0u) << StepLine(4);
    EXPECT_NE(StepLine(4).find("; finder 2: "), std::string::npos) << StepLine(4);
    EXPECT_NE(StepLine(4).find("; behind house-c: depth 0.000 -> 1.377; marker at ("), std::string::npos) << StepLine(4);
    lktest::ExpectTourOutcome(status, text + err);
    // The peers saw the sample game's requests.
    EXPECT_EQ(tour->server.Greetings(), std::vector<std::string>{"sample tour"});
    EXPECT_EQ(tour->server.SdkRequests(), std::vector<std::string>{"/sdk/notice"});

    auto picture = ReadPicture(o.screenshot);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 1280);
    const glm::u8vec4 background = At(*picture, 700, 30);
    const glm::u8vec4 grass = At(*picture, 100, 600);   // the unlocked block, lower left of the map
    const glm::u8vec4 cloud = At(*picture, 560, 100);   // a locked block, upper right of the map
    const glm::u8vec4 window = At(*picture, 1150, 500); // the window's panel
    EXPECT_GT(grass.g, grass.r + 30);
    EXPECT_GT(grass.g, grass.b + 30);
    EXPECT_GT(cloud.r, 200);
    EXPECT_GT(cloud.b, 200);
    EXPECT_GT(window.r, 180);
    EXPECT_LT(window.b, window.r);
    for (const auto& p : {grass, cloud, window}) EXPECT_NE(p, background);
    EXPECT_NE(grass, cloud);
    EXPECT_NE(cloud, window);
}

// A step's script error names the script and the line, the other steps still run, and the run
// fails saying why.
TEST_F(SampleTourTest, AScriptErrorInAStepNamesItsFileAndLineAndFailsTheRun) {
    fs::copy(fs::path(LK_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    lktest::TempDir::WriteFile(dir / "content/Lua/Sample/TourSteps/Story.lua",
                               "-- a story that breaks\nreturn function(t, world)\n    local story = nil\n    story.director:Play()\nend\n");
    app::Options o = Prepare(dir / "content");
    std::string err;
    const int status = RunJob(o, err);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(StepLine(5), "sample tour: step 5 (story) FAILED: Sample/TourSteps/Story.lua:4: attempt to index local 'story' (a nil value)");
    EXPECT_FALSE(StepLine(8).empty()) << "the steps after it still run";
    EXPECT_NE(err.find("larkmoor: the sample tour did not pass: "), std::string::npos) << err;
    EXPECT_NE(err.find("larkmoor:   step 5 (story) FAILED: Sample/TourSteps/Story.lua:4: "), std::string::npos) << err;
}

// An error in a script that native code calls back, outside any step, fails the run too.
TEST_F(SampleTourTest, AScriptErrorOutsideTheStepsFailsTheRunWithItsPlace) {
    fs::copy(fs::path(LK_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    const fs::path showcase = dir / "content/Lua/Sample/Showcase.lua";
    std::string script = lktest::ReadFile(showcase);
    script.replace(script.rfind("return Showcase"), std::string("return Showcase").size(),
                   "local clipEvent = StoryStartEvent\nfunction StoryStartEvent(...)\n    clipEvent(...)\n"
                   "    error('the story broke')\nend\nreturn Showcase");
    lktest::TempDir::WriteFile(showcase, script);
    app::Options o = Prepare(dir / "content");
    std::string err;
    const int status = RunJob(o, err);
    EXPECT_EQ(status, 4);
    EXPECT_NE(err.find("larkmoor: a script failed: "), std::string::npos) << err;
    EXPECT_NE(err.find("Sample/Showcase.lua:"), std::string::npos) << err;
    EXPECT_NE(err.find(": the story broke"), std::string::npos) << err;
}

}  // namespace

/*
 * Runs the main job inside the test process through app::RunMainJob and judges it from outside: by
 * its status, its captured output streams, the engine log and the files it leaves. Tests that need
 * a running game pack the sample content into a temporary folder, serve a packed folder on
 * loopback and let SampleTourRun build the options. That order matters, because the server needs
 * the packed folder and the options need the started server's address. Tests that need no game
 * write just a version file and let the frame limit end the run.
 */
#include "app/MainJob.h"

#include <fstream>

#include "tools/content_server/ContentServer.h"
#include "tools/larkmoor-pack/ContentPacker.h"

#include <filesystem>

#include "tests/app/SampleTourRun.h"
#include "tests/app/TourOutcome.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"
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
    EXPECT_TRUE(o->paced);
    // Without the flags the run is paced and the screenshot path is empty.
    EXPECT_TRUE(o->screenshot.empty());
    o = app::ParseOptions({"--packaged", "p", "--persistent", "q", "--unpaced"}, err);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->paced);
    o = app::ParseOptions({"--packaged", "p", "--persistent", "q", "--screenshot", "out.png"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->screenshot, "out.png");
    // One rejected argument list and a piece of text its error must contain, so that a list
    // refused for another reason fails the test. For example, "--fps" with "0" must be refused by
    // a message that names --fps.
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
        // A message left over from the row before could otherwise satisfy the search below.
        err.clear();
        EXPECT_FALSE(app::ParseOptions(b.args, err));
        EXPECT_NE(err.find(b.mentions), std::string::npos) << err;
    }
}

class MainJobTest : public lktest::EngineTest {
protected:
    // Ends each message with a newline because ExpectTourOutcome searches the text with regular
    // expressions whose "." stops at a line end, which keeps one failed step's reason apart from
    // the next message.
    std::string LogText() {
        std::string text;
        for (const auto& l : log().lines) text += l.message + "\n";
        return text;
    }
};

TEST_F(MainJobTest, WithoutContentTheGameDoesNotStartAndTheRunSaysSo) {
    lktest::TempDir dir;
    // A version file and no bundles: the packaged folder exists, yet holds nothing the game could
    // start from.
    lktest::TempDir::WriteFile(dir / "packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
    app::Options o;
    o.packaged = (dir / "packaged").string();
    o.persistent = (dir / "persistent").string();
    o.paced = false;
    o.frames = 20;
    EXPECT_EQ(app::RunMainJob(o), 1);
    o.packaged = (dir / "missing").string();
    // The two statuses tell the cases apart: 1 when the frames ran out before the game started, 2
    // when the packaged folder itself does not exist.
    EXPECT_EQ(app::RunMainJob(o), 2);
}

// The main job on the shipped sample content, brought up to date from a content server on
// loopback whose address the desktop SDK script hands over.
TEST_F(MainJobTest, TheSampleGameStartsFromItsContentServer) {
    lktest::TempDir dir;
    // Packs into the very folder the server then serves, so both sides hold version 1.0.0 and the
    // run has nothing to download.
    LarkmoorPack::ContentPacker::Pack({std::filesystem::path(LK_SOURCE_DIR) / "content", dir / "packaged/AssetBundles", "LuaScriptsJit_x64",
                                       std::filesystem::path(LK_SOURCE_DIR) / "keys/development-content-signing.key.pem"});
    contentserver::ContentServer server((dir / "packaged/AssetBundles").string());
    ASSERT_GT(server.Start(), 0);
    // Its constructor starts the game server and its destructor stops it. It is declared after the
    // temporary folder, and so destroyed before it, since its script and key files lie there.
    lktest::SampleTourRun tour(dir.path());
    app::Options o = tour.Options(dir / "packaged", dir / "persistent", server.BaseUrl());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = app::RunMainJob(o);
    const std::string summary = testing::internal::GetCapturedStdout();
    lktest::ExpectTourOutcome(status, LogText() + testing::internal::GetCapturedStderr());
    EXPECT_TRUE(log().Contains("GameMain.Start: the sample game is running"));
    EXPECT_TRUE(log().Contains("larkmoor: the game started after"));
    // The sample game's animated mill and its story, from their bundles.
    EXPECT_TRUE(log().Contains("GameMain: the mill plays Idle"));
    EXPECT_TRUE(log().Contains("StoryStartEvent: clip 19 [(12, 8, 0), 6.5, 0.5, 4]"));
    EXPECT_TRUE(log().Contains("StoryStartEvent: clip 14 [miller, 1, 1001, -1, true]"));
    EXPECT_TRUE(log().Contains("StoryStartEvent: clip 4 [owl, OwlPath, 1.5] while the mill is in Work"));
    // rfind with position 0 can match only at the start, so this is a prefix test; the time that
    // follows differs from run to run.
    EXPECT_EQ(summary.rfind("larkmoor: content 1.0.0 is current, nothing downloaded, game started after ", 0), 0u) << summary;
    server.Stop();
}

// What `dev.sh run` does: version 1 of the sample content packaged, version 2 (content-v2 laid
// over it) on the server. The first run updates, restarts on version 2 with its code patch and
// news bundle; the second run on the same persistent folder downloads nothing.
TEST_F(MainJobTest, TheSampleGameUpdatesToVersionTwoAndASecondRunDownloadsNothing) {
    namespace fs = std::filesystem;
    lktest::TempDir dir;
    const fs::path source(LK_SOURCE_DIR);
    fs::copy(source / "content", dir / "v2", fs::copy_options::recursive);
    // Laid down second so that its files win. Without overwrite_existing the copy would throw at
    // the first file both folders have.
    fs::copy(source / "content-v2", dir / "v2", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path key = source / "keys/development-content-signing.key.pem";
    LarkmoorPack::ContentPacker::Pack({source / "content", dir / "packaged/AssetBundles", "LuaScriptsJit_x64", key});
    // Goes to a folder of its own, so the server offers 1.0.1 while the packaged content stays at
    // 1.0.0.
    LarkmoorPack::ContentPacker::Pack({dir / "v2", dir / "server/AssetBundles", "LuaScriptsJit_x64", key});
    contentserver::ContentServer server((dir / "server/AssetBundles").string());
    ASSERT_GT(server.Start(), 0);
    lktest::SampleTourRun tour(dir.path());
    app::Options o = tour.Options(dir / "packaged", dir / "persistent", server.BaseUrl());

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = app::RunMainJob(o);
    std::string summary = testing::internal::GetCapturedStdout();
    lktest::ExpectTourOutcome(status, LogText() + testing::internal::GetCapturedStderr());
    // A changed script bundle, a changed picture bundle, the new news and patch bundles, and the path map.
    EXPECT_EQ(summary.rfind("larkmoor: content 1.0.0 -> 1.0.1, 5 bundles, ", 0), 0u) << summary;
    EXPECT_NE(summary.find(" bytes downloaded, game started after "), std::string::npos) << summary;
    EXPECT_TRUE(log().Contains("larkmoor: launch screen: Updating 100% of "));
    EXPECT_TRUE(log().Contains("code patch 1.0.1: AssetbundleUpdater.KBSizeToString writes a space before the unit"));
    // 1536 KB / 1024 is 1.5 M, and the space before the unit comes from the code patch, so this
    // line shows that the restarted game really runs the patched function.
    EXPECT_TRUE(log().Contains("GameMain.Start: the sample game is running, version 1.0.1 (1536 KB is 1.5 M)"));
    EXPECT_TRUE(log().Contains("GameMain: news of version 1.0.1: Winter festival: the frozen lake opens on the map."));
    EXPECT_TRUE(log().Contains("StoryStartEvent: clip 4 [owl, OwlPath, 1.5] while the mill is in Work"));
    // Just the second line moves, from 1.0.0 to 1.0.1; the first and third stay as packaged.
    EXPECT_EQ(lktest::ReadFile(dir / "persistent/AssetBundles/version.bytes"), "1.0.0\n1.0.1\n1");
    EXPECT_TRUE(log().Contains("The content key is the development key"));
    EXPECT_FALSE(log().Contains("Refused "));

    // The server's list spans both runs, so the requests from this index on belong to the second
    // run.
    const size_t requestsBefore = server.Requests().size();
    // The first run's engine reset let go of the fixture's log listener: the second run has its own.
    lktest::LogCapture second_log;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The same options again: the packaged content is still 1.0.0, so reporting 1.0.1 as current
    // shows that the version in the persistent folder counts.
    status = app::RunMainJob(o);
    summary = testing::internal::GetCapturedStdout();
    std::string second_text;
    for (const auto& l : second_log.lines) second_text += l.message + "\n";
    lktest::ExpectTourOutcome(status, second_text + testing::internal::GetCapturedStderr());
    EXPECT_EQ(summary.rfind("larkmoor: content 1.0.1 is current, nothing downloaded, game started after ", 0), 0u) << summary;
    std::vector<std::string> second;
    // Copied once, so that the loop's bound and its elements come from the same list.
    const auto requests = server.Requests();
    for (size_t i = requestsBefore; i < requests.size(); ++i) second.push_back(requests[i].path);
    // Each file with its signature.
    EXPECT_EQ(second, (std::vector<std::string>{"/version.bytes", "/version.bytes.sig", "/commonupdate.json",
                                                "/commonupdate.json.sig"}));
    server.Stop();
}

// With no server at the address the start-up shows the retry dialog; the run ends at the frame
// limit, saying what it waits for.
TEST_F(MainJobTest, WithTheContentServerDownTheRunEndsAtTheFrameLimitOnTheRetryDialog) {
    lktest::TempDir dir;
    LarkmoorPack::ContentPacker::Pack({std::filesystem::path(LK_SOURCE_DIR) / "content", dir / "packaged/AssetBundles", "LuaScriptsJit_x64",
                                       std::filesystem::path(LK_SOURCE_DIR) / "keys/development-content-signing.key.pem"});
    std::string url;
    {
        // Started just to obtain a real address, then stopped, so that the URL is well formed but
        // nothing listens there.
        contentserver::ContentServer gone((dir / "packaged/AssetBundles").string());
        ASSERT_GT(gone.Start(), 0);
        url = gone.BaseUrl();
        gone.Stop();
    }
    lktest::SampleTourRun tour(dir.path());
    app::Options o = tour.Options(dir / "packaged", dir / "persistent", url);
    // Replaces the 20000 frames set by Options; the message expected below repeats this number, so
    // the two must change together.
    o.frames = 200;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunMainJob(o), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("larkmoor: the game did not start within 200 frames; the start-up is waiting on the dialog "
                       "\"The content server cannot be reached. Check the network and try again.\""),
              std::string::npos)
        << err;
}

TEST_F(MainJobTest, ScreenshotIsAPngOfTheScreenAfterTheLastFrame) {
    lktest::TempDir dir;
    lktest::TempDir::WriteFile(dir / "packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
    app::Options o;
    o.packaged = (dir / "packaged").string();
    o.persistent = (dir / "persistent").string();
    o.paced = false;
    o.frames = 5;
    o.screenshot = (dir / "shot.png").string();
    ASSERT_EQ(app::RunMainJob(o), 1);  // no content: the game does not start, the picture is taken
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four bytes per pixel whatever the file holds, so px[3] is the
    // first pixel's alpha; channels receives the file's own count.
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
    o.paced = false;
    o.frames = 2;
    // The parent folder is deliberately never created, and the check at the end also fails if the
    // run makes it and writes the picture there.
    o.screenshot = (dir / "no-such-folder" / "shot.png").string();
    EXPECT_NE(app::RunMainJob(o), 0);
    EXPECT_FALSE(std::filesystem::exists(o.screenshot));
}

}  // namespace

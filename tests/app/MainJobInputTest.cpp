#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainJob.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "tools/larkmoor-pack/ContentPacker.h"

namespace {

// The channel SDK answers every initialisation with "no network", so the start-up offers its
// retry dialog; the input script taps the dialog's retry button.
const char* kNoNetworkSdk = R"({"classes": {"com.larkmoor.game.GameActivity": {"initSdk": {"messages": [
  {"frames": 2, "object": "MergeSdkCallbackObj", "method": "OnMergeSdkCallback", "text": "4041011_no network"}]}}}})";

class MainJobInputTest : public lktest::EngineTest {
protected:
    app::Options Options() {
        LarkmoorPack::ContentPacker::Pack({std::filesystem::path(LK_SOURCE_DIR) / "content", dir / "packaged/AssetBundles"});
        app::Options o;
        o.packaged = (dir / "packaged").string();
        o.persistent = (dir / "persistent").string();
        o.sdkScript = dir.Write("sdk.json", kNoNetworkSdk);
        o.frames = 150;
        o.paced = false;  // the nominal frame time: the script's times are frame clock times
        return o;
    }
    lktest::TempDir dir;
};

TEST_F(MainJobInputTest, InputOptionNamesTheScript) {
    std::string err;
    auto o = app::ParseOptions({"--packaged", "p", "--persistent", "q", "--input", "taps.txt"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->inputScript, "taps.txt");
    EXPECT_FALSE(app::ParseOptions({"--packaged", "p", "--persistent", "q", "--input"}, err));
    EXPECT_NE(err.find("--input needs a value"), std::string::npos) << err;
}

TEST_F(MainJobInputTest, ATapOnTheRetryButtonPressesIt) {
    app::Options o = Options();
    o.inputScript = std::string(LK_SOURCE_DIR) + "/app/tap-retry.input";
    EXPECT_EQ(app::RunMainJob(o), 1);  // no content server: the game does not start
    EXPECT_TRUE(log().Contains("请检查网络连接状态") || log().Contains("初始化失败,未联网"));
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG  重新初始化"));
}

TEST_F(MainJobInputTest, WithoutATapTheDialogWaits) {
    app::Options o = Options();
    EXPECT_EQ(app::RunMainJob(o), 1);
    EXPECT_FALSE(log().Contains("CORVO_SDK_TAG  重新初始化"));
}

TEST_F(MainJobInputTest, ABadInputScriptStopsTheJobBeforeItStarts) {
    app::Options o = Options();
    o.inputScript = dir.Write("bad.input", "0.5 hop 0\n");
    EXPECT_EQ(app::RunMainJob(o), 2);
    o.inputScript = (dir / "absent.input").string();
    EXPECT_EQ(app::RunMainJob(o), 2);
}

}  // namespace

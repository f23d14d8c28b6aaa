#include "app/MainJob.h"

#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

class MainJobSdkTest : public lktest::EngineTest {
protected:
    app::Options Options() {
        dir.Write("packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
        app::Options o;
        o.packaged = (dir / "packaged").string();
        o.persistent = (dir / "persistent").string();
        o.frames = 30;
        o.paced = false;
        return o;
    }
    lktest::TempDir dir;
};

TEST_F(MainJobSdkTest, SdkOptionNamesTheDesktopScript) {
    std::string err;
    auto o = app::ParseOptions({"--packaged", "p", "--persistent", "q", "--sdk", "answers.json"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sdkScript, "answers.json");
    EXPECT_FALSE(app::ParseOptions({"--packaged", "p", "--persistent", "q", "--sdk"}, err));
    EXPECT_NE(err.find("--sdk needs a value"), std::string::npos) << err;
}

TEST_F(MainJobSdkTest, TheShippedScriptCarriesTheStartUpToTheContentServer) {
    app::Options o = Options();
    o.sdkScript = std::string(LK_SOURCE_DIR) + "/app/desktop-sdk.json";
    o.allowLoopbackHttp = true;
    EXPECT_EQ(app::RunMainJob(o), 1);  // its placeholder address serves nothing: no game
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG: OnInitialSuccess \n cdn:http://127.0.0.1:0/"));
}

TEST_F(MainJobSdkTest, APlainHttpContentServerIsRefusedUnlessLoopbackHttpIsAllowed) {
    std::string err;
    auto parsed = app::ParseOptions({"--packaged", "p", "--persistent", "q", "--allow-loopback-http"}, err);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->allowLoopbackHttp);
    EXPECT_FALSE(app::ParseOptions({"--packaged", "p", "--persistent", "q"}, err)->allowLoopbackHttp);

    app::Options o = Options();
    o.sdkScript = std::string(LK_SOURCE_DIR) + "/app/desktop-sdk.json";
    EXPECT_EQ(app::RunMainJob(o), 1);
    EXPECT_FALSE(log().Contains("OnInitialSuccess \n cdn:"));
    EXPECT_TRUE(log().Contains("refused content server address \"http://127.0.0.1:0/\""));
}

TEST_F(MainJobSdkTest, ABadScriptStopsTheJobBeforeItStarts) {
    app::Options o = Options();
    o.sdkScript = dir.Write("bad.json", "{\"classes\": 1}");
    EXPECT_EQ(app::RunMainJob(o), 2);
    o.sdkScript = (dir / "absent.json").string();
    EXPECT_EQ(app::RunMainJob(o), 2);
}

}  // namespace

#include "app/MainJob.h"

#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

TEST(MainJobOptions, ParsesAndRejects) {
    std::string err;
    auto o = app::ParseOptions({"--packaged", "p", "--persistent", "q", "--frames", "30", "--fps", "30"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->fps, 30.0);
    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    } bad[] = {
        {{"--packaged"}, "needs a value"},
        {{"--packaged", "p", "--persistent", "q", "--frames", "-1"}, "--frames"},
        {{"--packaged", "p", "--persistent", "q", "--fps", "0"}, "--fps"},
        {{"--packaged", "p", "--persistent", "q", "--what"}, "unknown option"},
        {{"--persistent", "q"}, "--packaged"},
    };
    for (auto& b : bad) {
        err.clear();
        EXPECT_FALSE(app::ParseOptions(b.args, err));
        EXPECT_NE(err.find(b.mentions), std::string::npos) << err;
    }
}

class MainJobTest : public lktest::EngineTest {};

TEST_F(MainJobTest, BootsStepsItsFramesAndExitsCleanly) {
    lktest::TempDir dir;
    lktest::TempDir::WriteFile(dir / "packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
    app::Options o;
    o.packaged = (dir / "packaged").string();
    o.persistent = (dir / "persistent").string();
    o.frames = 20;
    EXPECT_EQ(app::RunMainJob(o), 0);
    o.packaged = (dir / "missing").string();
    EXPECT_NE(app::RunMainJob(o), 0);
}

}  // namespace

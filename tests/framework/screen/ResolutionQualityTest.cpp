#include "framework/screen/ResolutionQuality.h"

#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/display/Display.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostLuaTest.h"
#include "tests/support/TempDir.h"

using GameEx::ResolutionQuality;
using engine::Display;
using engine::PlayerPrefs;

namespace {

class ResolutionQualityTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::persistentDataPath = dir.str();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Application::persistentDataPath.clear();
    }
    // A fresh process on this device with this stored quality (none: never chosen).
    ResolutionQuality* StartOn(int width, int height, int storedQuality = 0) {
        Display::SetDevice(width, height);
        PlayerPrefs::DeleteAll();
        if (storedQuality != 0) {
            PlayerPrefs::SetInt("ResolutionQuality", storedQuality);
            PlayerPrefs::Save();
        }
        return ResolutionQuality::Instance();
    }
    lktest::TempDir dir;
};

struct QualityCase {
    int deviceWidth, deviceHeight, quality;
    int width, height;  // the render size in force
    int row;            // the table row chosen last
};

TEST_F(ResolutionQualityTest, QualityLevelsGiveTheTableRowsFittedToTheDeviceAspect) {
    const QualityCase cases[] = {
        {2400, 1080, 2, 1600, 720, 2},
        {2400, 1080, 1, 1280, 576, 1},
        {2400, 1080, 3, 2400, 1080, 2},  // the device's own size; the row of the start-up's level stays
        {1920, 1080, 2, 1280, 720, 2},
        {1920, 1080, 1, 1024, 576, 1},   // its start row equals the middle result: one row lower
        {1280, 720, 2, 1024, 576, 1},
        {1280, 720, 1, 960, 540, 0},
        {1024, 576, 2, 960, 540, 0},     // the start row is the device itself: one row lower
        {2562, 1440, 2, 1920, 1080, 4},  // 1921 wide is lowered to an even width
        {2560, 1440, 2, 1920, 1080, 4},
        {900, 500, 2, 900, 500, 1},      // narrower than the target: the device keeps its size
        {2048, 1536, 2, 1920, 1440, 4},  // 4:3 stays exact
        // Ratios a floating-point quotient gets one pixel short: 2960 / 1440 * 720 is 1479.99...
        {2960, 1440, 1, 1480, 720, 2},
        {2220, 1080, 2, 1480, 720, 2},
        {1018, 540, 1, 1018, 540, 0},    // exactly the device's width: it keeps its own size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.deviceWidth) + "x" + std::to_string(c.deviceHeight) + " quality " +
                     std::to_string(c.quality));
        engine::Engine::Reset();
        auto* rq = StartOn(c.deviceWidth, c.deviceHeight);
        rq->SetDesignContentScale(c.quality);
        EXPECT_EQ(rq->GetCurScreenWidth(), c.width);
        EXPECT_EQ(rq->GetCurScreenHeight(), c.height);
        EXPECT_EQ(Display::width(), c.width);
        EXPECT_EQ(Display::height(), c.height);
        EXPECT_EQ(rq->nResolution, c.row);
        EXPECT_EQ(rq->GetResolutionQuality(), c.quality);
    }
}

TEST_F(ResolutionQualityTest, TargetOfAQualityLevelIsTheTableRowBeforeTheAspectFit) {
    auto* rq = StartOn(2400, 1080);
    int w = 0, h = 0;
    rq->GetResolutionQuality(2, w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(1280, 720));
    rq->GetResolutionQuality(1, w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(1024, 576));
    rq->GetResolutionQuality(7, w, h);  // not a level: the device size
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(2400, 1080));
}

TEST_F(ResolutionQualityTest, WithoutAStoredChoiceTheMiddleLevelIsAppliedAndStored) {
    auto* rq = StartOn(2400, 1080);
    EXPECT_EQ(rq->GetResolutionQuality(), 2);
    EXPECT_EQ(rq->defaultWidth, 2400);
    EXPECT_EQ(rq->defaultHeight, 1080);
    EXPECT_EQ(Display::width(), 1600);
    EXPECT_EQ(Display::height(), 720);
    // The device's own mode is what the next start measures, not the lowered size.
    EXPECT_EQ(Display::currentResolution().width, 2400);

    engine::Engine::Reset();  // the preferences are read from the file again, as a new process would
    EXPECT_EQ(PlayerPrefs::GetInt("ResolutionQuality", -1), 2);
}

TEST_F(ResolutionQualityTest, TheStoredChoiceIsAppliedAtCreationAndAChangeIsKept) {
    auto* rq = StartOn(2400, 1080, 1);
    EXPECT_EQ(rq->GetResolutionQuality(), 1);
    EXPECT_EQ(Display::width(), 1280);
    EXPECT_EQ(Display::height(), 576);

    rq->SetDesignContentScale(3);
    EXPECT_EQ(Display::width(), 2400);
    engine::Engine::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("ResolutionQuality", -1), 3);
    Display::SetDevice(2400, 1080);
    EXPECT_EQ(ResolutionQuality::Instance()->GetResolutionQuality(), 3);
}

TEST_F(ResolutionQualityTest, TheScriptsHearOfEachChangeOnceTheyHaveBoundTheirCallback) {
    std::vector<std::pair<int, int>> heard;
    auto* rq = StartOn(2400, 1080);  // applied at creation, before anyone could listen
    rq->luaRefreshScreenWidthAndHeight = [&](int w, int h) { heard.emplace_back(w, h); };
    rq->SetDesignContentScale(1);
    rq->SetDesignContentScale(3);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1280, 576}, {2400, 1080}}));
}

TEST_F(ResolutionQualityTest, WithTheDeviceSizeInForceTheCurrentSizeIsTheScreens) {
    auto* rq = StartOn(1280, 720);
    rq->m_curWidth = 0;
    rq->m_curHeight = -1;
    Display::SetResolution(1000, 500, true);
    EXPECT_EQ(rq->GetCurScreenWidth(), 1000);
    EXPECT_EQ(rq->GetCurScreenHeight(), 500);
}

TEST_F(ResolutionQualityTest, SwitchedOffItChangesNothing) {
    auto* rq = StartOn(2400, 1080);
    rq->useResolution = false;
    int before = Display::width();
    rq->SetDesignContentScale(1);
    EXPECT_EQ(Display::width(), before);
    EXPECT_EQ(rq->GetResolutionQuality(), 2);
}

class ResolutionQualityLuaTest : public lktest::HostLuaTest {
protected:
    void SetUp() override {
        HostLuaTest::SetUp();
        engine::Application::persistentDataPath = dir.str();
        Display::SetDevice(2400, 1080);
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        HostLuaTest::TearDown();
        engine::Application::persistentDataPath.clear();
    }
    lktest::TempDir dir;
};

TEST_F(ResolutionQualityLuaTest, ScriptsReadTheLevelAndTheTargetSizeOfALevel) {
    Run(R"(
        local rq = Client.GameEx.ResolutionQuality.Instance
        level = rq:GetResolutionQuality()
        midW, midH = rq:GetResolutionQuality(2)
        lowW, lowH = rq:GetResolutionQuality(1)
        ownW, ownH = rq:GetResolutionQuality(3)
        rq:SetDesignContentScale(1)
        curW, curH = rq:GetCurScreenWidth(), rq:GetCurScreenHeight())");
    EXPECT_EQ(Eval<int>("return level"), 2);
    EXPECT_EQ(Eval<std::string>("return midW .. 'x' .. midH"), "1280x720");
    EXPECT_EQ(Eval<std::string>("return lowW .. 'x' .. lowH"), "1024x576");
    EXPECT_EQ(Eval<std::string>("return ownW .. 'x' .. ownH"), "2400x1080");
    EXPECT_EQ(Eval<std::string>("return curW .. 'x' .. curH"), "1280x576");
    EXPECT_EQ(Eval<int>("return select('#', Client.GameEx.ResolutionQuality.Instance:GetResolutionQuality(2))"), 2);
}

}  // namespace

#pragma once
// Fixture of the asset-bundle manager tests: content packed by the packer into a temporary
// packaged folder, an empty persistent folder, and frames stepped until something happens.
#include <functional>
#include <string>
#include <vector>

#include "framework/assets/AssetBundleManager.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "tests/support/PackedContent.h"
#include "tests/support/ReportCapture.h"

namespace lktest {

// Bundles of the shared sample content (names by the naming rule):
//   views/main.ab   one.txt two.txt three.txt, needs art/depa.ab and art/depb.ab
//   views/left.ab and views/right.ab, both need art/shared.ab
//   views/withcommon.ab needs common/base.ab;  language/cn.ab;  solo/alone_txt.ab
inline void AddSampleContent(PackedContent& c) {
    c.Declare(R"({"bundles": {
        "Art/Shared": [], "Art/DepA": [], "Art/DepB": [], "Common/Base": [], "Language/cn": [],
        "Views/Main": ["Art/DepA", "Art/DepB"],
        "Views/Left": ["Art/Shared"], "Views/Right": ["Art/Shared"],
        "Views/WithCommon": ["Common/Base"]}})")
        .Add("Art/Shared/s.txt", "shared")
        .Add("Art/DepA/a.txt", "dep a")
        .Add("Art/DepB/b.txt", "dep b")
        .Add("Common/Base/c.txt", "common")
        .Add("Language/cn/strings.txt", "cn")
        .Add("Views/Main/one.txt", "one")
        .Add("Views/Main/two.txt", "two")
        .Add("Views/Main/three.txt", "three")
        .Add("Views/Left/l.txt", "left")
        .Add("Views/Right/r.txt", "right")
        .Add("Views/WithCommon/w.txt", "with common")
        .Add("Solo/alone.txt", "alone");
}

inline std::string TextOf(const engine::AssetPtr& asset) {
    auto text = engine::AssetAs<engine::TextAsset>(asset);
    return text ? text->text() : std::string("<none>");
}

class ManagerTest : public ReportTest {
protected:
    using Manager = AssetBundles::AssetBundleManager;

    void SetUp() override {
        ReportTest::SetUp();
        engine::Application::persistentDataPath = persistent.path().string();
        engine::Application::streamingAssetsPath = (content.root().path() / "out").string();
    }
    void TearDown() override {
        Manager::luaLoadCallBackBinder = nullptr;
        ReportTest::TearDown();
    }

    // Packs the content and initialises the manager from it.
    Manager* PackAndBoot() {
        content.Pack();
        return Boot();
    }
    Manager* Boot() {
        Manager* m = Manager::Instance();
        auto routine = engine::Engine::StartRoutine(m->Initialize(), "Initialize");
        EXPECT_TRUE(StepUntil([&] { return routine->done; })) << "Initialize did not end";
        return m;
    }

    template <typename Done>
    bool StepUntil(Done done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames && !done(); ++i) StepFrames(1);
        return done();
    }

    // Loads through a native callback and steps until it is delivered.
    engine::AssetPtr LoadNow(const std::string& path, engine::AssetType type = engine::AssetType::Any) {
        bool delivered = false;
        engine::AssetPtr got;
        Manager::Instance()->LoadAssetAsync(path, type, [&](engine::AssetPtr a) {
            got = std::move(a);
            delivered = true;
        });
        EXPECT_TRUE(StepUntil([&] { return delivered; })) << path << " was not delivered";
        return got;
    }

    PackedContent content;
    TempFolder persistent;
};

}  // namespace lktest

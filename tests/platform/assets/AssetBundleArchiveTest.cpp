// Bundle files on disk: leading bytes, opening across frames, no descriptor kept open.
#include <gtest/gtest.h>

#include <random>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleCreateRequest.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"

namespace {

using engine::AssetBundle;

// Bytes that do not compress, so the bundle file stays large.
std::string NoiseBytes(size_t n) {
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}
using engine::AssetBundleCreateRequest;

class AssetBundleArchiveTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content_.Declare(R"({"bundles": {"Texts": []}})")
            .Add("Texts/hello.txt", "hello bundle")
            .Add("Texts/big.bytes", NoiseBytes(200000));
        content_.Pack();
    }
    void TearDown() override {
        AssetBundleCreateRequest::readChunkBytes = savedChunk_;
        EngineTest::TearDown();
    }
    std::string Path() const { return content_.BundleFile("texts.ab").string(); }
    uint32_t Offset() const { return content_.OffsetOf("texts.ab"); }

    std::shared_ptr<AssetBundle> OpenByFrames(const std::string& path, uint32_t offset, int maxFrames = 1000) {
        auto req = AssetBundle::LoadFromFileAsync(path, offset);
        for (int i = 0; i < maxFrames && !req->isDone(); ++i) StepFrames(1);
        EXPECT_TRUE(req->isDone());
        return req->assetBundle();
    }

    lktest::PackedContent content_;
    size_t savedChunk_ = AssetBundleCreateRequest::readChunkBytes;
};

TEST_F(AssetBundleArchiveTest, OpensAfterTheLeadingBytesOnALaterFrame) {
    ASSERT_GT(Offset(), 0u);
    auto req = AssetBundle::LoadFromFileAsync(Path(), Offset());
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(req->progress(), 0.0f);
    StepFrames(1);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->progress(), 1.0f);
    ASSERT_TRUE(req->assetBundle());
    EXPECT_TRUE(req->error().empty());
    auto text = engine::AssetAs<engine::TextAsset>(req->assetBundle()->LoadAsset("Assets/AssetsPackage/Texts/hello.txt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello bundle");
}

TEST_F(AssetBundleArchiveTest, ZeroOffsetOpensAPlainArchive) {
    std::string file = lktest::ReadFile(Path()).substr(Offset());
    auto plain = content_.root() / "plain.ab";
    lktest::WriteFile(plain, file);
    auto bundle = OpenByFrames(plain.string(), 0);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Contains("Assets/AssetsPackage/Texts/hello.txt"));
}

TEST_F(AssetBundleArchiveTest, ProgressRisesFrameByFrameUntilDone) {
    AssetBundleCreateRequest::readChunkBytes = 64;
    auto req = AssetBundle::LoadFromFileAsync(Path(), Offset());
    float last = req->progress();
    int frames = 0;
    while (!req->isDone() && frames < 100000) {
        StepFrames(1);
        ++frames;
        EXPECT_GE(req->progress(), last);
        if (!req->isDone()) {
            EXPECT_LT(req->progress(), 1.0f);
        }
        last = req->progress();
    }
    size_t dataBytes = lktest::ReadFile(Path()).size() - Offset();
    EXPECT_EQ(frames, static_cast<int>((dataBytes + 63) / 64));
    ASSERT_TRUE(req->assetBundle());
}

TEST_F(AssetBundleArchiveTest, NoFileDescriptorIsHeldWhileLoadingOrOpen) {
    AssetBundleCreateRequest::readChunkBytes = 4096;
    int before = lktest::OpenFdCount();
    auto req = AssetBundle::LoadFromFileAsync(Path(), Offset());
    StepFrames(2);
    ASSERT_FALSE(req->isDone());
    EXPECT_EQ(lktest::OpenFdCount(), before);
    for (int i = 0; i < 1000 && !req->isDone(); ++i) StepFrames(1);
    auto bundle = req->assetBundle();
    ASSERT_TRUE(bundle);
    ASSERT_TRUE(bundle->LoadAsset("Assets/AssetsPackage/Texts/big.bytes"));
    EXPECT_EQ(lktest::OpenFdCount(), before);
    auto sync = AssetBundle::LoadFromFile(Path(), Offset());
    ASSERT_TRUE(sync);
    EXPECT_EQ(lktest::OpenFdCount(), before);
}

TEST_F(AssetBundleArchiveTest, AMissingFileEndsDoneWithoutBundleAndAnErrorLine) {
    auto bundle = OpenByFrames((content_.root() / "missing.ab").string(), 0);
    EXPECT_FALSE(bundle);
    EXPECT_TRUE(log().Contains("Unable to open asset bundle"));
}

TEST_F(AssetBundleArchiveTest, AnOffsetBeyondTheFileOrWrongDataFails) {
    EXPECT_FALSE(OpenByFrames(Path(), 1u << 30));
    EXPECT_TRUE(log().Contains("beyond the end"));
    auto junk = content_.root() / "junk.ab";
    lktest::WriteFile(junk, std::string(300, 'j'));
    EXPECT_FALSE(OpenByFrames(junk.string(), 0));
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(std::string(300, 'j'), 0, &error));
    EXPECT_FALSE(error.empty());
}

// Started from a component's Update, the request is still pending when that frame ends.
class StartsALoad : public engine::Component {
public:
    std::string path;
    uint32_t offset = 0;
    std::shared_ptr<AssetBundleCreateRequest> req;
    bool doneInStartFrame = true;
    void Update() override {
        if (!req) req = AssetBundle::LoadFromFileAsync(path, offset);
    }
    void LateUpdate() override {
        if (req && doneInStartFrame) doneInStartFrame = req->isDone();
    }
};

TEST_F(AssetBundleArchiveTest, ARequestStartedInAFrameIsNotDoneInThatFrame) {
    auto* c = engine::SceneObject::Create("Loader")->AddComponent<StartsALoad>();
    c->path = Path();
    c->offset = Offset();
    c->doneInStartFrame = false;
    StepFrames(1);
    ASSERT_TRUE(c->req);
    EXPECT_FALSE(c->req->isDone());
    StepFrames(1);
    EXPECT_TRUE(c->req->isDone());
}

}  // namespace

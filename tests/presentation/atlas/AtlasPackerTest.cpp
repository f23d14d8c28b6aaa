/*
 * Exercises the atlas packer from queued sprites to the atlas sprites it hands back. The usual
 * path is to queue with AddTextureToPack, run with RunPack, then ask GetSprite by name and depth
 * and compare pixels with the source pattern. Around that path the tests cover the cache ring, the
 * copy mode of each platform, block-aligned copies, disk output and refused input. Platform and
 * device facts must be set before MakePacker, since Init chooses copy mode, padding and atlas
 * format from them. Process may complete inside the call or frames later, and tests that depend on
 * the difference call it directly.
 */
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/assets/Texture2D.h"
#include "tests/presentation/atlas/AtlasFixture.h"
#include "tests/support/TempDir.h"

namespace {

using DynamicAtlas::AtlasPacker;
using lktest::AtlasTest;
using lktest::NamedSprite;
using lktest::OwnSprite;
using lktest::PatternAt;
using lktest::PatternTexture;
using Mode = AtlasPacker::CopyModeEnum;

TEST_F(AtlasTest, TwentySpritesOfTheirOwnTexturesShareOneAtlas) {
    AtlasPacker* p = MakePacker();
    std::vector<std::shared_ptr<engine::Sprite>> sources;
    for (int i = 0; i < 20; ++i) {
        // Sizes run from 16 x 40 to 111 x 21, so the sprites do not fit a regular grid. The
        // off-centre pivot would expose a copy that falls back to the default of 0.5.
        sources.push_back(OwnSprite(i, 16 + i * 5, 40 - i, "s" + std::to_string(i), {0.25f, 0.75f}));
        // Depths fall from 100 to 81, so the single atlas must report 100 as the top of its band.
        ASSERT_TRUE(p->AddTextureToPack(sources.back(), 100.0f - float(i)));
    }
    // RunPack returns an optional, so comparing with true rejects a timeout as well as a reported
    // failure.
    ASSERT_EQ(RunPack(p, "Town", 1), true);
    ASSERT_EQ(p->AtlasSpriteMaps()->size(), 1u);
    EXPECT_EQ((*p->AtlasBandMaxY())[0], 100.0f);
    std::vector<engine::Sprite::Rect> placed;
    for (int i = 0; i < 20; ++i) {
        const auto& src = sources[size_t(i)];
        auto s = p->GetSprite(src->name, 100.0f - float(i));
        ASSERT_TRUE(s) << src->name;
        EXPECT_EQ(s->name, src->name);
        EXPECT_EQ(s->texture()->name, "DynamicAtlas0");
        EXPECT_EQ(s->texture()->width(), 2048);
        EXPECT_FALSE(s->texture()->isReadable());
        EXPECT_EQ(s->rect().width, src->rect().width);
        EXPECT_EQ(s->rect().height, src->rect().height);
        EXPECT_FLOAT_EQ(s->pivot().x, 0.25f);
        EXPECT_FLOAT_EQ(s->pivot().y, 0.75f);
        EXPECT_EQ(s->pixelsPerUnit(), 100.0f);
        for (int y = 0; y < int(src->rect().height); y += 3)
            for (int x = 0; x < int(src->rect().width); x += 3)
                ASSERT_EQ(AtlasPixel(*s->texture(), int(s->rect().x) + x, int(s->rect().y) + y), PatternAt(i, x, y))
                    << src->name << " at " << x << "," << y;
        // Rectangles keep the padding between them.
        for (const auto& r : placed) {
            // Two rectangles are apart if at least one axis has a gap of the padding or more, on
            // either side. With padding 10, a neighbour of a rectangle at x = 0 with width 16
            // passes on that axis from x = 26 on.
            const bool apart = s->rect().x >= r.x + r.width + p->padding || r.x >= s->rect().x + s->rect().width + p->padding ||
                               s->rect().y >= r.y + r.height + p->padding || r.y >= s->rect().y + s->rect().height + p->padding;
            EXPECT_TRUE(apart) << src->name;
        }
        placed.push_back(s->rect());
    }
    // Every band answer of one atlas is that atlas; names not packed have no atlas copy.
    EXPECT_TRUE(p->GetSprite("s3", 1000.0f));
    // Depth only selects the atlas where the search starts, so with one atlas even values far
    // outside the band find the sprite.
    EXPECT_TRUE(p->GetSprite("s3", -1000.0f));
    EXPECT_FALSE(p->GetSprite("nobody", 50.0f));
    EXPECT_TRUE(p->PendingSprites().empty());
}

TEST_F(AtlasTest, APassThatOverflowsStartsTheNextAtlasAndBandsAnswerByDepth) {
    // Padding 0 lets the sprites touch, so two of height 32 fill a 64 x 64 atlas exactly.
    AtlasPacker* p = MakePacker(0, 0);
    p->atlasSize = 64;
    // Two 64 x 32 sprites fill one atlas; the third starts the next one.
    p->AddTextureToPack(OwnSprite(1, 64, 32, "A"), 10.0f);
    p->AddTextureToPack(OwnSprite(2, 64, 32, "B"), 9.0f);
    p->AddTextureToPack(OwnSprite(3, 64, 32, "C"), 8.0f);
    ASSERT_EQ(RunPack(p, "Town", 1), true);
    ASSERT_EQ(p->AtlasSpriteMaps()->size(), 2u);
    // Each atlas records the highest depth among its sprites: max(10, 9) = 10 for the first and 8
    // for the second.
    EXPECT_EQ(*p->AtlasBandMaxY(), (std::vector<float>{10.0f, 8.0f}));
    EXPECT_EQ(p->GetSprite("A", 10.0f)->texture()->name, "DynamicAtlas0");
    EXPECT_EQ(p->GetSprite("C", 8.0f)->texture()->name, "DynamicAtlas1");
    // Below both bands the last atlas answers, and falls back to the one before it.
    EXPECT_EQ(p->GetSprite("A", 7.0f)->texture()->name, "DynamicAtlas0");
    // Above every band: atlas 0, which does not hold C.
    EXPECT_FALSE(p->GetSprite("C", 50.0f));
    EXPECT_TRUE(log().Contains("AtlasPacker: Number of new atlas: 2"));
}

TEST_F(AtlasTest, RepeatedNamesArePlacedOnce) {
    AtlasPacker* p = MakePacker();
    auto a = OwnSprite(1, 20, 20, "same");
    // The same sprite is queued at two depths, as happens when several renderers show it. The name
    // is the key, so the atlas map must end with two entries for three calls.
    p->AddTextureToPack(a, 3.0f);
    p->AddTextureToPack(a, 2.0f);
    p->AddTextureToPack(OwnSprite(2, 20, 20, "other"), 1.0f);
    ASSERT_EQ(RunPack(p, "Town", 1), true);
    EXPECT_EQ((*p->AtlasSpriteMaps())[0].size(), 2u);
    EXPECT_FALSE(log().Contains("数据不同步"));
}

TEST_F(AtlasTest, MemoryCacheAnswersTheSameVersionAndRepacksAnother) {
    // Cache type 2 is the memory cache, which keeps finished packs in the ring under scene and
    // version.
    AtlasPacker* p = MakePacker(2);
    p->AddTextureToPack(OwnSprite(1, 20, 20, "a"), 1.0f);
    ASSERT_EQ(RunPack(p, "Town", 1), true);
    auto first = p->GetSprite("a", 1.0f);
    ASSERT_TRUE(first);
    EXPECT_TRUE(p->ContainsSprite("Town", "a", 1.0f));

    // Same scene and version: at once, from the ring, without a new atlas.
    p->AddTextureToPack(OwnSprite(2, 20, 20, "b"), 1.0f);
    // Process is called directly because a hit must complete inside the call, without a stepped
    // frame.
    p->Process("Town", 1);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_TRUE(completions.back());
    EXPECT_TRUE(log().Contains("AtlasPacker: Use memory cache."));
    // The very same sprite object comes back, so renderers that already show it need no change.
    EXPECT_EQ(p->GetSprite("a", 1.0f), first);
    // The hit discards the newly queued sprite without placing it. New content for a scene
    // therefore needs a new version number.
    EXPECT_FALSE(p->GetSprite("b", 1.0f));
    EXPECT_TRUE(p->PendingSprites().empty());

    // Another version: packed anew, and the old entry leaves the ring once the new one is made.
    std::weak_ptr<engine::Texture2D> oldAtlas = first->texture();
    p->AddTextureToPack(OwnSprite(3, 20, 20, "a"), 1.0f);
    ASSERT_EQ(RunPack(p, "Town", 2), true);
    EXPECT_TRUE(log().Contains("AtlasPacker: Cache invalidation."));
    // The name is the same, but version 2 has its own atlas and so its own sprite object.
    EXPECT_NE(p->GetSprite("a", 1.0f), first);
    int entries = 0;
    for (const auto& e : p->CacheRing())
        if (e) {
            ++entries;
            EXPECT_EQ(e->version, 2);
        }
    // The ring has two slots, yet one scene does not fill both with its versions: the version 1
    // entry is gone.
    EXPECT_EQ(entries, 1);
    // The old atlas lives on only while something still shows its sprite.
    EXPECT_FALSE(oldAtlas.expired());
    EXPECT_FALSE(first->IsDestroyed());
    // The weak pointer does not keep the atlas alive; this sprite is its last owner. If the packer
    // still held a reference, the texture would survive the reset and the next check would fail.
    first.reset();
    EXPECT_TRUE(oldAtlas.expired());
}

TEST_F(AtlasTest, ARingOfTwoKeepsTheLastTwoScenes) {
    AtlasPacker* p = MakePacker(2);
    // Three scenes go through two slots, so the third pushes out the oldest, A.
    for (const char* scene : {"A", "B", "C"}) {
        p->AddTextureToPack(OwnSprite(1, 8, 8, std::string("s") + scene), 1.0f);
        ASSERT_EQ(RunPack(p, scene, 1), true);
    }
    EXPECT_FALSE(p->ContainsSprite("A", "sA", 1.0f));
    EXPECT_TRUE(p->ContainsSprite("B", "sB", 1.0f));
    EXPECT_TRUE(p->ContainsSprite("C", "sC", 1.0f));
    EXPECT_EQ(p->GetCacheRingIndex(), 1);
    // Index 5 lies outside the two slots, so the call only logs. The caches are then dropped by
    // ClearAllCaches.
    p->RemoveCacheAt(5);
    EXPECT_TRUE(log().Contains("AtlasPacker: RemoveCacheAt:Array index out of bounds."));
    p->ClearAllCaches();
    EXPECT_FALSE(p->ContainsSprite("B", "sB", 1.0f));
}

TEST_F(AtlasTest, AQueryForASceneWithoutCacheDoesNotAnswerFromAnotherScene) {
    AtlasPacker* p = MakePacker(2);
    p->AddTextureToPack(OwnSprite(1, 8, 8, "tree"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    EXPECT_TRUE(p->ContainsSprite("A", "tree", 1.0f));
    // The sprite name exists in scene A, so only the scene name can make this false. The log line
    // shows that the query itself moves the packer from A to B.
    EXPECT_FALSE(p->ContainsSprite("B", "tree", 1.0f));
    EXPECT_TRUE(log().Contains("AtlasPacker: 当前查询地图由 A 改变为： B"));
}

TEST_F(AtlasTest, NoCacheDropsEveryEarlierEntry) {
    // Type 0 still keeps the entry just made, because GetSprite needs it after the pack. What it
    // drops are the entries of earlier packs, so one remains after two scenes.
    AtlasPacker* p = MakePacker(0);
    p->AddTextureToPack(OwnSprite(1, 8, 8, "a"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    p->AddTextureToPack(OwnSprite(1, 8, 8, "b"), 1.0f);
    ASSERT_EQ(RunPack(p, "B", 1), true);
    int entries = 0;
    for (const auto& e : p->CacheRing()) entries += e != nullptr;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(p->ContainsSprite("A", "a", 1.0f));
}

TEST_F(AtlasTest, StorageAndUnknownCacheTypesCompleteWithFailure) {
    // Type 1 is the storage cache and 7 is no known type. Both report false inside Process, before
    // a frame is stepped, and leave no sprite waiting.
    for (int type : {1, 7}) {
        // Both packers report to the fixture's one list, so the result of the first type must go
        // before the second is checked.
        completions.clear();
        AtlasPacker* p = MakePacker(type);
        p->AddTextureToPack(OwnSprite(1, 8, 8, "a"), 1.0f);
        p->Process("A", 1);
        ASSERT_EQ(completions, std::vector<bool>{false}) << type;
        EXPECT_TRUE(p->PendingSprites().empty());
    }
    EXPECT_TRUE(log().Contains("AtlasPacker: StorageCache"));
    EXPECT_TRUE(log().Contains("AtlasPacker: ??"));
}

TEST_F(AtlasTest, APackerOnAnInactiveObjectCompletesWithFailure) {
    AtlasPacker* p = MakePacker();
    p->AddTextureToPack(OwnSprite(1, 8, 8, "a"), 1.0f);
    p->sceneObject()->SetActive(false);
    // The packing routine cannot run on an inactive object, so Process reports the failure at
    // once. Without that a caller would wait for a completion that never comes.
    p->Process("A", 1);
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_FALSE(p->IsProcessing());
    // Deactivated while it packs: the routine stops, and the pack says so.
    completions.clear();
    p->sceneObject()->SetActive(true);
    p->AddTextureToPack(OwnSprite(1, 8, 8, "a"), 1.0f);
    p->Process("A", 1);
    EXPECT_TRUE(p->IsProcessing());
    // No frame is stepped after this, so the deactivation itself must deliver the completion.
    p->sceneObject()->SetActive(false);
    EXPECT_EQ(completions, std::vector<bool>{false});
}

TEST_F(AtlasTest, GetSpriteBeforeAnyAtlasIsQuietlyNothing) {
    AtlasPacker* p = MakePacker();
    // The count is compared before and after, so errors logged earlier do not disturb the test.
    const int errors = log().Count(engine::LogType::Error);
    EXPECT_FALSE(p->GetSprite("a", 1.0f));
    EXPECT_FALSE(p->ContainsSprite("A", "a", 1.0f));
    EXPECT_EQ(log().Count(engine::LogType::Error), errors);
}

TEST_F(AtlasTest, RefusedSpritesAreSkippedWithWarnings) {
    AtlasPacker* p = MakePacker();
    EXPECT_FALSE(p->AddTextureToPack(nullptr, 4.0f));
    EXPECT_TRUE(log().Contains("AtlasPacker: AddTextureToPack: sprite is null. y:4"));
    // Too wide for an atlas, and a sliver that floors to no pixel at all.
    p->AddTextureToPack(OwnSprite(1, 2049, 1, "wide"), 3.0f);
    // A width of 0.5 floors to 0, while the sprite above is one pixel over the 2048 limit. Neither
    // makes the pack fail: the valid sprite is still placed and the completion is true.
    p->AddTextureToPack(NamedSprite(PatternTexture(2, 4, 4), {0, 0, 0.5f, 4}, "sliver"), 2.0f);
    p->AddTextureToPack(OwnSprite(3, 8, 8, "fine"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    EXPECT_TRUE(log().Contains("AtlasPacker: A texture size is bigger than the sprite sheet size! SpriteName:wide"));
    EXPECT_TRUE(log().Contains("SpriteName:sliver"));
    EXPECT_FALSE(p->GetSprite("wide", 1.0f));
    EXPECT_FALSE(p->GetSprite("sliver", 1.0f));
    EXPECT_TRUE(p->GetSprite("fine", 1.0f));
}

TEST_F(AtlasTest, ASpriteOfExactlyTheAtlasSizeFits) {
    AtlasPacker* p = MakePacker();
    // The padding stays at its default of 10, so this also shows that padding is not demanded
    // between a sprite and the atlas border.
    p->atlasSize = 128;
    p->AddTextureToPack(OwnSprite(1, 128, 128, "full"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    ASSERT_TRUE(p->GetSprite("full", 1.0f));
    // The far corner is checked because a copy one pixel short would still get the near one right.
    EXPECT_EQ(AtlasPixel(*p->GetSprite("full", 1.0f)->texture(), 127, 127), PatternAt(1, 127, 127));
}

TEST_F(AtlasTest, ASpriteCutFromASheetIsCopiedFromItsOwnRectangle) {
    AtlasPacker* p = MakePacker();
    auto sheet = PatternTexture(5, 64, 64);
    // Pixel (0, 0) of the cut is (32, 16) of the sheet. A copy that started at the sheet's origin
    // would bring a different pattern.
    p->AddTextureToPack(NamedSprite(sheet, {32, 16, 24, 20}, "cut"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    auto s = p->GetSprite("cut", 1.0f);
    ASSERT_TRUE(s);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(AtlasPixel(*s->texture(), int(s->rect().x) + x, int(s->rect().y) + y), PatternAt(5, 32 + x, 16 + y));
}

TEST_F(AtlasTest, SpritesOfAnEarlierAtlasAreReadFromItsReadableCopy) {
    AtlasPacker* p = MakePacker();
    // The name has the form that the packer gives its own atlases. Two sprites are cut from this
    // texture, and the log must count one original atlas for both.
    auto old = PatternTexture(6, 64, 64, engine::TextureFormat::RGBA32, "DynamicAtlas3");
    old->Apply(false, true);  // atlases are not readable once made
    p->AddTextureToPack(NamedSprite(old, {8, 8, 16, 16}, "x"), 1.0f);
    p->AddTextureToPack(NamedSprite(old, {30, 2, 10, 10}, "y"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    EXPECT_TRUE(log().Contains("AtlasPacker: Original atlas: 1  Sprite: 2"));
    auto s = p->GetSprite("y", 1.0f);
    ASSERT_TRUE(s);
    // The cut starts at (30, 2), so its pixel (3, 4) is pixel (33, 6) of the old atlas.
    EXPECT_EQ(AtlasPixel(*s->texture(), int(s->rect().x) + 3, int(s->rect().y) + 4), PatternAt(6, 33, 6));
}

// One row of the device table: the first four fields are what Init is given, the last three what
// it must choose.
struct ModeCase {
    engine::RuntimePlatform platform;
    bool copySupport;
    bool astc48;
    bool editor;
    Mode mode;
    int padding;
    engine::TextureFormat format;
};

TEST_F(AtlasTest, CopyModeFollowsTheDevice) {
    using P = engine::RuntimePlatform;
    using F = engine::TextureFormat;
    // Without copy support the result is blit with RGBA32 and padding 4, whatever the platform.
    // The editor flag in the last row overrides Android's ETC2 in the same way. WindowsEditor is
    // the mixed case: it uses blit but keeps padding 10.
    const ModeCase cases[] = {
        {P::LinuxPlayer, true, true, false, Mode::copyTexture, 10, F::RGBA32},
        {P::LinuxPlayer, false, true, false, Mode::blit, 4, F::RGBA32},
        {P::Android, true, true, false, Mode::copyTexture_ETC2, 10, F::ETC2_RGBA8},
        {P::Android, false, true, false, Mode::blit, 4, F::RGBA32},
        {P::WindowsPlayer, true, true, false, Mode::copyTexture_DXT, 10, F::DXT5},
        {P::WindowsEditor, true, true, false, Mode::blit, 10, F::RGBA32},
        {P::IPhonePlayer, true, true, false, Mode::copyTexture_ASTC4x4, 10, F::ASTC_4x4},
        {P::IPhonePlayer, true, false, false, Mode::copyTexture_ASTC4x4, 10, F::ASTC_RGBA_4x4},
        {P::Android, true, true, true, Mode::blit, 4, F::RGBA32},
    };
    for (const ModeCase& c : cases) {
        // The facts are global, so each row starts from the defaults. Otherwise a format marked as
        // unsupported in one row would stay so in the next.
        engine::Device::ResetFacts();
        engine::Application::platform = c.platform;
        engine::Device::Facts().copyTextureSupported = c.copySupport;
        if (!c.astc48) engine::Device::Facts().unsupportedTextureFormats.insert(48);
        auto* p = engine::SceneObject::Create("P")->AddComponent<AtlasPacker>();
        // Padding is passed as -1 so that Init makes the choice that the table checks.
        p->Init("LogicObject", nullptr, c.editor, false, -1, 0, 2, engine::SpriteMeshType::FullRect);
        EXPECT_EQ(p->copyMode(), c.mode) << int(c.platform) << " " << c.copySupport << " " << c.editor;
        EXPECT_EQ(p->padding, c.padding) << int(c.platform);
        EXPECT_EQ(p->AtlasFormat(), c.format) << int(c.platform);
    }
    EXPECT_TRUE(log().Contains("AtlasPacker: 编辑器模式强制设置 blit"));
    engine::Device::ResetFacts();
}

TEST_F(AtlasTest, BlitModeFillsTheAtlasOnTheCpu) {
    // Set before MakePacker, since Init decides the mode and a later change would come too late
    // for this packer.
    engine::Device::Facts().copyTextureSupported = false;
    AtlasPacker* p = MakePacker();
    ASSERT_EQ(p->copyMode(), Mode::blit);
    p->AddTextureToPack(OwnSprite(4, 30, 12, "b"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    auto s = p->GetSprite("b", 1.0f);
    EXPECT_EQ(AtlasPixel(*s->texture(), int(s->rect().x) + 29, int(s->rect().y) + 11), PatternAt(4, 29, 11));
    // Each temporary render texture taken during the pack must have been given back by its end.
    EXPECT_EQ(render::RenderTexture::liveTemporaryCount(), 0);
}

TEST_F(AtlasTest, BlockModesRefuseOtherFormatsAndCopyWholeBlocks) {
    // Compressed formats are copied in blocks of 4 x 4 pixels. The start drops from 6 to 4 and the
    // width grows from 10 to 16, so the copy spans 4 to 20 and contains the wanted 6 to 16.
    EXPECT_EQ(AtlasPacker::AlignRectToBlocks({6, 0, 10, 8}), (DynamicAtlas::IntRect{4, 0, 16, 8}));
    const std::pair<engine::RuntimePlatform, engine::TextureFormat> devices[] = {
        {engine::RuntimePlatform::Android, engine::TextureFormat::ETC2_RGBA8},
        {engine::RuntimePlatform::WindowsPlayer, engine::TextureFormat::DXT5},
        {engine::RuntimePlatform::IPhonePlayer, engine::TextureFormat::ASTC_4x4},
    };
    for (const auto& [platform, format] : devices) {
        engine::Application::platform = platform;
        // The zero tile must have the atlas format, or Init does not keep it; hence a new one for
        // each platform.
        auto zero = std::make_shared<engine::Texture2D>(256, 256, format, false);
        completions.clear();
        AtlasPacker* p = MakePacker(0, -1, false, zero);
        ASSERT_GE(int(p->copyMode()), 3);
        EXPECT_EQ(p->ZeroTexture(), zero);
        // The default texture is RGBA32, which cannot be block-copied into a compressed atlas. It
        // is refused when queued, so it never reaches the pack.
        EXPECT_FALSE(p->AddTextureToPack(OwnSprite(1, 8, 8, "plain"), 1.0f));
        auto sheet = PatternTexture(7, 32, 16, format);
        ASSERT_TRUE(p->AddTextureToPack(NamedSprite(sheet, {6, 0, 10, 8}, "block"), 1.0f));
        ASSERT_EQ(RunPack(p, "A", 1), true);
        auto s = p->GetSprite("block", 1.0f);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->texture()->format(), format);
        // The sprite's rectangle is shifted by its in-block offset, so it shows the same pixels.
        EXPECT_EQ(int(s->rect().x) % 4, 2);
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(AtlasPixel(*s->texture(), int(s->rect().x) + x, int(s->rect().y) + 3), PatternAt(7, 6 + x, 3))
                << engine::TextureFormatName(format);
    }
    EXPECT_TRUE(log().Contains("AtlasPacker: 纹理格式不符合要求。 SpriteName:plain TextureFormat:RGBA32"));
    EXPECT_FALSE(log().Contains("Graphics.CopyTexture"));
}

TEST_F(AtlasTest, ABlockCopyFlushWithTheAtlasEdgeIsClippedToTheAtlas) {
    engine::Application::platform = engine::RuntimePlatform::Android;
    AtlasPacker* p = MakePacker(0, 0);
    p->atlasSize = 64;
    // The first fills the left half; the second, cut at x = 2 of its sheet, is placed flush with
    // the right edge and its widened block rectangle reaches 4 pixels past it.
    p->AddTextureToPack(NamedSprite(PatternTexture(1, 32, 8, engine::TextureFormat::ETC2_RGBA8), {0, 0, 32, 8}, "left"), 2.0f);
    // The sheet is 40 pixels wide, so it has room beyond the cut's end at 32 and the atlas edge is
    // the limit under test.
    auto sheet = PatternTexture(2, 40, 8, engine::TextureFormat::ETC2_RGBA8);
    p->AddTextureToPack(NamedSprite(sheet, {2, 0, 30, 8}, "right"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    auto s = p->GetSprite("right", 1.0f);
    ASSERT_TRUE(s);
    EXPECT_FALSE(log().Contains("Graphics.CopyTexture"));
    // The last column of the sprite, sheet column 2 + 29 = 31, must survive the clipping.
    EXPECT_EQ(AtlasPixel(*s->texture(), int(s->rect().x) + 29, int(s->rect().y)), PatternAt(2, 31, 0));
}

TEST_F(AtlasTest, CompressedAtlasesAreClearedWithTheZeroTile) {
    engine::Application::platform = engine::RuntimePlatform::Android;
    AtlasPacker* p = MakePacker();
    p->AddTextureToPack(NamedSprite(PatternTexture(1, 8, 8, engine::TextureFormat::ETC2_RGBA8), {0, 0, 8, 8}, "e"), 1.0f);
    ASSERT_EQ(RunPack(p, "A", 1), true);
    // A missing zero tile is only logged; the pack above still completed with true.
    EXPECT_TRUE(log().Contains("AtlasPacker: ZeroTexture256 is null!"));
    // Without a format argument the texture is RGBA32, which does not match the ETC2 atlas. The
    // size is right, so the format alone makes Init leave the tile unset.
    auto wrong = std::make_shared<engine::Texture2D>(256, 256);
    AtlasPacker* q = MakePacker(0, -1, false, wrong);
    EXPECT_FALSE(q->ZeroTexture());
    EXPECT_TRUE(log().Contains("AtlasPacker: zeroTexture256 纹理格式不符合要求 TextureFormat:RGBA32"));
}

TEST_F(AtlasTest, CacheFolderNamesAreRestrictedToPlainNames) {
    lktest::TempDir dir;
    engine::Application::persistentDataPath = dir.str();
    AtlasPacker* p = MakePacker();
    // The folder is built from the data path, the cache name and then scene and version joined by
    // an underscore.
    EXPECT_EQ(p->GetSceneCacheDirectory("Town-2_b", 3), dir.str() + "/DynamicAtlas/LogicObject/Town-2_b_3/");
    // The scene name becomes part of a path, so separators, spaces, dot names and the empty name
    // are refused. An empty string is the answer, and callers must check for it before they use
    // the path.
    for (const char* bad : {"", "../up", "a/b", "a b", ".", "..", "x\\y"})
        EXPECT_EQ(p->GetSceneCacheDirectory(bad, 1), "") << bad;
    // The cache name passed to Init is held to the same rule.
    AtlasPacker* q = MakePacker(0, -1, false, nullptr, "../../etc");
    EXPECT_EQ(q->GetCacheDirectory(), "");
}

TEST_F(AtlasTest, DiskOutputWritesPngAndJsonAndClearsOnlyItsOwnFolders) {
    lktest::TempDir dir;
    engine::Application::persistentDataPath = dir.str();
    namespace fs = std::filesystem;
    const fs::path cache = dir.path() / "DynamicAtlas" / "LogicObject";
    // Old_1 stands for the output of an earlier pack, and Link is a symbolic link in the cache
    // folder that leads outside it.
    fs::create_directories(cache / "Old_1");
    dir.Write("outside/keep.txt", "keep");
    fs::create_directory_symlink(dir.path() / "outside", cache / "Link");

    AtlasPacker* p = MakePacker(0, -1, true);
    p->AddTextureToPack(OwnSprite(1, 10, 6, "a"), 1.0f);
    ASSERT_EQ(RunPack(p, "Town", 1), true);
    EXPECT_FALSE(fs::exists(cache / "Old_1"));
    EXPECT_FALSE(fs::exists(cache / "Link"));
    // Clearing must remove the link itself and not follow it, or files outside the cache would be
    // deleted.
    EXPECT_TRUE(fs::exists(dir.path() / "outside" / "keep.txt"));
    const fs::path png = cache / "Town_1" / "data0.png";
    ASSERT_TRUE(fs::exists(png));
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto decoded = engine::Texture2D::Decode(bytes);
    ASSERT_TRUE(decoded);
    // The written image is the whole atlas, not just the 10 x 6 area in use.
    EXPECT_EQ(decoded->width(), 2048);
    std::ifstream js(cache / "Town_1" / "data0.json");
    auto j = nlohmann::json::parse(js);
    EXPECT_EQ(j["AtlasID"], 0);
    EXPECT_EQ(j["assets"][0]["name"], "a");
    // The JSON records the sprite's own width, without the padding.
    EXPECT_EQ(j["assets"][0]["width"], 10);
}

TEST_F(AtlasTest, ARefusedSceneNameWritesNothing) {
    lktest::TempDir dir;
    engine::Application::persistentDataPath = dir.str();
    AtlasPacker* p = MakePacker(0, -1, true);
    p->AddTextureToPack(OwnSprite(1, 10, 6, "a"), 1.0f);
    // A refused name affects the disk output alone: the pack still succeeds and the sprite is
    // served from memory.
    ASSERT_EQ(RunPack(p, "../../evil", 1), true);
    EXPECT_TRUE(p->GetSprite("a", 1.0f));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "evil"));
    EXPECT_TRUE(log().Contains("is refused; nothing is written"));
}

TEST_F(AtlasTest, SpriteCreationRestsAfterEveryBatch) {
    AtlasPacker* p = MakePacker();
    // Returns how many frames pass between Process and its completion. Names are unique so that no
    // sprite is merged with another, while texture seeds may repeat because only the number of
    // sprites matters. The limit of 20 frames ends the loop if no completion comes, and the check
    // after it then fails.
    auto framesFor = [&](int sprites, const std::string& scene) {
        completions.clear();
        for (int i = 0; i < sprites; ++i) p->AddTextureToPack(OwnSprite(i % 50, 4, 4, "n" + std::to_string(i)), float(-i));
        p->Process(scene, 1);
        int frames = 0;
        while (completions.empty() && frames < 20) {
            StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(completions, std::vector<bool>{true});
        return frames;
    };
    const int small = framesFor(10, "A");
    // 501 is one more than a batch of 500, so creation has to pause once. Comparing with the small
    // pack cancels out the frames that both need.
    const int large = framesFor(501, "B");
    // The 500th sprite costs one more frame.
    EXPECT_EQ(large, small + 1);
    EXPECT_TRUE(log().Contains("AtlasPacker: 休息 500"));
    EXPECT_EQ((*p->AtlasSpriteMaps())[0].size(), 501u);
}

}  // namespace

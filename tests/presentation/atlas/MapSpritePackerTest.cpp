/*
 * Builds small scene trees by hand, runs MapSpritePacker over them and checks which sprite
 * references end up on an atlas texture. The fixture makes the map and its LogicGrid, Object and
 * Renderer fill them, and the Pack helper starts a run and steps frames until the packer is idle.
 * Some tests call the packer's own Pack instead, so that they can read its state or change the
 * scene before the next frame. The number of new sprites, held against a threshold of ten, decides
 * whether a scene's version goes up.
 */
#include "presentation/anim/QVAnimator.h"
#include "presentation/atlas/MapSpritePacker.h"
#include "presentation/particle/SpriteParticleSystem.h"
#include "tests/presentation/atlas/AtlasFixture.h"
#include "tests/support/ReportCapture.h"

namespace {

using DynamicAtlas::AtlasPacker;
using engine::SceneObject;
using lktest::NamedSprite;
using lktest::OwnSprite;

// With position 0, rfind can match only at the start, so this is a prefix test. A null sprite or a
// sprite without a texture gives false, so a false result alone does not prove that a sprite is
// present.
bool OnAtlas(const std::shared_ptr<engine::Sprite>& s) {
    return s && s->texture() && s->texture()->name.rfind("DynamicAtlas", 0) == 0;
}
// An asset that is not a sprite casts to null and so counts as not on an atlas.
bool OnAtlas(const engine::AssetPtr& a) { return OnAtlas(std::dynamic_pointer_cast<engine::Sprite>(a)); }

// A map root with "LogicGrid/<group>/<object>/Model/..." objects.
class MapPackTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The platform is a static shared by the whole process, so the old value is kept and put
        // back in TearDown; otherwise later tests would run with this one.
        savedPlatform_ = engine::Application::platform;
        engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
        map = SceneObject::Create("Map");
        grid = SceneObject::Create("LogicGrid", map);
    }
    void TearDown() override {
        engine::Application::platform = savedPlatform_;
        ReportTest::TearDown();
    }

    MapSpritePacker* MakePacker(int cacheType = 0, bool withAtlasPacker = true) {
        auto* obj = SceneObject::Create("MapSpritePacker");
        if (withAtlasPacker) obj->AddComponent<AtlasPacker>();
        // The atlas packer, if wanted, is already on the object, and confuseCT is set before the
        // frame below; Start reads the settings in that frame, so later changes would come too
        // late.
        auto* p = obj->AddComponent<MapSpritePacker>();
        p->confuseCT = cacheType;
        StepFrames(1);  // Start sets the atlas packer up
        return p;
    }

    // Objects stand in a sub-group of their group.
    SceneObject* Object(const std::string& group, const std::string& name, glm::vec3 pos) {
        // The second object of a group finds the existing Sub and joins it, so objects of one
        // group are siblings.
        SceneObject* g = grid->FindChild(group + "/Sub");
        if (!g) g = SceneObject::Create("Sub", SceneObject::Create(group, grid));
        auto* o = SceneObject::Create(name, g);
        o->transform().SetPosition(pos);
        return o;
    }

    // Walks the path below parent, reusing children that exist and creating the others, then puts
    // the renderer on the last one. "Model/Sprites/Body" is cut at 5 and 13, giving Model, Sprites
    // and Body; the last part has no slash after it and ends the loop. Two paths that begin alike
    // therefore share their upper objects.
    render::SpriteRenderer* Renderer(SceneObject* parent, const std::string& path, std::shared_ptr<engine::Sprite> s,
                                     int order = 0) {
        SceneObject* at = parent;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t cut = path.find('/', start);
            const std::string part = path.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
            SceneObject* next = at->FindChild(part);
            at = next ? next : SceneObject::Create(part, at);
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
        auto* r = at->AddComponent<render::SpriteRenderer>();
        r->sprite = std::move(s);
        r->sortingOrder = order;
        return r;
    }

    // Gives up after 50 frames, so a pack that never ends fails the test instead of hanging it.
    // True means only that the packer is idle: a pack that ends or is refused inside the call also
    // returns true, so callers check the sprites or reports as well.
    bool Pack(MapSpritePacker* p, const std::string& scene) {
        p->Pack(map, scene);
        for (int i = 0; i < 50 && p->IsMapSpritePackerRunning(); ++i) StepFrames(1);
        return !p->IsMapSpritePackerRunning();
    }

    // Looks for the text anywhere in a line, among everything reported so far in the test.
    bool Reported(const std::string& text) {
        for (const auto& r : reports())
            if (r.line.find(text) != std::string::npos) return true;
        return false;
    }

    SceneObject* map = nullptr;
    SceneObject* grid = nullptr;

private:
    engine::RuntimePlatform savedPlatform_{};
};

// Makes a new controller on each call, with Walk_left as state 0 and Walk_right as state 1. Each
// state has one sprite in a curve binding and another in a clip keyframe, both for the same path,
// so a test can tell the two kinds of reference apart.
std::shared_ptr<GameEx::QVAnimatorController> TwoDirections() {
    auto c = std::make_shared<GameEx::QVAnimatorController>();
    for (const char* dir : {"_left", "_right"}) {
        GameEx::QVAnimationState st;
        st.name = std::string("Walk") + dir;
        GameEx::QVSpriteCurveBinding b;
        b.path = "Model/Sprites/Body";
        b.propertyName = "m_Sprite";
        // dir[1] is the letter after the underscore, so 'l' picks the left state's sprite and
        // anything else the right one's.
        b.value = OwnSprite(dir[1] == 'l' ? 40 : 41, 12, 12, std::string("bind") + dir);
        st.qvSpriteCurveBindingList.push_back(b);
        GameEx::QVAnimationClip clip;
        clip.path = "Model/Sprites/Body";
        clip.qvKeyframeList->push_back({OwnSprite(dir[1] == 'l' ? 42 : 43, 12, 12, std::string("key") + dir), 0});
        st.qvAnimationClipList.push_back(clip);
        c->StateList.push_back(st);
    }
    return c;
}

// The count of seven is made up of body, the left state's binding and keyframe sprites, shadow,
// flag, drop0 and drop1. The frame player adds nothing to it: its frames are swapped only if the
// same sprite was offered from elsewhere, which is why frames[0] changes and "never-offered" does
// not.
TEST_F(MapPackTest, EveryKindOfReferenceIsSwappedForItsAtlasCopy) {
    MapSpritePacker* packer = MakePacker();
    // A building with a frame player and an animator facing left.
    SceneObject* mill = Object("BuildGroup", "Mill", {1, 2, 0});
    auto* body = Renderer(mill, "Model/Sprites/Body", OwnSprite(1, 20, 20, "body"));
    auto* frames = body->sceneObject()->AddComponent<GameEx::QVAnimation>();
    auto* animator = mill->AddComponent<GameEx::QVAnimator>(TwoDirections());
    animator->SetCurState("Walk_left");
    // The frame player shows what the animator's state gave it.
    const auto& left = animator->GetRuntimeController()->StateList[0];
    frames->frames = {std::dynamic_pointer_cast<engine::Sprite>(left.qvSpriteCurveBindingList[0].value),
                      OwnSprite(3, 20, 20, "never-offered")};
    frames->keyframes->push_back({(*left.qvAnimationClipList[0].qvKeyframeList)[0].value, 0});
    // A shadow and something under "Other".
    auto* shadow = Renderer(mill, "Model/Shadow/Blob", OwnSprite(5, 10, 4, "shadow"));
    auto* other = Renderer(mill, "Model/Other/Flag", OwnSprite(6, 6, 6, "flag"));
    // A decoration with a particle effect.
    SceneObject* fountain = Object("DecorateGroup", "Fountain", {3, 1, 0});
    auto* fxObj = SceneObject::Create("Effect", SceneObject::Create("Model", fountain));
    auto* fx = fxObj->AddComponent<SpriteParticleSystem>();
    fx->textureSheetAnimation.spriteList = {OwnSprite(7, 8, 8, "drop0"), OwnSprite(8, 8, 8, "drop1")};
    // A group not in the list and an object whose sprite is refused stay as they are.
    SceneObject* stray = SceneObject::Create("Stray", SceneObject::Create("Sub", SceneObject::Create("OtherGroup", grid)));
    auto* strayR = Renderer(stray, "Model/Sprites/S", OwnSprite(9, 8, 8, "stray"));
    SceneObject* tower = Object("BuildGroup", "Tower", {0, 0, 0});
    // One pixel wider than the 2048 atlas texture. The refusal must leave the renderer with the
    // very same sprite object and must not stop the other objects from being packed.
    auto huge = OwnSprite(10, 2049, 2, "huge");
    auto* hugeR = Renderer(tower, "Model/Sprites/Top", huge);
    // An object without a Model child has to be passed over without ending the pack.
    SceneObject::Create("NoModel", grid->FindChild("BuildGroup/Sub"));

    ASSERT_TRUE(Pack(packer, "Farm"));
    EXPECT_TRUE(OnAtlas(body->sprite));
    EXPECT_EQ(body->sprite->name, "body");
    EXPECT_TRUE(OnAtlas(frames->frames[0]));
    EXPECT_FALSE(OnAtlas(frames->frames[1]));
    EXPECT_TRUE(OnAtlas((*frames->keyframes)[0].value));
    // Only the sprite in the keyframe is replaced; its index stays.
    EXPECT_EQ((*frames->keyframes)[0].keywordIndex, 0);
    EXPECT_TRUE(OnAtlas(shadow->sprite));
    EXPECT_TRUE(OnAtlas(other->sprite));
    EXPECT_TRUE(OnAtlas(fx->textureSheetAnimation.spriteList[0]));
    EXPECT_TRUE(OnAtlas(fx->textureSheetAnimation.spriteList[1]));
    const auto& states = animator->GetRuntimeController()->StateList;
    EXPECT_TRUE(OnAtlas(states[0].qvSpriteCurveBindingList[0].value));
    EXPECT_TRUE(OnAtlas((*states[0].qvAnimationClipList[0].qvKeyframeList)[0].value));
    // The other direction is not offered, so it keeps its sprites.
    EXPECT_FALSE(OnAtlas(states[1].qvSpriteCurveBindingList[0].value));
    EXPECT_FALSE(OnAtlas(strayR->sprite));
    EXPECT_EQ(hugeR->sprite, huge);
    // Seven new sprites stay below the threshold of ten: the scene keeps version 0.
    EXPECT_EQ(packer->LastNewSpriteCount(), 7);
    EXPECT_EQ(packer->SceneVersion("Farm"), 0);
    // The collected objects are dropped once the pack is over, which is why the collecting test
    // reads the list before it steps a frame.
    EXPECT_TRUE(packer->ObjectList().empty());
}

// Objects come with the larger y first, 5 before 1, although Low was created first. Within an
// object the lower sortingOrder comes first, so B with 1 precedes A with 2.
TEST_F(MapPackTest, ObjectsAreCollectedByDepthKeyAndRenderersInDrawingOrder) {
    MapSpritePacker* packer = MakePacker();
    SceneObject* low = Object("ObjectGroup", "Low", {0, 1, 0});
    SceneObject* high = Object("MonsterGroup", "High", {0, 5, 0});
    Renderer(low, "Model/Sprites/A", OwnSprite(1, 4, 4, "a"), 2);
    Renderer(low, "Model/Sprites/B", OwnSprite(2, 4, 4, "b"), 1);
    Renderer(high, "Model/Sprites/C", OwnSprite(3, 4, 4, "c"));
    // Called directly, not through the helper: the list is filled inside this call and must be
    // read while the pack is still running.
    packer->Pack(map, "Farm");
    const auto& objs = packer->ObjectList();

    ASSERT_EQ(objs.size(), 2u);
    EXPECT_EQ(objs[0].trans.get(), high);
    EXPECT_FLOAT_EQ(objs[0].y, 5.0f);
    ASSERT_EQ(objs[1].subRendererList.size(), 2u);
    EXPECT_EQ(objs[1].subRendererList[0].transName, "/B");
    EXPECT_EQ(objs[1].subRendererList[1].transName, "/A");
    EXPECT_TRUE(packer->IsMapSpritePackerRunning());
    // A second pack while one runs is refused.
    packer->Pack(map, "Farm");
    EXPECT_TRUE(Reported("MapSpritePacker: SpritePacker is Running"));
    // The refused call must not disturb the first pack, which still has to finish.
    for (int i = 0; i < 10 && packer->IsMapSpritePackerRunning(); ++i) StepFrames(1);
    EXPECT_FALSE(packer->IsMapSpritePackerRunning());
}

// Twelve new sprites reach the threshold and give version 1. In the next pack only the nine added
// ones count as new, since the first twelve already show atlas copies, and the version stays.
// Those nine stay unpacked, so one more sprite makes ten and the version becomes 2.
TEST_F(MapPackTest, TheMemoryCacheIsReusedUntilTenNewSpritesTurnUp) {
    MapSpritePacker* packer = MakePacker(2);
    SceneObject* town = Object("BuildGroup", "Town", {0, 0, 0});
    for (int i = 0; i < 12; ++i) Renderer(town, "Model/Sprites/S" + std::to_string(i), OwnSprite(i, 6, 6, "s" + std::to_string(i)));
    ASSERT_TRUE(Pack(packer, "Farm"));
    EXPECT_EQ(packer->SceneVersion("Farm"), 1);

    // Nine new sprites: the cached atlases answer and the nine keep what they showed.
    std::vector<render::SpriteRenderer*> fresh;
    for (int i = 0; i < 9; ++i)
        fresh.push_back(Renderer(town, "Model/Sprites/N" + std::to_string(i), OwnSprite(20 + i, 6, 6, "n" + std::to_string(i))));
    ASSERT_TRUE(Pack(packer, "Farm"));
    EXPECT_EQ(packer->LastNewSpriteCount(), 9);
    EXPECT_EQ(packer->SceneVersion("Farm"), 1);
    for (auto* r : fresh) EXPECT_FALSE(OnAtlas(r->sprite));

    // The tenth makes the scene packed again.
    fresh.push_back(Renderer(town, "Model/Sprites/N9", OwnSprite(29, 6, 6, "n9")));
    ASSERT_TRUE(Pack(packer, "Farm"));
    EXPECT_EQ(packer->SceneVersion("Farm"), 2);
    for (auto* r : fresh) EXPECT_TRUE(OnAtlas(r->sprite));
}

// Each pack offers only the current state's sprites, so after turning right the left state is not
// offered again. It still refers to the first pack's sprites, so a new pack must not destroy them.
TEST_F(MapPackTest, ARepackWithAnotherDirectionLeavesEarlierAtlasSpritesAlive) {
    MapSpritePacker* packer = MakePacker(0);
    SceneObject* walker = Object("LiveStockGroup", "Cow", {0, 0, 0});
    Renderer(walker, "Model/Sprites/Body", OwnSprite(1, 12, 12, "cow"));
    auto* animator = walker->AddComponent<GameEx::QVAnimator>(TwoDirections());
    animator->SetCurState("Walk_left");
    ASSERT_TRUE(Pack(packer, "Farm"));
    auto& states = animator->GetRuntimeController()->StateList;
    // This pointer keeps the object's memory valid even if the sprite gets destroyed, so
    // IsDestroyed can be asked below.
    auto left = std::dynamic_pointer_cast<engine::Sprite>(states[0].qvSpriteCurveBindingList[0].value);
    ASSERT_TRUE(OnAtlas(left));

    animator->SetCurState("Walk_right");
    ASSERT_TRUE(Pack(packer, "Farm"));
    EXPECT_TRUE(OnAtlas(states[1].qvSpriteCurveBindingList[0].value));
    // The left state still shows the first pack's sprite, and it is whole.
    auto stillLeft = std::dynamic_pointer_cast<engine::Sprite>(states[0].qvSpriteCurveBindingList[0].value);
    ASSERT_EQ(stillLeft, left);
    EXPECT_FALSE(stillLeft->IsDestroyed());
    ASSERT_TRUE(stillLeft->texture());
    EXPECT_EQ(stillLeft->texture()->width(), 2048);
}

// Both reports come from the frame stepped in MakePacker, before any pack. The second one says
// that ZeroTexture failed to load and the dynamic atlas will look wrong.
TEST_F(MapPackTest, WithoutAnAtlasPackerPacksAreRefusedWithoutBlockingLaterOnes) {
    MapSpritePacker* packer = MakePacker(0, false);
    EXPECT_TRUE(Reported("AtlasPacker is null."));
    EXPECT_TRUE(Reported("ZeroTexture加载失败，动态图集将会显示异常。"));
    packer->Pack(map, "Farm");
    EXPECT_FALSE(packer->IsMapSpritePackerRunning());
    // Had the first refusal left the packer marked as running, this call would report that it is
    // running.
    packer->Pack(map, "Farm");
    EXPECT_FALSE(Reported("MapSpritePacker: SpritePacker is Running"));
}

// Built without MakePacker because the test needs the AtlasPacker itself, to see that it was not
// initialised with the refused settings.
TEST_F(MapPackTest, InvalidAtlasSettingsAreRefusedBeforeInit) {
    auto* obj = SceneObject::Create("MapSpritePacker");
    auto* atlas = obj->AddComponent<AtlasPacker>();
    auto* packer = obj->AddComponent<MapSpritePacker>();
    packer->confuseCT = 7;
    StepFrames(1);
    EXPECT_TRUE(Reported("MapSpritePacker: invalid atlas settings"));
    EXPECT_EQ(atlas->cacheName(), "");
    packer->Pack(map, "Farm");
    EXPECT_FALSE(packer->IsMapSpritePackerRunning());
}

// With this cache type the pack ends inside the call, with no frame stepped, and the renderer
// keeps the same sprite object.
TEST_F(MapPackTest, AStorageCacheCompletesWithFailureAndLeavesSpritesAsTheyWere) {
    MapSpritePacker* packer = MakePacker(1);
    SceneObject* o = Object("BuildGroup", "B", {0, 0, 0});
    auto* r = Renderer(o, "Model/Sprites/S", OwnSprite(1, 6, 6, "s"));
    auto before = r->sprite;
    packer->Pack(map, "Farm");
    EXPECT_FALSE(packer->IsMapSpritePackerRunning());
    EXPECT_EQ(r->sprite, before);
    ASSERT_TRUE(Pack(packer, "Farm"));  // and the next one is not refused
    EXPECT_FALSE(Reported("MapSpritePacker: SpritePacker is Running"));
}

// The object goes away after the packer has collected it but before the next frame, so the pack
// meets a dead entry in its list. It must skip that one and still swap the sprite of the object
// that is left.
TEST_F(MapPackTest, ObjectsDestroyedDuringThePackAreSkipped) {
    MapSpritePacker* packer = MakePacker(0);
    SceneObject* o = Object("BuildGroup", "B", {0, 0, 0});
    Renderer(o, "Model/Sprites/S", OwnSprite(1, 6, 6, "s"));
    SceneObject* keep = Object("BuildGroup", "K", {0, 0, 0});
    auto* kr = Renderer(keep, "Model/Sprites/S", OwnSprite(2, 6, 6, "k"));
    packer->Pack(map, "Farm");
    SceneObject::Destroy(o);
    for (int i = 0; i < 20 && packer->IsMapSpritePackerRunning(); ++i) StepFrames(1);
    EXPECT_FALSE(packer->IsMapSpritePackerRunning());
    EXPECT_TRUE(OnAtlas(kr->sprite));
}

TEST_F(MapPackTest, TheDiskSwitchIsOffInTheGame) {
    MapSpritePacker* packer = MakePacker(0);
    packer->isWriteAtlasToDisk = true;
    // Start has already run the set-up once; this second call has to clear the switch on the
    // packer and on its atlas packer.
    packer->InitAtlasPacker();
    EXPECT_FALSE(packer->isWriteAtlasToDisk);
    EXPECT_FALSE(packer->atlasPacker()->isWriteAtlasToDisk);
}

}  // namespace

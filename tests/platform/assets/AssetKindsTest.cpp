// Assets read from packed bundles: each kind by its extension and meta, and their lifetime.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/ShaderVariantCollection.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"

namespace {

using namespace engine;

const std::string kRoot = "Assets/AssetsPackage/";

// A 2x2 PNG, top row red and green, bottom row blue and white.
std::string TinyPng() {
    const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, 2, 2, 4, px, 8);
    return out;
}

// Records what it had been given when it woke.
class LkTestSpinner : public Component {
public:
    float speed = 1.0f;
    std::string label = "none";
    glm::vec3 axis{0.0f};
    Ref<SceneObject> target;
    float speedAtAwake = -1.0f;
    bool targetAtAwake = false;
    void Awake() override {
        speedAtAwake = speed;
        targetAtAwake = static_cast<bool>(target);
    }
};

const char* const kTemplate = R"({
  "name": "Panel", "layer": 5,
  "transform": {"position": [1, 2, 0], "scale": [2, 2, 1]},
  "components": [
    {"type": "LkTestSpinner", "fields": {"speed": 4.5, "label": "root", "axis": [0, 0, 1], "target": "Body/Icon"}},
    {"type": "NoSuchWidget", "fields": {}}
  ],
  "children": [
    {"name": "Body", "tag": "GuiCamera", "children": [
      {"name": "Icon", "components": [{"type": "LkTestSpinner", "enabled": false, "fields": {"speed": 2}}]}
    ]},
    {"name": "Hidden", "active": false}
  ]
})";

std::string TinyJpg() {
    const unsigned char px[] = {200, 10, 10, 200, 10, 10, 200, 10, 10, 200, 10, 10};
    std::string out;
    stbi_write_jpg_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, 2, 2, 3, px, 90);
    return out;
}

class AssetKindsTest : public lktest::EngineTest {
protected:
    static void SetUpTestSuite() {
        ComponentRegistry::Register<LkTestSpinner>("LkTestSpinner", [](LkTestSpinner& s, const TemplateFields& f) {
            f.Read("speed", s.speed);
            f.Read("label", s.label);
            f.Read("axis", s.axis);
            s.target = f.Object("target");
        });
    }
    static void TearDownTestSuite() { ComponentRegistry::Unregister("LkTestSpinner"); }

    void SetUp() override {
        EngineTest::SetUp();
        content_.Declare(R"({"bundles": {"Kinds": []}})")
            .Add("Kinds/plain.txt", "\xEF\xBB\xBFplain text")
            .Add("Kinds/data.bytes", std::string("\x00\x01\xFF", 3))
            .Add("Kinds/table.json", R"({"a": 1})")
            .Add("Kinds/icon.png", TinyPng())
            .Add("Kinds/icon.png.meta.json",
                 R"({"sprite": {"rect": [0, 1, 2, 1], "pivot": [0.5, 0], "pixelsPerUnit": 32, "border": [1, 0, 0, 0]}})")
            .Add("Kinds/photo.png", TinyPng())
            .Add("Kinds/photo.jpg", TinyJpg())
            .Add("Kinds/music.ogg", "OggS-fake-ogg-bytes")
            .Add("Kinds/music.ogg.meta.json", R"({"audio": {"loadType": "Streaming", "preloadAudioData": false}})")
            .Add("Kinds/click.wav", "RIFF-fake-wav-bytes")
            .Add("Kinds/Warm.shadervariants",
                 R"([{"shader": "Sprites/Default", "keywords": ["LIGHT_ON"]}, {"shader": "Unlit/outline", "pass": "Normal"}])")
            .Add("Kinds/Panel.prefab", kTemplate)
            .Add("Kinds/Broken.prefab", "{ not json")
            .Add("Kinds/notimage.png", "not an image");
        content_.Pack();
        bundle_ = AssetBundle::LoadFromFile(content_.BundleFile("kinds.ab").string(), content_.OffsetOf("kinds.ab"));
        ASSERT_TRUE(bundle_);
    }

    template <typename T>
    std::shared_ptr<T> Load(const std::string& path, AssetType type = AssetType::Any) {
        return AssetAs<T>(bundle_->LoadAsset(kRoot + path, type));
    }

    lktest::PackedContent content_;
    std::shared_ptr<AssetBundle> bundle_;
};

TEST_F(AssetKindsTest, TextAssetsKeepTheirBytesAndReadAsUtf8) {
    auto plain = Load<TextAsset>("Kinds/plain.txt");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text(), "plain text");
    EXPECT_EQ(plain->bytes(), "\xEF\xBB\xBFplain text");
    EXPECT_EQ(plain->name, "plain");
    EXPECT_EQ(plain->assetPath, kRoot + "Kinds/plain.txt");
    auto data = Load<TextAsset>("Kinds/data.bytes", AssetType::Text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bytes(), std::string("\x00\x01\xFF", 3));
    EXPECT_TRUE(Load<TextAsset>("Kinds/table.json"));
    EXPECT_FALSE(bundle_->LoadAsset(kRoot + "Kinds/plain.txt", AssetType::Texture));
}

TEST_F(AssetKindsTest, TextureDecodesPngWithTheBottomRowFirst) {
    auto tex = Load<Texture2D>("Kinds/photo.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->pixels().size(), 16u);
    EXPECT_EQ(tex->GetPixel32(0, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(tex->GetPixel32(1, 0), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(tex->GetPixel32(0, 1), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(tex->GetPixel32(1, 1), glm::u8vec4(0, 255, 0, 255));
    auto jpg = Load<Texture2D>("Kinds/photo.jpg");
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width(), 2);
    EXPECT_EQ(jpg->GetPixel32(0, 0).a, 255);
    EXPECT_GT(jpg->GetPixel32(0, 0).r, 150);
}

TEST_F(AssetKindsTest, SpriteTakesRectanglePivotAndPixelsPerUnitFromItsMeta) {
    auto sprite = Load<Sprite>("Kinds/icon.png", AssetType::Sprite);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect().x, 0.0f);
    EXPECT_EQ(sprite->rect().y, 1.0f);
    EXPECT_EQ(sprite->rect().width, 2.0f);
    EXPECT_EQ(sprite->rect().height, 1.0f);
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(sprite->pixelsPerUnit(), 32.0f);
    EXPECT_EQ(sprite->border(), glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(sprite->size(), glm::vec2(2.0f / 32.0f, 1.0f / 32.0f));
    // Asked for without a kind, a sprite image is its sprite; as a texture it is the very
    // texture the sprite draws from.
    EXPECT_EQ(bundle_->LoadAsset(kRoot + "Kinds/icon.png"), sprite);
    EXPECT_EQ(Load<Texture2D>("Kinds/icon.png", AssetType::Texture), sprite->texture());
    // Without sprite meta an image is no sprite; the meta file itself is no asset.
    EXPECT_FALSE(bundle_->LoadAsset(kRoot + "Kinds/photo.png", AssetType::Sprite));
    auto names = bundle_->GetAllAssetNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), kRoot + "Kinds/icon.png.meta.json"), 0);
    EXPECT_FALSE(bundle_->Contains(kRoot + "Kinds/icon.png.meta.json"));
}

TEST_F(AssetKindsTest, AudioClipsTakeTheirLoadTypeFromMeta) {
    auto music = Load<AudioClip>("Kinds/music.ogg");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->format(), "ogg");
    EXPECT_EQ(music->loadType(), AudioClipLoadType::Streaming);
    EXPECT_FALSE(music->preloadAudioData());
    EXPECT_EQ(music->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_TRUE(music->LoadAudioData());
    EXPECT_EQ(music->loadState(), AudioDataLoadState::Loaded);
    auto click = Load<AudioClip>("Kinds/click.wav");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->loadType(), AudioClipLoadType::DecompressOnLoad);
    EXPECT_EQ(click->loadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(click->bytes(), "RIFF-fake-wav-bytes");
}

TEST_F(AssetKindsTest, ShaderVariantWarmUpRecordsEveryVariant) {
    auto svc = Load<ShaderVariantCollection>("Kinds/Warm.shadervariants");
    ASSERT_TRUE(svc);
    EXPECT_EQ(svc->variantCount(), 2);
    EXPECT_EQ(svc->shaderCount(), 2);
    EXPECT_FALSE(svc->isWarmedUp());
    svc->WarmUp();
    EXPECT_TRUE(svc->isWarmedUp());
    EXPECT_EQ(svc->warmedVariants(), (std::vector<std::string>{"Sprites/Default|Normal|LIGHT_ON", "Unlit/outline|Normal|"}));
}

TEST_F(AssetKindsTest, TemplateInstantiatesRegisteredComponentsWithTheirFieldsBeforeTheyWake) {
    auto tmpl = Load<ObjectTemplate>("Kinds/Panel.prefab");
    ASSERT_TRUE(tmpl);
    SceneObject* parent = SceneObject::Create("UIRoot");
    SceneObject* panel = tmpl->Instantiate(parent);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), parent);
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->layer(), 5);
    EXPECT_EQ(panel->transform().localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(2, 2, 1));
    EXPECT_TRUE(panel->activeInHierarchy());

    auto* spinner = panel->GetComponent<LkTestSpinner>();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->speed, 4.5f);
    EXPECT_EQ(spinner->label, "root");
    EXPECT_EQ(spinner->axis, glm::vec3(0, 0, 1));
    EXPECT_EQ(spinner->speedAtAwake, 4.5f);
    EXPECT_TRUE(spinner->targetAtAwake);
    SceneObject* icon = panel->FindChild("Body/Icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(spinner->target.get(), icon);
    EXPECT_EQ(panel->FindChild("Body")->tag(), "GuiCamera");

    auto* iconSpinner = icon->GetComponent<LkTestSpinner>();
    ASSERT_TRUE(iconSpinner);
    EXPECT_EQ(iconSpinner->speed, 2.0f);
    EXPECT_EQ(iconSpinner->label, "none");
    EXPECT_FALSE(iconSpinner->enabled());
    EXPECT_FALSE(panel->FindChild("Hidden")->activeSelf());
    EXPECT_TRUE(log().Contains("unknown component type \"NoSuchWidget\""));

    // A second copy is independent of the first.
    SceneObject* second = tmpl->Instantiate();
    ASSERT_TRUE(second);
    EXPECT_NE(second, panel);
    EXPECT_EQ(second->GetComponent<LkTestSpinner>()->target.get(), second->FindChild("Body/Icon"));
}

TEST_F(AssetKindsTest, LoadingTheSameAssetTwiceGivesTheSameObject) {
    EXPECT_EQ(bundle_->LoadAsset(kRoot + "Kinds/plain.txt"), bundle_->LoadAsset(kRoot + "Kinds/plain.txt", AssetType::Text));
}

TEST_F(AssetKindsTest, LoadedAssetsOutliveTheBundleTheyCameFrom) {
    auto text = Load<TextAsset>("Kinds/plain.txt");
    auto tmpl = Load<ObjectTemplate>("Kinds/Panel.prefab");
    auto sprite = Load<Sprite>("Kinds/icon.png", AssetType::Sprite);
    bundle_->Unload(false);
    EXPECT_TRUE(bundle_->isUnloaded());
    EXPECT_FALSE(bundle_->LoadAsset(kRoot + "Kinds/plain.txt"));
    bundle_.reset();
    EXPECT_EQ(text->text(), "plain text");
    EXPECT_EQ(sprite->texture()->width(), 2);
    ASSERT_TRUE(tmpl->Instantiate());
    EXPECT_TRUE(SceneObject::Find("Panel"));
}

TEST_F(AssetKindsTest, UnloadingWithObjectsDestroysWhatWasLoaded) {
    auto text = bundle_->LoadAsset(kRoot + "Kinds/plain.txt");
    auto tmpl = Load<ObjectTemplate>("Kinds/Panel.prefab");
    auto sprite = bundle_->LoadAsset(kRoot + "Kinds/icon.png", AssetType::Sprite);
    bundle_->Unload(true);
    EXPECT_TRUE(text->IsDestroyed());
    EXPECT_TRUE(sprite->IsDestroyed());
    EXPECT_FALSE(AssetAs<TextAsset>(text));
    EXPECT_FALSE(tmpl->Instantiate());
    EXPECT_TRUE(log().Contains("was destroyed with its bundle"));
}

TEST_F(AssetKindsTest, DamagedOrUnknownAssetsAreLoggedAndGiveNothing) {
    EXPECT_FALSE(bundle_->LoadAsset(kRoot + "Kinds/Broken.prefab"));
    EXPECT_TRUE(log().Contains("Kinds/Broken.prefab cannot be loaded as ObjectTemplate"));
    EXPECT_FALSE(bundle_->LoadAsset(kRoot + "Kinds/notimage.png"));
    EXPECT_TRUE(log().Contains("image does not decode"));
    EXPECT_FALSE(bundle_->LoadAsset(kRoot + "Kinds/absent.txt"));
}

}  // namespace

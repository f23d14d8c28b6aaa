// Texture formats and readability, region copies, blits, material passes, pixel reads, image
// effects and encoding, as the atlas packer and the screen tools use them.
#include "platform/assets/Texture2D.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageEffect.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Texture2D;
using engine::TextureFormat;
using render::Graphics;
using render::RenderTexture;

class GraphicsTest : public lktest::EngineTest {};

// Gives a texture whose pixels name their own position: (5, 2) holds {5, 2, 7, 200}. After a copy
// or a scaled blit, red and green therefore tell which source pixel arrived. Coordinates are cut
// to a byte, so sizes above 256 would repeat.
std::shared_ptr<Texture2D> Numbered(int w, int h, TextureFormat f = TextureFormat::RGBA32) {
    auto t = std::make_shared<Texture2D>(w, h, f, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel32(x, y, {uint8_t(x), uint8_t(y), 7, 200});
    return t;
}

TEST_F(GraphicsTest, TexturesKeepTheirFormatAndGiveUpReadingWhenAsked) {
    Texture2D rgb(4, 4, TextureFormat::RGB24, true);
    // The full chain for 4 x 4 is 4, 2, 1, which makes three levels.
    EXPECT_EQ(rgb.mipmapCount(), 3);
    EXPECT_EQ(rgb.GetPixels32(0, 0, 1, 1)[0].a, 255);
    // The block is two wide and one high, so the second colour lands on (2, 1). Its alpha of 8 is
    // lost, because RGB24 stores none and reads back as 255.
    rgb.SetPixels32(1, 1, 2, 1, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    EXPECT_EQ(rgb.GetPixel32(2, 1), glm::u8vec4(5, 6, 7, 255));
    rgb.Fill({9, 9, 9, 0});
    EXPECT_EQ(rgb.GetPixel32(3, 3), glm::u8vec4(9, 9, 9, 255));
    // A 2 x 2 block from (3, 3) would need column 4 and row 4 of a texture that ends at 3; it
    // throws and is not clipped.
    EXPECT_THROW(rgb.GetPixels32(3, 3, 2, 2), std::runtime_error);
    // The second argument gives up CPU access. From here on both reading and another Apply throw,
    // so pixel edits have to come before it.
    rgb.Apply(false, true);
    EXPECT_FALSE(rgb.isReadable());
    EXPECT_THROW(rgb.GetPixels32(0, 0, 1, 1), std::runtime_error);
    EXPECT_THROW(rgb.Apply(), std::runtime_error);
    Texture2D etc(8, 8, TextureFormat::ETC2_RGBA8, false);
    EXPECT_THROW(etc.Fill({0, 0, 0, 0}), std::runtime_error);
    EXPECT_TRUE(engine::IsBlockCompressed(TextureFormat::ASTC_RGBA_4x4));
    EXPECT_STREQ(engine::TextureFormatName(TextureFormat::DXT5), "DXT5");
}

TEST_F(GraphicsTest, RegionCopiesKeepTheBlockRulesOfCompressedFormats) {
    auto src = Numbered(16, 16, TextureFormat::ETC2_RGBA8);
    Texture2D dst(16, 16, TextureFormat::ETC2_RGBA8, false);
    dst.Apply(false, true);  // GPU copies need no CPU access
    // The region moves from (4, 8) to (0, 4). Texel 3 of row 5 in the target thus comes from x = 4
    // + 3 = 7 and y = 8 + 1 = 9; a device row holds four bytes per texel, hence the index 4 * 3.
    EXPECT_TRUE(Graphics::CopyTexture(*src, 4, 8, 8, 4, dst, 0, 4));
    EXPECT_EQ(glm::u8vec4(dst.DeviceRow(5)[4 * 3], dst.DeviceRow(5)[4 * 3 + 1], 7, 200), glm::u8vec4(7, 9, 7, 200));
    // Blocks are 4 x 4 here: x = 2 falls inside one, and in the next call 8 + 12 = 20 runs past
    // the width of 16.
    EXPECT_FALSE(Graphics::CopyTexture(*src, 2, 0, 4, 4, dst, 0, 0));   // not on a block edge
    EXPECT_FALSE(Graphics::CopyTexture(*src, 8, 0, 12, 4, dst, 0, 0));  // leaves the source
    Texture2D plain(16, 16);
    EXPECT_FALSE(Graphics::CopyTexture(*src, 0, 0, 4, 4, plain, 0, 0));  // formats of another kind
    EXPECT_TRUE(Graphics::CopyTexture(*Numbered(16, 16), 3, 1, 5, 2, plain, 9, 9));  // uncompressed: any pixel
    engine::Device::Facts().copyTextureSupported = false;
    EXPECT_FALSE(Graphics::CopyTexture(*src, 0, 0, 4, 4, dst, 0, 0));
    // One error line for each refused copy: block edge, source bounds, format kind and the device
    // without copy support.
    EXPECT_EQ(log().Count(engine::LogType::Error), 4);
}

TEST_F(GraphicsTest, BlitsScaleAndReadsComeFromTheActiveTarget) {
    auto src = Numbered(8, 4);
    auto rt = std::make_shared<RenderTexture>(16, 8);
    // Doubling 8 x 4 to 16 x 8 maps target (15, 7) to source (7, 3) and (2, 0) to (1, 0). The
    // exact values hold because pixels are repeated, not blended.
    Graphics::Blit(*src, *rt);
    RenderTexture::SetActive(rt);
    Texture2D back(16, 8);
    Graphics::ReadPixels(back, 0, 0, 16, 8, 0, 0);
    EXPECT_EQ(back.GetPixel32(15, 7), glm::u8vec4(7, 3, 7, 200));
    EXPECT_EQ(back.GetPixel32(2, 0), glm::u8vec4(1, 0, 7, 200));
    // Reads past either edge are clipped.
    Texture2D small(4, 4);
    // Of the 8 x 8 asked for, just 2 x 2 pixels lie inside the 16 x 8 target. The first, (14, 6),
    // came from source (7, 3) and goes to (1, 1).
    Graphics::ReadPixels(small, 14, 6, 8, 8, 1, 1);
    EXPECT_EQ(small.GetPixel32(1, 1), glm::u8vec4(7, 3, 7, 200));
    RenderTexture::SetActive(nullptr);
    const std::string png = Graphics::EncodeToPNG(*src);
    auto again = Texture2D::Decode(png);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetPixel32(5, 2), src->GetPixel32(5, 2));
    // JPEG is lossy, so the size is compared and not the pixels; the PNG above must return them
    // exactly.
    auto jpg = Texture2D::Decode(Graphics::EncodeToJPG(*src, 90));
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width(), 8);
}

TEST_F(GraphicsTest, MaterialPassesRunTheirKernelAndUnknownPassesCopy) {
    // The kernel is found by shader name and pass number, so the name here has to match the
    // material's shader below. Alpha is inverted with the colours: 40 becomes 215.
    Graphics::RegisterPass("Test/Invert", 0, [](const render::RgbaImage& s, render::RgbaImage& d, const render::Material& m) {
        d = s;
        for (auto& b : d.bytes()) b = uint8_t(255 - b);
        (void)m;
    });
    render::Material mat(std::make_shared<render::Shader>("Test/Invert", std::vector<std::string>{}));
    RenderTexture a(2, 2), b(2, 2);
    a.image().Set(0, 0, {10, 20, 30, 40});
    Graphics::Blit(a, b, mat, 0);
    EXPECT_EQ(b.image().At(0, 0), (render::Rgba8{245, 235, 225, 215}));
    // Nothing is registered for pass 3, so the blit falls back to a plain copy and logs the lack;
    // the inverted pixel from before is overwritten.
    Graphics::Blit(a, b, mat, 3);
    EXPECT_EQ(b.image().At(0, 0), (render::Rgba8{10, 20, 30, 40}));
    EXPECT_TRUE(log().Contains("has no pass 3"));
}

// An effect that counts its runs and leaves a recognisable pixel in the picture.
class Tint : public render::ImageEffect {
public:
    int calls = 0;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        ++calls;
        // The copy has to come first, since a blit after the mark would overwrite it.
        Graphics::Blit(source, destination);
        destination.image().Set(0, 0, {1, 2, 3, 255});
    }
};

TEST_F(GraphicsTest, EnabledImageEffectsGetTheCamerasPictureEveryFrame) {
    engine::Display::SetDevice(4, 4);
    auto* cam = engine::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* fx = cam->AddComponent<Tint>();
    StepFrames(2);
    EXPECT_EQ(fx->calls, 2);
    // Read after the frame, the screen is drawn again for the reader.
    EXPECT_EQ(Graphics::ScreenOfThisFrame().At(0, 0), (render::Rgba8{1, 2, 3, 255}));
    EXPECT_EQ(fx->calls, 3);
    fx->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(fx->calls, 3);
    // The component still exists; being disabled is what takes it out of the live count.
    EXPECT_EQ(render::ImageEffect::liveCount(), 0);
}

TEST_F(GraphicsTest, AudioSourcesKeepTheStateAPlayerActsOn) {
    auto* obj = engine::SceneObject::Create("Sound");
    auto* a = obj->AddComponent<engine::AudioSource>();
    // Volume is held to at most 1, so 1.5 is stored as 1.
    a->SetVolume(1.5f);
    EXPECT_EQ(a->volume(), 1.0f);
    a->Play();
    EXPECT_TRUE(a->isPlaying());
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    obj->SetActive(false);
    // On an inactive object Play is ignored and does not start the source.
    a->Play();
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(GraphicsTest, SmoothDampArrivesWithoutOvershooting) {
    glm::vec3 v(0.0f), p(0.0f);
    float last = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The velocity v is carried from step to step by reference; resetting it would restart the
        // easing each time. 200 steps of 1/60 s are about 3.3 s, more than thirty times the
        // smoothing time of 0.1 s, so the end is reached well within the tolerance.
        p = engine::Mathf::SmoothDamp(p, {1, 0, 0}, v, 0.1f, 1.0f / 60.0f);
        EXPECT_GE(p.x, last);
        EXPECT_LE(p.x, 1.0f);
        last = p.x;
    }
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
}

}  // namespace

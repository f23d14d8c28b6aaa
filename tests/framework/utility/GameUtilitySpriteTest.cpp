/*
 * Checks the conversions between Base64 text, textures, sprites and PNG files. A tiny image built
 * in memory goes in as Base64 or as a decoded texture, and the tests read back sizes, rectangles
 * and single pixels. Image rows count from the top while texture rows count from the bottom, so
 * the expected coordinates are flipped between the two.
 */
#include <openssl/evp.h>

#include <fstream>
#include <sstream>

#include "framework/utility/GameUtility.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/render/RgbaImage.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

class SpriteConversionTest : public lktest::EngineTest {};

std::string Base64(const std::string& bytes) {
    // Four characters for each started group of three bytes: 12 bytes give 16 characters.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return out;
}

// 4 by 2: the top row red, the bottom row blue, except a green pixel at (3, 0) (bottom right).
std::string SmallPng() {
    render::RgbaImage img(4, 2);
    for (int x = 0; x < 4; ++x) {
        img.Set(x, 0, {255, 0, 0, 255});
        img.Set(x, 1, {0, 0, 255, 255});
    }
    // Row 1 is the bottom row here; the texture calls the same pixel (3, 0).
    img.Set(3, 1, {0, 255, 0, 255});
    return img.EncodePng();
}

TEST_F(SpriteConversionTest, TextureAndBase64BecomeWholeSpritesPivotedAtTheLowerLeft) {
    // The size passed in is 1 by 1, yet the texture ends up with the image's own 4 by 2.
    auto sprite = GameUtility::Base64ToSprite("data:image/png;base64," + Base64(SmallPng()), 1, 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), 4);  // resized by the load
    EXPECT_EQ(sprite->rect().height, 2.0f);
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.0f));
    EXPECT_EQ(sprite->texture()->GetPixel32(3, 0), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(GameUtility::Texture2D2Sprite(sprite->texture())->rect().width, 4.0f);
}

TEST_F(SpriteConversionTest, BadBase64GivesNullAndAReleaseLine) {
    EXPECT_EQ(GameUtility::Base64ToSprite("data:image/png;base64,@@@", 4, 4), nullptr);
    // Valid Base64 this time, but the bytes are no image, so the failure comes one step later than
    // above.
    EXPECT_EQ(GameUtility::Base64ToSprite(Base64("not an image"), 4, 4), nullptr);
    ASSERT_EQ(log().lines.size(), 2u);
    EXPECT_EQ(log().lines[0].message.rfind("CORVO_SDK_TAG:Base64ToSprite Exception ", 0), 0u) << log().lines[0].message;
}

TEST_F(SpriteConversionTest, WriteSpriteToLocalWritesOnlyTheSpritesRectangle) {
    auto texture = engine::Texture2D::Decode(SmallPng());
    ASSERT_NE(texture, nullptr);
    // Covers texture pixels (2, 0), blue, and (3, 0), green; they become x 0 and 1 of the written
    // file.
    auto corner = engine::Sprite::Create(texture, {2, 0, 2, 1}, glm::vec2(0.5f));  // bottom right half row
    lktest::TempDir dir;
    std::string path = (dir / "shots/corner.png").string();
    ASSERT_TRUE(GameUtility::WriteSpriteToLocal(path, corner));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto written = engine::Texture2D::Decode(bytes.str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->width(), 2);
    EXPECT_EQ(written->height(), 1);
    EXPECT_EQ(written->GetPixel32(0, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(written->GetPixel32(1, 0), glm::u8vec4(0, 255, 0, 255));
}

}  // namespace

/*
 * Pins down the starting values of TextureData, the exact JSON text it writes, and the making of
 * an IntRect from a placed PIntRect.
 */
#include "presentation/atlas/TextureData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "presentation/atlas/IntRect.h"

namespace {

using namespace DynamicAtlas;

// The value -1 marks an atlas id and a band that are not set yet.
TEST(TextureDataTest, ANewPlanHasNoAtlasAndNoBand) {
    TextureData data({TextureInfo{}});
    EXPECT_EQ(data.AtlasID, -1);
    EXPECT_EQ(data.maxY, -1.0f);
    EXPECT_EQ(data.minY, -1.0f);
    EXPECT_EQ(data.assets.size(), 1u);
}

TEST(TextureDataTest, CacheFileKeepsFieldsInDeclarationOrder) {
    TextureInfo info;
    info.name = "tree_01";
    info.pixelsPerUnit = 100.0f;
    info.x = 12;
    info.y = 34;
    info.width = 56;
    info.height = 78;
    info.realWidth = 56.0f;
    info.realHeight = 78.0f;
    info.originalTextureRect = IntRect(1, 2, 56, 78);
    // Fractions such as 0.5 and 0.25 are exact in binary, so their printed text has no rounding
    // digits.
    info.originalTextureRectTail = FloatRect{0.5f, 0.25f, 0.0f, 0.0f};
    info.textureRectOffset = {3.0f, 4.0f};
    info.pivot = {28.0f, 0.0f};
    info.border = {1.0f, 2.0f, 3.0f, 4.0f};
    TextureData data({info});
    data.AtlasID = 2;
    data.maxY = 10.5f;
    data.minY = -3.0f;

    // The whole text is compared, so a changed field order fails as well as a changed value. Whole
    // floats keep their ".0", as in realWidth 56.0, while the integer width prints as 56.
    EXPECT_EQ(data.ToJson(),
              R"({"AtlasID":2,"maxY":10.5,"minY":-3.0,"assets":[{"name":"tree_01","pixelsPerUnit":100.0,)"
              R"("x":12,"y":34,"width":56,"height":78,"realWidth":56.0,"realHeight":78.0,)"
              R"("originalTextureRect":{"x":1,"y":2,"width":56,"height":78},)"
              R"("originalTextureRectTail":{"x":0.5,"y":0.25,"width":0.0,"height":0.0},)"
              R"("textureRectOffset":{"x":3.0,"y":4.0},"pivot":{"x":28.0,"y":0.0},)"
              R"("border":{"x":1.0,"y":2.0,"z":3.0,"w":4.0}}]})");
}

TEST(IntRectTest, IsMadeFromAPlacedRectangleAndPrintsItsFields) {
    PIntRect placed(5, 6, 7, 8);
    // The id has no place in an IntRect and must not affect the result.
    placed.id = 99;
    IntRect r(placed);
    EXPECT_EQ(r, IntRect(5, 6, 7, 8));
    EXPECT_EQ(r.ToString(), "x:5 y:6 width:7 height:8");
    EXPECT_EQ(r.ToFloatRect(), (FloatRect{5.0f, 6.0f, 7.0f, 8.0f}));
}

}  // namespace

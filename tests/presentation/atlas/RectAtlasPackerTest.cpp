/*
 * Checks where RectAtlasPacker puts rectangles in a bin, first with layouts worked out by hand and
 * then with random sizes held against a separate statement of the choice rule. Sizes are queued
 * with insertRectangle, and packRectangles places them until one does not fit, returning how many
 * are placed in total. Placed rectangles are read back by index, in the order of placement, while
 * getRectangleId gives the caller's own id. IncludeRectangleCount also counts repeated names that
 * were not placed again.
 */
#include "presentation/atlas/RectAtlasPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

using DynamicAtlas::PIntRect;
using DynamicAtlas::RectAtlasPacker;

// Says that a loose image of the same size as the dynamic atlas was found. The tests count exact
// matches, so the text must equal the packer's message.
constexpr const char* kBinSizedSpriteWarning = "发现与动态图集尺寸相同的散图";

struct Size {
    int width;
    int height;
    std::string name;
};

struct Placement {
    int x;
    int y;
};

// The packer takes sizes from the end of its list, so sizes are inserted in reverse to be
// placed in the order written.
void InsertInPlacementOrder(RectAtlasPacker& packer, const std::vector<Size>& sizes) {
    // The id is the position in the written list, so getRectangleId leads back to the entry in
    // sizes. The index is signed because the loop ends by going below zero.
    for (int i = static_cast<int>(sizes.size()) - 1; i >= 0; --i)
        packer.insertRectangle(sizes[i].width, sizes[i].height, i, sizes[i].name);
}

// Right and bottom edges are exclusive, so rectangles that only touch, such as 0 to 50 and 50 to
// 100, do not overlap.
bool Overlap(const PIntRect& a, const PIntRect& b) {
    return a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom;
}

// The entries of expected match sizes by index, and every size of a case has to be placed.
struct PlacementCase {
    const char* label;
    int bin;
    int padding;
    std::vector<Size> sizes;
    std::vector<Placement> expected;
};

class RectAtlasPackerTest : public lktest::EngineTest {};

TEST_F(RectAtlasPackerTest, SequencesOfSizesLandWhereTheSmallestFittingXPutsThem) {
    // In the padding case a takes 16 and a gap of 8, so b lands at y 24. Below b only 64 - 48 = 16
    // is left, less than the 24 that c needs with its padding, so c opens a new column at x 24.
    const std::vector<PlacementCase> cases = {
        {"four quarters, column first",
         100,
         0,
         {{50, 50, "a"}, {50, 50, "b"}, {50, 50, "c"}, {50, 50, "d"}},
         {{0, 0}, {0, 50}, {50, 0}, {50, 50}}},
        {"padding keeps neighbours apart",
         64,
         8,
         {{16, 16, "a"}, {16, 16, "b"}, {16, 16, "c"}},
         {{0, 0}, {0, 24}, {24, 0}}},
        {"a full-height column leaves the rest to the right",
         100,
         0,
         {{40, 100, "tall"}, {60, 30, "w1"}, {60, 30, "w2"}},
         {{0, 0}, {40, 0}, {40, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RectAtlasPacker packer(c.bin, c.bin, c.padding);
        InsertInPlacementOrder(packer, c.sizes);
        // The count has to be right before the loop, since getRectangle throws for an index that
        // was not placed.
        ASSERT_EQ(packer.packRectangles(false), static_cast<int>(c.expected.size()));
        for (int i = 0; i < packer.rectangleCount(); ++i) {
            PIntRect r = packer.getRectangle(i);
            EXPECT_EQ(r.x, c.expected[i].x) << "rectangle " << i;
            EXPECT_EQ(r.y, c.expected[i].y) << "rectangle " << i;
            EXPECT_EQ(r.width, c.sizes[i].width);
            EXPECT_EQ(r.height, c.sizes[i].height);
            // The caller's id is not stored in the rectangle; it comes only from getRectangleId.
            EXPECT_EQ(r.id, 0);
            EXPECT_EQ(packer.getRectangleId(i), i);
        }
        EXPECT_EQ(packer.IncludeRectangleCount(), static_cast<int>(c.expected.size()));
    }
}

// Padding is not asked for in an empty bin. With it the sprite would need 72 of the 64 available
// and could never be placed.
TEST_F(RectAtlasPackerTest, ASpriteOfTheBinSizeFitsAnEmptyBinAndIsReported) {
    RectAtlasPacker packer(64, 64, 8);
    packer.insertRectangle(64, 64, 7, "sheet");
    ASSERT_EQ(packer.packRectangles(false), 1);
    EXPECT_EQ(packer.getRectangle(0), PIntRect(0, 0, 64, 64));
    EXPECT_EQ(packer.getRectangleId(0), 7);
    EXPECT_EQ(log().CountExact(kBinSizedSpriteWarning), 1);
    EXPECT_TRUE(packer.FreeAreas().empty());
}

// The second square fills the 50 left below the first exactly, yet the warning is meant only for a
// sprite as large as the bin.
TEST_F(RectAtlasPackerTest, ASnugFitInsideThePackedRegionIsNotReported) {
    RectAtlasPacker packer(100, 100, 0);
    InsertInPlacementOrder(packer, {{50, 50, "a"}, {50, 50, "b"}});
    ASSERT_EQ(packer.packRectangles(false), 2);
    EXPECT_EQ(log().CountExact(kBinSizedSpriteWarning), 0);
}

// After the first square at most 24 is left beside it, too little for another 40. The 4 by 4 size
// would still have room, but it is not tried in this call.
TEST_F(RectAtlasPackerTest, PackingStopsAtTheFirstSizeThatDoesNotFit) {
    RectAtlasPacker packer(64, 64, 8);
    InsertInPlacementOrder(packer, {{40, 40, "a"}, {40, 40, "too-big"}, {4, 4, "small"}});
    EXPECT_EQ(packer.packRectangles(false), 1);
    EXPECT_EQ(packer.IncludeRectangleCount(), 1);
    EXPECT_EQ(packer.getRectangleId(0), 0);
}

// A name counts as placed only once it has found room. If the failed 80 by 80 were remembered, the
// second "tree" would be taken for a repeat and never get a place.
TEST_F(RectAtlasPackerTest, ANameThatFoundNoRoomIsPlacedWhenItComesAgain) {
    RectAtlasPacker packer(64, 64, 0);
    InsertInPlacementOrder(packer, {{80, 80, "tree"}, {16, 16, "tree"}});
    EXPECT_EQ(packer.packRectangles(false), 0);  // the large "tree" stops the packing
    EXPECT_EQ(packer.packRectangles(false), 1);  // the small one goes on with what is left
    EXPECT_EQ(packer.getRectangleId(0), 1);
    EXPECT_EQ(packer.IncludeRectangleCount(), 1);
}

TEST_F(RectAtlasPackerTest, ASizeLargerThanTheBinPlacesNothing) {
    RectAtlasPacker packer(32, 32, 0);
    packer.insertRectangle(33, 8, 0, "wide");
    EXPECT_EQ(packer.packRectangles(false), 0);
    EXPECT_EQ(packer.IncludeRectangleCount(), 0);
    EXPECT_THROW(packer.getRectangle(0), std::out_of_range);
}

// Two distinct names are placed while all four entries are counted. The placed rectangle keeps the
// id of the first entry with its name, so the ids are 0 and 2.
TEST_F(RectAtlasPackerTest, RepeatedSpriteNamesArePlacedOnceAndCountedEachTime) {
    RectAtlasPacker packer(128, 128, 4);
    InsertInPlacementOrder(packer, {{20, 20, "tree"}, {20, 20, "tree"}, {10, 10, "rock"}, {20, 20, "tree"}});
    EXPECT_EQ(packer.packRectangles(false), 2);
    EXPECT_EQ(packer.IncludeRectangleCount(), 4);
    EXPECT_EQ(packer.getRectangleId(0), 0);
    EXPECT_EQ(packer.getRectangleId(1), 2);
}

// Name "a" was placed before the reset and is placed again after it, so the names must be
// forgotten too. The columns stand at x 0, 40 and 80 and end at 120, inside the new width of 128.
TEST_F(RectAtlasPackerTest, ResetEmptiesThePlanAndTakesTheNewSize) {
    RectAtlasPacker packer(32, 32, 0);
    InsertInPlacementOrder(packer, {{32, 32, "a"}});
    ASSERT_EQ(packer.packRectangles(false), 1);
    packer.reset(128, 128, 0);
    EXPECT_EQ(packer.rectangleCount(), 0);
    EXPECT_EQ(packer.IncludeRectangleCount(), 0);
    // The third column starts beyond the old bin's edge: the larger bin is usable in full.
    InsertInPlacementOrder(packer, {{40, 128, "a"}, {40, 128, "b"}, {40, 128, "c"}});
    ASSERT_EQ(packer.packRectangles(false), 3);
    EXPECT_EQ(packer.getRectangle(2), PIntRect(80, 0, 40, 128));
}

// The choice rule seen from outside: before each size the free areas are read, and the size must
// land on the fitting area of smallest x, ties going to the area met first from the end of the
// list, unless an area fits it snugly first.
int ExpectedArea(const std::vector<PIntRect>& areas, int w, int h, int pad, int usedW, int usedH, int bin) {
    int bestX = bin + 1;
    int result = -1;
    for (int i = static_cast<int>(areas.size()) - 1; i >= 0; --i) {
        const PIntRect& a = areas[i];
        // Padding is added only if the area starts within the used width or height. In an empty
        // bin both are 0, so the first size goes in without it.
        bool inside = a.x < usedW || a.y < usedH;
        int nw = inside ? w + pad : w;
        int nh = inside ? h + pad : h;
        // An area with the same x as the best so far is skipped, so the one nearer the end of the
        // list wins a tie.
        if (a.x >= bestX || nw > a.width || nh > a.height) continue;
        result = i;
        // A snug fit ends the search even if a later area has a smaller x. With padding 2, a 30 by
        // 10 size needs 32 by 12 and is snug in an area 40 wide and 12 high. The width test also
        // asks that the area ends before the bin's edge; the height test does not.
        if ((nw == a.width && a.width <= a.height && a.right < bin) || (nh == a.height && a.height <= a.width))
            return i;
        bestX = a.x;
    }
    return result;
}

TEST_F(RectAtlasPackerTest, RandomSizesNeverOverlapStayInsideAndFollowTheChoiceRule) {
    for (int pad : {0, 2, 8}) {
        SCOPED_TRACE(pad);
        // A fixed seed for each padding makes a failure repeatable.
        std::mt19937 rng(1234u + static_cast<unsigned>(pad));
        std::uniform_int_distribution<int> side(1, 90);
        const int bin = 512;
        RectAtlasPacker packer(bin, bin, pad);
        int tiesSeen = 0;
        for (int n = 0; n < 400; ++n) {
            int w = side(rng);
            int h = side(rng);
            // Read before the size goes in, because placing it changes the free areas.
            std::vector<PIntRect> areas = packer.FreeAreas();
            int expected = ExpectedArea(areas, w, h, pad, packer.UsedWidth(), packer.UsedHeight(), bin);
            // Writing i + 1 < size() keeps an empty list from wrapping the unsigned subtraction.
            for (size_t i = 0; i + 1 < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size(); ++j) tiesSeen += areas[i].x == areas[j].x;
            int before = packer.rectangleCount();
            // Names are unique, so no size is taken for a repeat.
            packer.insertRectangle(w, h, n, "s" + std::to_string(n));
            int after = packer.packRectangles(false);
            // A refused size must leave the count alone and must not block the sizes after it. The
            // sizes average about 2070 in area, so 400 of them far exceed the bin's 262144 and
            // refusals do come up.
            if (expected < 0) {
                EXPECT_EQ(after, before);
                continue;
            }
            ASSERT_EQ(after, before + 1);
            PIntRect placed = packer.getRectangle(after - 1);
            EXPECT_EQ(placed.x, areas[expected].x);
            EXPECT_EQ(placed.y, areas[expected].y);
        }
        // Without equal x values among the free areas the tie rule would go untested.
        EXPECT_GT(tiesSeen, 0);
        ASSERT_GT(packer.rectangleCount(), 20);
        for (int i = 0; i < packer.rectangleCount(); ++i) {
            PIntRect a = packer.getRectangle(i);
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.right, bin);
            EXPECT_LE(a.bottom, bin);
            for (int j = i + 1; j < packer.rectangleCount(); ++j) EXPECT_FALSE(Overlap(a, packer.getRectangle(j)));
            for (const auto& free : packer.FreeAreas()) EXPECT_FALSE(Overlap(a, free));
        }
    }
}

}  // namespace

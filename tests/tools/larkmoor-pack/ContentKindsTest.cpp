// Animation and story files are read at pack time: a broken one stops the packing, naming it.
#include <gtest/gtest.h>

#include "tests/support/PackedContent.h"
#include "tools/larkmoor-pack/PackError.h"

namespace {

// Packs one broken file at a time and expects a PackError that contains its package path. The
// cases are an unknown asset type, an unknown easeType name, a frame rate of zero, a key without a
// value, a StateList that is a number, and text that is not JSON.
TEST(ContentKindsTest, BrokenAnimationAndStoryFilesStopThePacking) {
    const std::pair<const char*, const char*> broken[] = {
        {"Story/Bad.playable", R"({"tracks": [{"clips": [{"start": 0, "duration": 1, "asset": {"type": "NoSuchStoryAsset"}}]}]})"},
        {"Story/Bad.playable", R"({"tracks": [{"clips": [{"start": 0, "duration": 1, "asset": {"type": "CameraMoveStoryAsset",
            "fields": {"easeType": "Wobbly"}}}]}]})"},
        {"Clips/Bad.anim", R"({"frameRate": 0})"},
        {"Clips/Bad.anim", R"({"curves": [{"property": "m_LocalScale.x", "keys": [[0]]}]})"},
        {"Map/Bad.qvcontroller", R"({"StateList": 3})"},
        {"Map/Bad.qvcontroller", "{not json"},
    };
    for (const auto& [path, text] : broken) {
        // A new folder for each case, since a broken file left from the last one could stop the
        // packing first.
        lktest::PackedContent c;
        c.Add(path, text);
        try {
            c.Pack();
            ADD_FAILURE() << path << " packed: " << text;
        } catch (const LarkmoorPack::PackError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

// The counterpart to the broken cases: the same three file kinds pack together, and an empty
// StateList is accepted.
TEST(ContentKindsTest, WellFormedFilesPack) {
    lktest::PackedContent c;
    c.Add("Story/Good.playable", R"({"tracks": [{"clips": [{"start": 0, "duration": 1, "asset": {"type": "StoryMaskEnableStoryAsset"}}]}]})")
        .Add("Clips/Good.anim", R"({"frameRate": 12, "curves": [{"property": "m_LocalScale.x", "keys": [[0, 1], [1, 2]]}]})")
        .Add("Map/Good.qvcontroller", R"({"StateList": []})");
    EXPECT_NO_THROW(c.Pack());
}

}  // namespace

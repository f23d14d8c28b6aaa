/*
 * Drives one simulated touch over two overlapping UI boxes and asks from Lua whether the pointer
 * is over the UI and which element takes it, stepping a frame after each input change.
 */
#include <gtest/gtest.h>

#include "tests/support/BindingsFixture.h"
#include "tests/support/PointerFixture.h"

namespace {

class GameUtilityPointerTest : public lktest::WithPointer<lktest::WithBindings<lktest::EngineTest>> {};

TEST_F(GameUtilityPointerTest, TheFirstTouchIsOverTheUiOnlyWhereAnElementTakesIt) {
    Box("Back", {300, 300}, {400, 400});
    Box("Front", {300, 300}, {100, 100});
    const char* query = "local over, obj = Client.GameUtility.GetPointerOverSceneObject()\n"
                        "return tostring(Client.GameUtility.IsPointerOverSceneObject()) .. ' ' .. tostring(over) .. ' ' .."
                        " (obj and obj.name or 'nil')";
    EXPECT_EQ(Eval<std::string>(query), "false false nil");  // no touch
    input->Down(0, {300, 300});
    Frame();
    EXPECT_EQ(Eval<std::string>(query), "true true Front");
    // Front covers 250 to 350 on both axes and Back 100 to 500, so (150, 150) lies in Back alone.
    input->Move(0, {150, 150});
    Frame();
    EXPECT_EQ(Eval<std::string>(query), "true true Back");
    input->Move(0, {900, 600});
    Frame();
    EXPECT_EQ(Eval<std::string>(query), "false false nil");
}

}  // namespace

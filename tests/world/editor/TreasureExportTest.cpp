// Treasure boards written from the scene to the authoring project's table folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"
#include "world/editor/TreasureMap.h"

namespace {

namespace fs = std::filesystem;
using MapEditor::TreasureColumn;
using MapEditor::TreasureGrid;
using MapEditor::TreasureMap;

// The export folder lies beside the authoring project, not inside it: with the data path at
// project/Assets, files are expected in table/Json under the same temp root.
class TreasureExportTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // dataPath is static and outlives the test; without the restore in TearDown, later tests
        // would resolve paths inside this test's temp folder.
        savedDataPath = engine::Application::dataPath;
        engine::Application::dataPath = (tmp.path() / "project" / "Assets").string();
        fs::create_directories(engine::Application::dataPath);
        folder = tmp.path() / "table" / "Json";
    }
    void TearDown() override {
        engine::Application::dataPath = savedDataPath;
        EngineTest::TearDown();
    }
    // Event is derived from the id, as 301 giving 3010. Status is left alone so that its default
    // of 1 can be checked.
    TreasureGrid* MakeGrid(const std::string& name, int id) {
        auto* g = engine::SceneObject::Create(name)->AddComponent<TreasureGrid>();
        g->TemplateId = id;
        g->Event = id * 10;
        return g;
    }
    // A missing file leaves the text empty, and parsing that throws, so callers first make sure
    // that the export succeeded.
    nlohmann::json ReadExport(const std::string& name) {
        std::ifstream in(folder / (name + ".json"));
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str());
    }
    // Counts direct entries only, a subfolder or link as one each. Zero also stands for a folder
    // that doesn't exist, so a test that needs the folder kept has to check for it separately.
    size_t FilesInFolder() {
        if (!fs::exists(folder)) return 0;
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    lktest::TempDir tmp;
    std::string savedDataPath;
    fs::path folder;
};

TEST_F(TreasureExportTest, ABoardIsWrittenWithItsColumnsAndCells) {
    auto* map = engine::SceneObject::Create("Board_3")->AddComponent<TreasureMap>();
    map->TemplateId = 3;
    auto* col = engine::SceneObject::Create("Col_0")->AddComponent<TreasureColumn>();
    col->TemplateId = 30;
    auto* grid = MakeGrid("Cell_0", 301);
    grid->Status = 2;
    grid->Icon = engine::SceneObject::Create("IconArt");
    col->grids[0] = grid;
    // Slots 0 and 4 are filled and 1 to 3 left empty, so the file must keep positions: an empty
    // slot becomes null instead of being skipped.
    col->grids[4] = MakeGrid("Cell_4", 305);
    map->cols[0] = col;

    ASSERT_TRUE(map->ExportSelf());
    auto j = ReadExport("Board_3");
    EXPECT_EQ(j["TemplateId"], 3);
    ASSERT_EQ(j["cols"].size(), 7u);
    EXPECT_TRUE(j["cols"][6].is_null());
    const auto& c = j["cols"][0];
    EXPECT_EQ(c["TemplateId"], 30);
    ASSERT_EQ(c["grids"].size(), 5u);
    EXPECT_EQ(c["grids"][0]["TemplateId"], 301);
    EXPECT_EQ(c["grids"][0]["Event"], 3010);
    EXPECT_EQ(c["grids"][0]["Status"], 2);
    EXPECT_EQ(c["grids"][0]["Icon"], "IconArt");
    EXPECT_TRUE(c["grids"][0]["Chess"].is_null());
    EXPECT_TRUE(c["grids"][1].is_null());
    EXPECT_EQ(c["grids"][4]["TemplateId"], 305);
    EXPECT_EQ(c["grids"][4]["Status"], 1);
}

TEST_F(TreasureExportTest, AColumnIsWrittenOnItsOwnAndACellNever) {
    auto* col = engine::SceneObject::Create("Col_2")->AddComponent<TreasureColumn>();
    col->TemplateId = 7;
    col->grids[2] = MakeGrid("Cell_2", 72);
    // Neither SetUp nor this test creates the export folder, so the export has to make it itself.
    ASSERT_TRUE(col->ExportSelf());
    auto j = ReadExport("Col_2");
    EXPECT_EQ(j["TemplateId"], 7);
    EXPECT_EQ(j["grids"][2]["Event"], 720);

    col->grids[2]->ExportSelf();
    EXPECT_FALSE(fs::exists(folder / "Cell_2.json"));
}

TEST_F(TreasureExportTest, ExportJsonCreatesTheFolderThenEmptiesIt) {
    TreasureMap::ExportJson();
    EXPECT_TRUE(fs::is_directory(folder));
    // 111 is logged by the call that had to create the folder, 222 by the one that found it and
    // emptied it.
    EXPECT_EQ(log().CountExact("111"), 1);
    EXPECT_EQ(log().CountExact("222"), 0);

    lktest::TempDir::WriteFile(folder / "old.json", "{}");
    lktest::TempDir::WriteFile(folder / "sub" / "deep.json", "{}");
    // Emptying must cope with a read-only file, which Windows won't delete until it is made
    // writable.
    fs::permissions(folder / "old.json", fs::perms::owner_read);
    TreasureMap::ExportJson();
    EXPECT_EQ(log().CountExact("222"), 1);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(TreasureExportTest, EmptyingTheFolderLeavesWhatALinkPointsAt) {
    lktest::TempDir outside;
    auto keep = outside.Write("keep.json", "{}");
    fs::create_directories(folder);
    // The link itself must go, but a delete that followed it would take keep.json too.
    fs::create_directory_symlink(outside.path(), folder / "link");
    TreasureMap::ExportJson();
    EXPECT_EQ(FilesInFolder(), 0u);
    EXPECT_TRUE(fs::exists(keep));
}

TEST_F(TreasureExportTest, NamesThatLeaveTheFolderAreRefused) {
    // The absolute path matters because joining it with / would replace the folder altogether. The
    // explicit length 5 keeps the embedded NUL; without it the string would end there and become
    // plain "nul".
    const std::string names[] = {"../escape", "a/b", "a\\b", "..", "/tmp/abs", std::string("nul\0x", 5), ""};
    for (const auto& name : names) {
        auto* map = engine::SceneObject::Create(name)->AddComponent<TreasureMap>();
        EXPECT_FALSE(map->ExportSelf()) << name;
        auto* col = engine::SceneObject::Create(name)->AddComponent<TreasureColumn>();
        EXPECT_FALSE(col->ExportSelf()) << name;
    }
    EXPECT_EQ(FilesInFolder(), 0u);
    EXPECT_FALSE(fs::exists(tmp.path() / "table" / "escape.json"));
    EXPECT_FALSE(fs::exists(tmp.path() / "table" / "Json" / "a" / "b.json"));
    int refused = 0;
    for (const auto& l : log().lines)
        refused += l.type == engine::LogType::Error && l.message.rfind("Treasure export refused, bad file name: ", 0) == 0;
    // Seven names, each tried on a map and on a column, give 14 lines.
    EXPECT_EQ(refused, 14);
}

TEST_F(TreasureExportTest, NamesWithDotsInsideAreKept) {
    // Treating .v2 as an extension and replacing it would give board.json.
    auto* map = engine::SceneObject::Create("board.v2")->AddComponent<TreasureMap>();
    EXPECT_TRUE(map->ExportSelf());
    EXPECT_TRUE(fs::exists(folder / "board.v2.json"));
}

using TreasureExportLuaTest = lktest::WithBindings<TreasureExportTest>;

TEST_F(TreasureExportLuaTest, ScriptsFillABoardAndExportIt) {
    auto* map = engine::SceneObject::Create("LuaBoard")->AddComponent<TreasureMap>();
    auto* col = engine::SceneObject::Create("LuaCol")->AddComponent<TreasureColumn>();
    auto* grid = engine::SceneObject::Create("LuaCell")->AddComponent<TreasureGrid>();
    env->SetGlobal("map", map);
    env->SetGlobal("col", col);
    env->SetGlobal("grid", grid);
    // ExportJson has to come before ExportSelf, because on an existing folder it deletes what is
    // already written. Status 0 differs from the default 1, so it shows that the script's write
    // arrived.
    Run("grid.TemplateId = 11; grid.Event = 12; grid.Status = 0\n"
        "col.grids = {grid}; col.TemplateId = 5\n"
        "map.cols = {col}; map.TemplateId = 9\n"
        "Client.MapEditor.TreasureMap.ExportJson()\n"
        "assert(map:ExportSelf())");
    // The scripts assigned one-element tables, yet the slot counts stay 7 and 5. Lua counts from
    // 1, so cols[1] below is cols[0] in the file.
    EXPECT_EQ(map->cols.size(), 7u);
    EXPECT_EQ(col->grids.size(), 5u);
    EXPECT_EQ(Eval<int>("return map.cols[1].grids[1].Status"), 0);
    auto j = ReadExport("LuaBoard");
    EXPECT_EQ(j["TemplateId"], 9);
    EXPECT_EQ(j["cols"][0]["TemplateId"], 5);
    EXPECT_EQ(j["cols"][0]["grids"][0]["Event"], 12);
    EXPECT_EQ(log().CountExact("111"), 1);
}

}  // namespace

/*
 * Tests the preference store against a scratch folder: typed values, deletion, saving, and
 * recovery from failed saves and damaged files. Values live in memory until Save writes them to
 * PlayerPrefs.json. Restart drops that memory, so whatever is read afterwards comes from the file,
 * and a test that skips Restart checks the memory alone.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/io/File.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchFolder.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::persistentDataPath = (dir / "persistent");
    }
    void TearDown() override {
        // The fault hook is global and would make file writes in later tests fail, so it is
        // removed first.
        engine::io::File::SetFaultHookForTests(nullptr);
        EngineTest::TearDown();
        engine::Application::persistentDataPath.clear();
    }
    // A new process: the store reads the file again.
    void Restart() { engine::Engine::Reset(); }
    lktest::ScratchFolder dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartOnlyWhenSaved) {
    PlayerPrefs::SetInt("ResolutionQuality", 1);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("name", "Ada \"the\" \xE4\xB8\xAD");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("unsaved", 9);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("ResolutionQuality", 2), 1);
    // Compared exactly, so the file must hold enough digits to give back the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada \"the\" \xE4\xB8\xAD");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_TRUE(std::filesystem::exists(dir / "persistent/PlayerPrefs.json"));
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("ResolutionQuality", 2), 2);
    PlayerPrefs::SetFloat("f", 2.0f);
    PlayerPrefs::SetInt("i", 3);
    // Types are not converted: a stored 2.0 read as an int gives the default, and so does an int
    // read as a float.
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);  // a whole float stays a float on disk
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteAll();
    // Deletion shows at once in memory, without a Save.
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, InterruptedSaveKeepsTheOldFile) {
    PlayerPrefs::SetInt("level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("level", 2);
    engine::io::File::SetFaultHookForTests([](const std::string&) { throw std::runtime_error("power cut"); });
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log().Contains("PlayerPrefs.Save failed"));
    engine::io::File::SetFaultHookForTests(nullptr);
    Restart();
    // The failed save must leave the earlier file whole, so the restart finds 1 and not the 2 that
    // was only in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
}

TEST_F(PlayerPrefsTest, DamagedFileStartsEmptyWithAWarning) {
    // The JSON is cut off in the middle. It must be written before the first access, because that
    // is when the store reads the file.
    dir.Write("persistent/PlayerPrefs.json", "{\"level\": 3,");
    EXPECT_EQ(PlayerPrefs::GetInt("level", 7), 7);
    EXPECT_TRUE(log().Contains("PlayerPrefs: cannot read"));
    PlayerPrefs::SetInt("level", 4);
    EXPECT_TRUE(PlayerPrefs::Save());
    // A damaged file does not block later saves: the new value replaces it and survives the
    // restart.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

TEST_F(PlayerPrefsTest, SaveWithoutAPersistentFolderFailsLoudly) {
    // With no folder set, Save has nowhere to write, so it returns false and logs exactly one
    // error.
    engine::Application::persistentDataPath.clear();
    PlayerPrefs::SetInt("x", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log().Count(engine::LogType::Error), 1);
}

}  // namespace

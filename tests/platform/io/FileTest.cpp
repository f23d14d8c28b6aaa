/*
 * Checks file writing and reading on real folders, then the lookup of content in two roots. Atomic
 * writes go through a temporary file beside the target, so the tests count folder entries to see
 * that none is left. The content tests point the packaged and persistent roots at one scratch
 * folder and write the same relative path into either or both.
 */
#include "platform/io/File.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Application.h"
#include "platform/io/ContentRoots.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using engine::io::ContentRoots;
using engine::io::File;

namespace {

TEST(FileTest, WriteAtomicReplacesWholeAndLeavesNoTemporaryFile) {
    lktest::ScratchFolder dir;
    dir.Write("f", "old");
    File::WriteAtomic(dir / "f", std::string("new"));
    EXPECT_EQ(File::ReadAllText(dir / "f"), "new");
    // One entry means that just "f" is left; a forgotten temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

TEST(FileTest, WritingThroughALinkKeepsTheLink) {
    lktest::ScratchFolder dir;
    dir.Write("real", "old");
    fs::create_symlink(dir.path() / "real", dir.path() / "link");
    // Renaming onto the link's own path would put a plain file in its place, so the write has to
    // go to the file it points to.
    File::WriteAtomic(dir / "link", std::string("new"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
    EXPECT_EQ(dir.Read("real"), "new");
}

TEST(FileTest, FailedRenameRemovesTheTemporaryFile) {
    lktest::ScratchFolder dir;
    dir.Write("f", "old");
    // The hook interrupts the write before the new content is in place, which stands in for a
    // failure at the last step.
    File::SetFaultHookForTests([](const std::string&) { throw std::runtime_error("stop"); });
    EXPECT_THROW(File::WriteAtomic(dir / "f", std::string("new")), std::runtime_error);
    // The hook is static and would make later writes in this process fail if it stayed set.
    File::SetFaultHookForTests(nullptr);
    EXPECT_EQ(dir.Read("f"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

// A process killed between writing its temporary file and the rename leaves the file behind;
// the next run removes it, and keeps the files of writes still in flight.
TEST(FileTest, StaleTemporariesOfFinishedProcessesAreRemoved) {
    lktest::ScratchFolder dir;
    const std::string dead = "4194305";  // above the largest process id Linux hands out
    const std::string self = std::to_string(::getpid());
    dir.Write("AssetBundles/lua.ab", "installed");
    dir.Write("AssetBundles/.lua.ab.tmp-" + dead + "-3", "half a download");
    dir.Write("AssetBundles/ui/.prefabs.ab.tmp-" + dead + "-0", "half");
    dir.Write(".version.bytes.tmp-" + dead + "-12", "1.0");
    dir.Write(".localupdate.json.tmp-" + self + "-1", "this process is writing it");
    dir.Write(".notes.tmp-here", "not one of ours");
    dir.Write("plain.tmp-" + dead + "-1", "no leading dot: not one of ours");
    // The three removed names have a leading dot, ".tmp-", the id of a process that can't be
    // running and a counter; one lies in the root and two in subfolders. The file with this
    // process's own id stays.
    EXPECT_EQ(File::RemoveStaleTemporaries(dir.path().string()), 3u);
    std::vector<std::string> left;
    for (auto& e : fs::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file()) left.push_back(fs::relative(e.path(), dir.path()).generic_string());
    // Folder iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".localupdate.json.tmp-" + self + "-1", ".notes.tmp-here",
                                              "AssetBundles/lua.ab", "plain.tmp-" + dead + "-1"}));
    // A missing folder counts as nothing to remove and does not throw.
    EXPECT_EQ(File::RemoveStaleTemporaries((dir.path() / "missing").string()), 0u);
}

TEST(FileTest, ReadErrorsNameTheStep) {
    lktest::ScratchFolder dir;
    try {
        File::ReadAllBytes(dir / "missing");
        FAIL();
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        // rfind with position 0 tests whether the message begins with "open", the step that
        // failed.
        EXPECT_EQ(std::string(e.what()).rfind("open", 0), 0u);
    }
}

class ContentRootsTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::streamingAssetsPath = dir / "packaged";
        engine::Application::persistentDataPath = dir / "persistent";
    }
    void TearDown() override {
        // The two paths are static and would otherwise still name this test's scratch folder in
        // later tests.
        engine::Application::streamingAssetsPath.clear();
        engine::Application::persistentDataPath.clear();
        EngineTest::TearDown();
    }
    lktest::ScratchFolder dir;
};

TEST_F(ContentRootsTest, DownloadedCopyWinsOverThePackagedOne) {
    dir.Write("packaged/AssetBundles/a.ab", "packaged");
    // b.ab exists in both roots with different text, so the text read back tells which copy was
    // chosen.
    dir.Write("packaged/AssetBundles/b.ab", "packaged");
    dir.Write("persistent/AssetBundles/b.ab", "downloaded");
    EXPECT_EQ(File::ReadAllText(ContentRoots::Locate("AssetBundles/a.ab")), "packaged");
    EXPECT_EQ(File::ReadAllText(ContentRoots::Locate("AssetBundles/b.ab")), "downloaded");
    EXPECT_TRUE(ContentRoots::IsPackaged(ContentRoots::Packaged("AssetBundles/a.ab")));
    // No persistent a.ab was written, so the answer rests on the path and not on a file being
    // there.
    EXPECT_FALSE(ContentRoots::IsPackaged(ContentRoots::Persistent("AssetBundles/a.ab")));
}

TEST_F(ContentRootsTest, PathsMayNotLeaveTheirRoot) {
    EXPECT_THROW(ContentRoots::Persistent("../outside"), std::invalid_argument);
    // The first ".." cancels "a" and the second steps above the root, so a check of the beginning
    // alone would miss it.
    EXPECT_THROW(ContentRoots::Packaged("a/../../b"), std::invalid_argument);
    EXPECT_THROW(ContentRoots::Persistent("/etc/passwd"), std::invalid_argument);
    // A harmless "." is dropped from the result instead of being refused.
    EXPECT_EQ(ContentRoots::Persistent("a/./b"), (dir.path() / "persistent/a/b").generic_string());
}

}  // namespace

/*
 * Runs GameUtility's folder functions on real files in a scratch folder. The FolderTest cases
 * start from one tree whose links lead out of the folder to be deleted, and the link cases check
 * both that the entries are gone and that the files outside kept their text. The listing cases
 * build small trees of their own and compare the returned paths, order included, with what a
 * filter or pattern selects.
 */
#include <filesystem>

#include "framework/utility/GameUtility.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using lktest::ScratchFolder;

namespace {

class FolderTest : public lktest::ReportTest {
protected:
    // "doomed" holds links to a folder and a file outside it, at its top and one level down.
    void SetUp() override {
        ReportTest::SetUp();
        dir.Write("outside/keep.txt", "keep");
        dir.Write("outside-file.txt", "keep too");
        dir.Write("doomed/a.txt", "a");
        dir.Write("doomed/sub/b.txt", "b");
        // The links come after the files because a symlink needs its parent folder to exist, and
        // the writes above have made doomed and doomed/sub.
        fs::create_directory_symlink(dir.path() / "outside", dir.path() / "doomed/link-dir");
        fs::create_directory_symlink(dir.path() / "outside", dir.path() / "doomed/sub/link-dir");
        fs::create_symlink(dir.path() / "outside-file.txt", dir.path() / "doomed/link-file");
    }
    // Reads the files by their real paths, not through the links, so it works once the links are
    // gone. A deletion that descended into link-dir would have taken keep.txt with it.
    void ExpectOutsideUntouched() {
        EXPECT_EQ(dir.Read("outside/keep.txt"), "keep");
        EXPECT_EQ(dir.Read("outside-file.txt"), "keep too");
    }
    ScratchFolder dir;
};

TEST_F(FolderTest, DeleteDirNeverFollowsLinksOutOfTheFolder) {
    EXPECT_TRUE(GameUtility::SafeDeleteDir(dir / "doomed", true));
    EXPECT_FALSE(dir.Exists("doomed"));
    ExpectOutsideUntouched();
}

TEST_F(FolderTest, DeleteDirContentOnlyRemovesLinksAsLinks) {
    EXPECT_TRUE(GameUtility::SafeDeleteDir(dir / "doomed", false));
    // With false as the second argument the folder itself stays. This form of fs::is_empty throws
    // on a missing path, so the line also shows that doomed still exists.
    EXPECT_TRUE(fs::is_empty(dir.path() / "doomed"));
    ExpectOutsideUntouched();
}

TEST_F(FolderTest, ClearDirNeverFollowsLinks) {
    EXPECT_TRUE(GameUtility::SafeClearDir(dir / "doomed"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "doomed"));
    ExpectOutsideUntouched();
}

TEST_F(FolderTest, DeleteDirFilesNeverFollowsLinks) {
    GameUtility::DeleteDirFiles(dir / "doomed");
    // Subfolders must go as well as files: doomed would not be empty if sub or a link were left in
    // it.
    EXPECT_TRUE(fs::is_empty(dir.path() / "doomed"));
    ExpectOutsideUntouched();
}

TEST_F(FolderTest, DeletingALinkToAFolderRemovesOnlyTheLink) {
    // Here the path passed in is itself a link. It has to be unlinked, not resolved to outside and
    // emptied there.
    EXPECT_TRUE(GameUtility::SafeDeleteDir(dir / "doomed/link-dir", true));
    EXPECT_FALSE(dir.Exists("doomed/link-dir"));
    ExpectOutsideUntouched();
}

TEST_F(FolderTest, ReadOnlyContentIsDeleted) {
    fs::permissions(dir.path() / "doomed/sub/b.txt", fs::perms::owner_read);
    // On POSIX, deleting a file needs write permission on the folder that holds it, not on the
    // file. For an ordinary user, b.txt can go only after sub has been made writable again.
    fs::permissions(dir.path() / "doomed/sub", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(GameUtility::SafeDeleteDir(dir / "doomed", true));
    EXPECT_FALSE(dir.Exists("doomed"));
}

TEST_F(FolderTest, KillEmptyDirectoryRemovesAChainOfEmptyFoldersInOneCall) {
    // Three cases side by side: an empty folder, a chain whose folders hold nothing but empty
    // folders, and a folder kept by its file while the empty one inside it goes.
    fs::create_directories(dir.path() / "tree/empty");
    fs::create_directories(dir.path() / "tree/parent/child/grandchild");
    fs::create_directories(dir.path() / "tree/full/emptyinside");
    dir.Write("tree/full/f.txt", "f");
    GameUtility::KillEmptyDirectory(dir / "tree");
    EXPECT_FALSE(dir.Exists("tree/empty"));
    // The deepest goes first, so each parent is empty by the time its turn comes.
    EXPECT_FALSE(dir.Exists("tree/parent"));
    EXPECT_FALSE(dir.Exists("tree/full/emptyinside"));
    EXPECT_TRUE(dir.Exists("tree/full/f.txt"));
    // The folder named is never removed, even when nothing is left in it.
    fs::create_directories(dir.path() / "bare/a/b");
    GameUtility::KillEmptyDirectory(dir / "bare");
    EXPECT_TRUE(dir.Exists("bare"));
    EXPECT_FALSE(dir.Exists("bare/a"));
}

TEST(FolderListingTest, ExtensionsFilterIgnoresCase) {
    ScratchFolder dir;
    dir.Write("a.png", "");
    dir.Write("deep/b.PNG", "");
    dir.Write("deep/c.txt", "");
    dir.Write("d.json", "");
    // The last argument true inverts the filter and returns files without the listed extensions.
    // The order is checked too: d.json precedes deep/c.txt because the dot sorts before the letter
    // e.
    auto others = GameUtility::GetSpecifyFilesInFolder(dir.path().string(), GameUtility::Strings{".png"}, true);
    EXPECT_EQ(*others, (GameUtility::Strings{dir / "d.json", dir / "deep/c.txt"}));
    auto pngs = GameUtility::GetSpecifyFilesInFolder(dir.path().string(), GameUtility::Strings{".png"}, false);
    EXPECT_EQ(*pngs, (GameUtility::Strings{dir / "a.png", dir / "deep/b.PNG"}));
    EXPECT_EQ(GameUtility::GetAllFilesInFolder(dir.path().string())->size(), 4u);
    // An empty folder name gives no value at all, which callers can tell apart from an empty list.
    EXPECT_FALSE(GameUtility::GetSpecifyFilesInFolder("", GameUtility::Strings{".png"}, false).has_value());
}

TEST(FolderListingTest, PatternsAndFolders) {
    ScratchFolder dir;
    dir.Write("x/a.json", "");
    dir.Write("x/y/b.json", "");
    dir.Write("c.jsonl", "");
    dir.Write("README", "");
    // The std::string argument selects the pattern overload instead of the extension list. The
    // pattern must cover the whole name, so c.jsonl is left out.
    EXPECT_EQ(*GameUtility::GetSpecifyFilesInFolder(dir.path().string(), std::string("*.json")),
              (GameUtility::Strings{dir / "x/a.json", dir / "x/y/b.json"}));
    // Each question mark takes exactly one character, here c and l; a.json has nothing left for
    // the second one. The pattern is held against the file name alone, since the full path has far
    // more than one character before .json.
    EXPECT_EQ(*GameUtility::GetSpecifyFilesInFolder(dir.path().string(), std::string("?.json?")),
              (GameUtility::Strings{dir / "c.jsonl"}));
    EXPECT_EQ(*GameUtility::GetAllDirsInFolder(dir.path().string()), (GameUtility::Strings{dir / "x", dir / "x/y"}));
    // Only the last extension counts, and it comes back in lower case with its dot. In the next
    // line the dot belongs to a folder name, so there is no extension.
    EXPECT_EQ(GameUtility::GetFileExtension("a/b.Tar.GZ"), ".gz");
    EXPECT_EQ(GameUtility::GetFileExtension("a.b/c"), "");
}

// A file name may hold "*" itself; the pattern's "*" still stands for any run there.
TEST(FolderListingTest, AStarInThePatternIsAWildcardWhereTheNameHoldsAStar) {
    ScratchFolder dir;
    dir.Write("a*bc", "");
    dir.Write("a*b", "");
    // If the two stars were paired off as equal characters, the pattern would next want c where
    // the name has b. The wildcard has to cover both characters of "*b".
    EXPECT_EQ(*GameUtility::GetSpecifyFilesInFolder(dir.path().string(), std::string("a*c")), (GameUtility::Strings{dir / "a*bc"}));
    EXPECT_EQ(*GameUtility::GetSpecifyFilesInFolder(dir.path().string(), std::string("*b")), (GameUtility::Strings{dir / "a*b"}));
}

TEST(FolderListingTest, CheckDirCreatesOnlyWhatIsMissing) {
    ScratchFolder dir;
    // The last part of the path is taken as a file name: p and q are created, file.txt is not.
    // CheckDirAndCreateWhenNeeded below creates the whole path it is given.
    GameUtility::CheckFileAndCreateDirWhenNeeded(dir / "p/q/file.txt");
    EXPECT_TRUE(fs::is_directory(dir.path() / "p/q"));
    EXPECT_FALSE(dir.Exists("p/q/file.txt"));
    GameUtility::CheckDirAndCreateWhenNeeded(dir / "r");
    EXPECT_TRUE(fs::is_directory(dir.path() / "r"));
    dir.Write("p/q/file.txt", "");
    EXPECT_TRUE(GameUtility::FileExists(dir / "p/q/file.txt"));
    // The path exists but is a folder, so it does not count as a file.
    EXPECT_FALSE(GameUtility::SafeExistsFile(dir / "p/q"));
}

}  // namespace

/*
 * Checks file operations that report failure through their result and an error line instead of an
 * exception. A table of cases drives most of it: each row runs one operation in a freshly
 * furnished folder, renders the result as text, and compares it with the expected text, the
 * expected log line and, where given, the state left on disk. Separate tests install a fault hook
 * that throws just before a finished temporary file replaces its target, to show that old content
 * survives an interruption. The hook is shared static state, so the fixture clears it after each
 * test. The last test moves a file between two file systems.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "framework/utility/GameUtility.h"
#include "platform/io/File.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using lktest::ScratchFolder;

namespace {

// Every case starts from this folder: a file to read or replace, a regular file standing where a
// folder would have to be (so nothing can be created under it, even by root), and a folder.
void Furnish(const ScratchFolder& dir) {
    // Three files in all, counting the one inside dir; the interruption tests rely on that number
    // when they look for leftovers.
    dir.Write("old.txt", "old");
    dir.Write("blocker", "a file, not a folder");
    dir.Write("dir/inner.txt", "inner");
}

// Pass typed results to these overloads: a bare string literal would choose this one, because
// pointer to bool is a built-in conversion and wins over building a std::string.
std::string Show(bool b) { return b ? "true" : "false"; }
std::string Show(const std::string& s) { return "\"" + s + "\""; }
// The prefix keeps an empty file, shown as "bytes:", apart from a missing one, shown as "null".
std::string Show(const std::optional<GameUtility::Bytes>& b) {
    return b ? "bytes:" + std::string(b->begin(), b->end()) : "null";
}
// Elements are joined without quotes, so an empty middle line shows as two commas in a row. An
// empty list and a list holding one empty string both show as "[]".
std::string Show(const GameUtility::Strings& lines) {
    std::string out = "[";
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "," : "") + lines[i];
    return out + "]";
}

// One row of the table. Rows are filled by position, so a new field belongs at the end, with a
// default, unless the existing rows are changed too.
struct Case {
    const char* name;
    // Runs the operation and returns its result already passed through Show, which lets operations
    // with different return types share one table.
    std::function<std::string(const ScratchFolder&)> act;
    std::string result;
    // Start of the one expected error line, "@" standing for the folder; empty: nothing logged.
    std::string logStart;
    // Looks at the disk after the result and the log have been compared. Rows that leave it out
    // get an empty function, which must not be called.
    std::function<void(const ScratchFolder&)> check = nullptr;
};

// The lambdas capture nothing and reach the disk through the folder they are given, so rows can be
// added, removed or reordered freely.
std::vector<Case> Cases() {
    using G = GameUtility;
    return {
        {"ReadText empty path", [](auto&) { return Show(G::SafeReadAllText("")); }, "\"\"", ""},
        {"ReadText missing file", [](auto& d) { return Show(G::SafeReadAllText(d / "none.txt")); }, "\"\"", ""},
        {"ReadText missing folder", [](auto& d) { return Show(G::SafeReadAllText(d / "no/none.txt")); }, "\"\"", ""},
        {"ReadText of a folder", [](auto& d) { return Show(G::SafeReadAllText(d / "dir")); }, "\"\"",
         "SafeReadAllText failed! path = @dir with err = "},
        {"ReadText success", [](auto& d) { return Show(G::SafeReadAllText(d / "old.txt")); }, "\"old\"", ""},
        {"ReadText drops byte-order mark",
         [](auto& d) {
             // The mark is the three bytes EF BB BF. The hex escape ends at the t because t is no
             // hex digit; text starting with a letter from a to f would be swallowed into it.
             d.Write("bom.txt", "\xEF\xBB\xBFtext");
             return Show(G::SafeReadAllText(d / "bom.txt"));
         },
         "\"text\"", ""},

        {"ReadBytes missing file", [](auto& d) { return Show(G::SafeReadAllBytes(d / "none")); }, "null", ""},
        {"ReadBytes of a folder", [](auto& d) { return Show(G::SafeReadAllBytes(d / "dir")); }, "null",
         "SafeReadAllBytes failed! path = @dir with err = "},
        {"ReadBytes success", [](auto& d) { return Show(G::SafeReadAllBytes(d / "old.txt")); }, "bytes:old", ""},
        {"ReadBytes of an empty file is not null",
         [](auto& d) {
             // Success with no content has to give an engaged optional, since null is the answer
             // for a missing file.
             d.Write("empty", "");
             return Show(G::SafeReadAllBytes(d / "empty"));
         },
         "bytes:", ""},

        {"ReadLines missing file", [](auto& d) { return Show(G::SafeReadAllLines(d / "none")); }, "[]", ""},
        {"ReadLines of a folder", [](auto& d) { return Show(G::SafeReadAllLines(d / "dir")); }, "[]",
         "SafeReadAllLines failed! path = @dir with err = "},
        {"ReadLines success",
         [](auto& d) {
             // A carriage return with line feed, a lone line feed and a lone carriage return each
             // end one line. That gives a, b, an empty line, c and d; the final line feed adds no
             // sixth line.
             d.Write("lines", "a\r\nb\n\nc\rd\n");
             return Show(G::SafeReadAllLines(d / "lines"));
         },
         "[a,b,,c,d]", ""},

        {"WriteText empty path", [](auto&) { return Show(G::SafeWriteAllText("", "x")); }, "false", ""},
        {"WriteText creates missing folder", [](auto& d) { return Show(G::SafeWriteAllText(d / "new/deep/a.txt", "x")); },
         "true", "", [](auto& d) { EXPECT_EQ(d.Read("new/deep/a.txt"), "x"); }},
        {"WriteText under a file", [](auto& d) { return Show(G::SafeWriteAllText(d / "blocker/a.txt", "x")); }, "false",
         "SafeWriteAllText failed! path = @blocker/a.txt with err = "},
        {"WriteText over a folder", [](auto& d) { return Show(G::SafeWriteAllText(d / "dir", "x")); }, "false",
         "SafeWriteAllText failed! path = @dir with err = ", [](auto& d) { EXPECT_EQ(d.Read("dir/inner.txt"), "inner"); }},
        {"WriteText replaces", [](auto& d) { return Show(G::SafeWriteAllText(d / "old.txt", "new")); }, "true", "",
         [](auto& d) { EXPECT_EQ(d.Read("old.txt"), "new"); }},
        {"WriteText replaces a read-only file",
         [](auto& d) {
             // Replacing a file by rename needs write permission on its folder, not on the file
             // itself, so the read-only target is no obstacle.
             fs::permissions(d / "old.txt", fs::perms::owner_read);
             return Show(G::SafeWriteAllText(d / "old.txt", "new"));
         },
         "true", "", [](auto& d) { EXPECT_EQ(d.Read("old.txt"), "new"); }},

        {"WriteBytes empty path", [](auto&) { return Show(G::SafeWriteAllBytes("", {1})); }, "false", ""},
        {"WriteBytes under a file", [](auto& d) { return Show(G::SafeWriteAllBytes(d / "blocker/b", {1, 2})); }, "false",
         "SafeWriteAllBytes failed! path = @blocker/b with err = "},
        {"WriteBytes success", [](auto& d) { return Show(G::SafeWriteAllBytes(d / "b", {'h', 'i'})); }, "true", "",
         [](auto& d) { EXPECT_EQ(d.Read("b"), "hi"); }},

        {"WriteLines empty path", [](auto&) { return Show(G::SafeWriteAllLines("", {"a"})); }, "false", ""},
        {"WriteLines under a file", [](auto& d) { return Show(G::SafeWriteAllLines(d / "blocker/l", {"a"})); }, "false",
         "SafeWriteAllLines failed! path = @blocker/l with err = "},
        {"WriteLines success", [](auto& d) { return Show(G::SafeWriteAllLines(d / "l", {"a", "b"})); }, "true", "",
         [](auto& d) { EXPECT_EQ(d.Read("l"), "a\nb\n"); }},

        {"DeleteFile empty path", [](auto&) { return Show(G::SafeDeleteFile("")); }, "true", ""},
        {"DeleteFile missing file", [](auto& d) { return Show(G::SafeDeleteFile(d / "none")); }, "true", ""},
        {"DeleteFile missing folder", [](auto& d) { return Show(G::SafeDeleteFile(d / "blocker/none")); }, "true", ""},
        {"DeleteFile of a folder", [](auto& d) { return Show(G::SafeDeleteFile(d / "dir")); }, "false",
         "SafeDeleteFile failed! path = @dir with err: ", [](auto& d) { EXPECT_TRUE(d.Exists("dir/inner.txt")); }},
        {"DeleteFile success", [](auto& d) { return Show(G::SafeDeleteFile(d / "old.txt")); }, "true", "",
         [](auto& d) { EXPECT_FALSE(d.Exists("old.txt")); }},

        {"Rename empty source", [](auto& d) { return Show(G::SafeRenameFile("", d / "x")); }, "false", ""},
        {"Rename missing source", [](auto& d) { return Show(G::SafeRenameFile(d / "none", d / "old.txt")); }, "true", "",
         [](auto& d) { EXPECT_EQ(d.Read("old.txt"), "old"); }},
        {"Rename into a folder under a file", [](auto& d) { return Show(G::SafeRenameFile(d / "old.txt", d / "blocker/x")); },
         "false", "SafeRenameFile failed! path = @old.txt with err: ", [](auto& d) { EXPECT_EQ(d.Read("old.txt"), "old"); }},
        {"Rename over a folder keeps both", [](auto& d) { return Show(G::SafeRenameFile(d / "old.txt", d / "dir")); },
         "false", "SafeRenameFile failed! path = @old.txt with err: ",
         [](auto& d) {
             // A refused rename must leave both sides as they were: the source under its old name
             // and the folder with its content.
             EXPECT_EQ(d.Read("old.txt"), "old");
             EXPECT_EQ(d.Read("dir/inner.txt"), "inner");
         }},
        {"Rename replaces destination",
         [](auto& d) {
             // The destination already exists from Furnish, so this covers replacement rather than
             // a plain move.
             d.Write("src", "fresh");
             return Show(G::SafeRenameFile(d / "src", d / "old.txt"));
         },
         "true", "",
         [](auto& d) {
             EXPECT_EQ(d.Read("old.txt"), "fresh");
             EXPECT_FALSE(d.Exists("src"));
         }},

        {"Copy empty source", [](auto& d) { return Show(G::SafeCopyFile("", d / "x")); }, "false", ""},
        {"Copy missing source", [](auto& d) { return Show(G::SafeCopyFile(d / "none", d / "old.txt")); }, "false", "",
         [](auto& d) { EXPECT_EQ(d.Read("old.txt"), "old"); }},
        {"Copy under a file", [](auto& d) { return Show(G::SafeCopyFile(d / "old.txt", d / "blocker/c")); }, "false",
         "SafeCopyFile failed! formFile = @old.txt, toFile = @blocker/c, with err = "},
        {"Copy creates folder", [](auto& d) { return Show(G::SafeCopyFile(d / "old.txt", d / "n/c.txt")); }, "true", "",
         [](auto& d) { EXPECT_EQ(d.Read("n/c.txt"), "old"); }},
        {"Copy onto a read-only destination",
         [](auto& d) {
             // Content goes in before the mode is changed, since an ordinary user could not write
             // the file afterwards. The copy still has to succeed over mode 0444.
             d.Write("ro", "read only");
             ::chmod((d / "ro").c_str(), 0444);
             return Show(G::SafeCopyFile(d / "old.txt", d / "ro"));
         },
         "true", "", [](auto& d) { EXPECT_EQ(d.Read("ro"), "old"); }},
        {"Copy onto itself keeps the file", [](auto& d) { return Show(G::SafeCopyFile(d / "old.txt", d / "old.txt")); },
         "true", "", [](auto& d) { EXPECT_EQ(d.Read("old.txt"), "old"); }},

        {"DeleteDir empty path", [](auto&) { return Show(G::SafeDeleteDir("", true)); }, "true", ""},
        {"DeleteDir missing folder", [](auto& d) { return Show(G::SafeDeleteDir(d / "none", true)); }, "true", ""},
        {"DeleteDir of a file", [](auto& d) { return Show(G::SafeDeleteDir(d / "blocker", true)); }, "false",
         "SafeDeleteDir failed! path = @blocker with err: ", [](auto& d) { EXPECT_TRUE(d.Exists("blocker")); }},
        {"DeleteDir with itself", [](auto& d) { return Show(G::SafeDeleteDir(d / "dir", true)); }, "true", "",
         [](auto& d) { EXPECT_FALSE(d.Exists("dir")); }},
        {"DeleteDir content only", [](auto& d) { return Show(G::SafeDeleteDir(d / "dir", false)); }, "true", "",
         [](auto& d) {
             // With false as second argument the folder itself stays and only its content goes;
             // the row above passes true and loses both.
             EXPECT_TRUE(fs::is_directory(d / "dir"));
             EXPECT_FALSE(d.Exists("dir/inner.txt"));
         }},

        {"ClearDir empty path", [](auto&) { return Show(G::SafeClearDir("")); }, "true", ""},
        {"ClearDir missing folder is created", [](auto& d) { return Show(G::SafeClearDir(d / "fresh")); }, "true", "",
         [](auto& d) { EXPECT_TRUE(fs::is_directory(d / "fresh")); }},
        {"ClearDir under a file", [](auto& d) { return Show(G::SafeClearDir(d / "blocker/sub")); }, "false",
         "SafeClearDir failed! path = @blocker/sub with err = "},
        {"ClearDir empties", [](auto& d) { return Show(G::SafeClearDir(d / "dir")); }, "true", "",
         [](auto& d) { EXPECT_TRUE(fs::is_empty(d / "dir")); }},
    };
}

// Adds removal of the fault hook to the report capture, so that tests may install a hook without
// cleaning up themselves.
class SafeFileTest : public lktest::ReportTest {
protected:
    void TearDown() override {
        // The hook is set through a static function and outlives the test that set it. Left in
        // place, it would throw in the writes of whichever test runs next.
        engine::io::File::SetFaultHookForTests(nullptr);
        ReportTest::TearDown();
    }
};

// Runs the whole table in one test. EXPECT failures let the later rows run, and the trace puts the
// row's name into each failure message.
TEST_F(SafeFileTest, EveryOperationGivesItsResultAndLogLine) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new folder for each row keeps one that deletes or replaces files from changing the
        // start state of the next.
        ScratchFolder dir;
        Furnish(dir);
        // Reports pile up across rows within this one test, so they are dropped here, after
        // furnishing, to count only what the operation logs.
        clearReports();
        EXPECT_EQ(c.act(dir), c.result);
        auto errors = reportMessages();
        if (c.logStart.empty()) {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            std::string start = c.logStart;
            // With the folder /tmp/x, "@dir" becomes "/tmp/x/dir". The loop is there because the
            // copy row names two paths and so holds two marks.
            for (size_t p; (p = start.find('@')) != std::string::npos;) start.replace(p, 1, dir.path().string() + "/");
            // Stops the test when the count is wrong, because the next lines read errors[0].
            ASSERT_EQ(errors.size(), 1u);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(errors[0].rfind(start, 0), 0u) << errors[0];
            // The wording of the reason is left open; only its presence is required.
            EXPECT_GT(errors[0].size(), start.size()) << "the line names the reason";
        }
        // Calling an empty std::function throws std::bad_function_call, so rows without a check
        // are skipped.
        if (c.check) c.check(dir);
    }
}

// Throws where the finished temporary file would replace the target, after checking that the
// target still holds its old content at that moment.
void InterruptBeforeRename(const std::string& target, const std::string& oldContent) {
    // Captures by value because the hook runs after this function has returned. The callers pass
    // temporary path strings, and references to them would dangle by then.
    engine::io::File::SetFaultHookForTests([=](const std::string& stage) {
        EXPECT_EQ(stage, "before-rename");
        // Reading a missing file gives an empty text, so a test with no earlier file passes "" as
        // the old content.
        EXPECT_EQ(GameUtility::SafeReadAllText(target), oldContent);
        // The exception leaves the write through the hook and is caught by the calling operation,
        // which answers false and logs this text as the reason.
        throw std::runtime_error("power cut");
    });
}

TEST_F(SafeFileTest, InterruptedWriteLeavesOldFileWhole) {
    ScratchFolder dir;
    Furnish(dir);
    InterruptBeforeRename(dir / "old.txt", "old");
    // The new content is much longer than the old, so even a partly overwritten target would
    // differ plainly from "old".
    EXPECT_FALSE(GameUtility::SafeWriteAllText(dir / "old.txt", std::string(100000, 'n')));
    EXPECT_EQ(dir.Read("old.txt"), "old");
    // The reason is the test's own here, so the full line can be compared instead of just its
    // start.
    EXPECT_EQ(reportMessages().at(0), "SafeWriteAllText failed! path = " + (dir / "old.txt") + " with err = power cut");
    // No half-written or temporary file is left beside it.
    EXPECT_EQ(GameUtility::GetAllFilesInFolder(dir.path().string())->size(), 3u);
}

TEST_F(SafeFileTest, InterruptedCopyLeavesOldDestinationWhole) {
    ScratchFolder dir;
    Furnish(dir);
    // Adds a fourth file to the three from Furnish, which is why the count at the end is 4: the
    // source stays and no temporary file remains.
    dir.Write("src", "new content");
    InterruptBeforeRename(dir / "old.txt", "old");
    EXPECT_FALSE(GameUtility::SafeCopyFile(dir / "src", dir / "old.txt"));
    EXPECT_EQ(dir.Read("old.txt"), "old");
    EXPECT_EQ(GameUtility::GetAllFilesInFolder(dir.path().string())->size(), 4u);
}

TEST_F(SafeFileTest, InterruptedFirstWriteLeavesNoFile) {
    // Furnish is left out on purpose: the folder starts empty, so anything found in it afterwards
    // would be a leftover of the failed write.
    ScratchFolder dir;
    InterruptBeforeRename(dir / "version.bytes", "");
    EXPECT_FALSE(GameUtility::SafeWriteAllBytes(dir / "version.bytes", {'1'}));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(SafeFileTest, RenameAcrossFileSystemsMovesTheFile) {
    ScratchFolder dir;
    Furnish(dir);
    fs::path other = "/dev/shm";
    struct stat a {}, b {};
    // Equal device numbers mean one file system, where a plain rename would do. The test is
    // skipped then, and also when either path cannot be examined.
    if (::stat(dir.path().c_str(), &a) != 0 || ::stat(other.c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    // The process id keeps test runs going on at the same time from sharing one destination in
    // this common folder.
    fs::path dest = other / ("lk-move-" + std::to_string(::getpid()));
    // The destination exists beforehand, so the move also has to replace it. The unnamed stream
    // closes at the end of the statement, which puts the text in the file before the move.
    std::ofstream(dest) << "stale";
    EXPECT_TRUE(GameUtility::SafeRenameFile(dir / "old.txt", dest.string()));
    EXPECT_FALSE(dir.Exists("old.txt"));
    EXPECT_EQ(GameUtility::SafeReadAllText(dest.string()), "old");
    // The destination lies outside the scratch folder and has to be removed by hand.
    fs::remove(dest);
}

}  // namespace

// The shared utilities as scripts call them: GameUtility's files with bytes as Lua strings and
// by-reference texts as results, NexaUtil's null-safe setters, BiEvent, and SimpleHttp with a
// Lua function as its completion callback.
#include <filesystem>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/net/HttpClient.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Joins the Lua bindings with the capture of error reports, so a test can run a script and then
// check what was logged.
class UtilityLuaTest : public lktest::WithBindings<lktest::ReportTest> {};

TEST_F(UtilityLuaTest, FilesAreReadAndWrittenWithBytesAsLuaStrings) {
    lktest::TempDir dir;
    env->SetGlobal("dir", dir.str());
    // The doubled backslash leaves a \0 escape for Lua to read, which puts a real zero byte into
    // the written data. The folder a does not exist yet and is created by the first write.
    Run("local U = Client.GameUtility\n"
        "wrote = U.SafeWriteAllText(dir .. '/a/b.json', '{}')\n"
        "text = U.SafeReadAllText(dir .. '/a/b.json')\n"
        "U.SafeWriteAllBytes(dir .. '/a/c.png', 'P\\0NG')\n"
        "bytes = U.SafeReadAllBytes(dir .. '/a/c.png')\n"
        "missing = U.SafeReadAllBytes(dir .. '/none.bin')\n"
        "missingText = U.SafeReadAllText(dir .. '/none.txt')\n"
        "jsons = U.GetSpecifyFilesInFolder(dir, '*.json')\n"
        "notPng = U.GetSpecifyFilesInFolder(dir, {'.png'}, true)\n"
        "deleted = U.SafeDeleteDir(dir .. '/a')\n"
        "gone = not U.FileExists(dir .. '/a/b.json')");
    EXPECT_TRUE(Eval<bool>("return wrote"));
    EXPECT_EQ(Eval<std::string>("return text"), "{}");
    // The length is given because building a string from the literal alone would stop at the zero
    // byte and leave just "P".
    EXPECT_EQ(Eval<std::string>("return bytes"), std::string("P\0NG", 4));
    // As in C++, missing bytes are told apart from empty ones, here by nil, while missing text is
    // simply empty.
    EXPECT_TRUE(Eval<bool>("return missing == nil and missingText == ''"));
    EXPECT_TRUE(Eval<bool>("return #jsons == 1 and jsons[1]:sub(-6) == 'b.json'"));
    // With true as third argument the list names endings to leave out: of b.json and c.png only
    // the first remains.
    EXPECT_TRUE(Eval<bool>("return #notPng == 1 and notPng[1]:sub(-6) == 'b.json'"));
    EXPECT_TRUE(Eval<bool>("return deleted and gone"));
    // Reading files that do not exist is an ordinary answer and leaves no error line.
    EXPECT_TRUE(reportMessages().empty());
}

// A Lua string may hold NUL bytes; the file system would take the name only up to the first of
// them and act on another file.
TEST_F(UtilityLuaTest, APathHoldingANulByteNamesNoFileAndIsRefused) {
    lktest::TempDir dir;
    env->SetGlobal("dir", dir.str());
    // Cut off at the zero byte, the bad path would name exactly this file, so its content shows
    // whether any call went astray.
    dir.Write("a", "kept");
    Run("local U = Client.GameUtility\n"
        "local bad = dir .. '/a\\0b'\n"
        "results = {U.SafeWriteAllText(bad, 'x'), U.SafeWriteAllBytes(bad, 'x'), U.SafeWriteAllLines(bad, {'x'}),\n"
        "           U.SafeCopyFile(dir .. '/a', dir .. '/c\\0d'), U.SafeRenameFile(dir .. '/a', dir .. '/e\\0f'),\n"
        "           U.SafeDeleteFile(bad), U.SafeDeleteDir(dir .. '\\0x'), U.SafeClearDir(dir .. '\\0x'),\n"
        "           U.FileExists(bad), U.SafeExistsFile(bad)}\n"
        "read = U.SafeReadAllText(bad) .. tostring(U.SafeReadAllBytes(bad)) .. #U.SafeReadAllLines(bad)");
    // Deleting a path that is merely missing answers true elsewhere, so false here shows a
    // refusal. Lua tables count from 1.
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(Eval<bool>("return results[" + std::to_string(i) + "]")) << i;
    // An empty text, nil turned into text and a line count of 0, joined together.
    EXPECT_EQ(Eval<std::string>("return read"), "nil0");
    EXPECT_EQ(lktest::TempDir::ReadFile(dir.path() / "a"), "kept");
    // The names c and e are what the copy and rename targets would shrink to at their zero byte.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "c"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "e"));
    const auto logged = reportMessages();
    // Thirteen calls were made. Eight that change files and three that read give eleven lines; the
    // two existence checks answer false without one.
    ASSERT_EQ(logged.size(), 11u);
    EXPECT_NE(logged[0].find("SafeWriteAllText failed! path = "), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("the path holds a NUL character"), std::string::npos) << logged[0];
    // These two raise an error in the script instead of returning a failure value.
    EXPECT_NE(ErrorOf("Client.GameUtility.CheckDirAndCreateWhenNeeded(dir .. '/n\\0m')").find("NUL character"), std::string::npos);
    EXPECT_NE(ErrorOf("Client.GameUtility.MD5File(dir .. '/a\\0b')").find("NUL character"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "n"));
}

TEST_F(UtilityLuaTest, ByReferenceTextsComeBackAsResultsAndBytesAsStrings) {
    // Lua cannot pass a string by reference, so the changed text is handed back as the result.
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.UrlEncode('a+b?c%d#e&f')"), "a%2Bb%3Fc%25d%23e%26f");
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.ReplaceUrlStr('a-b-c', '-', '/')"), "a/b/c");
    // Lua reads \171 as a decimal byte value, and 171 is AB in hexadecimal.
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.ByteArrayToHexString('\\1\\171')"), "01AB");
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.ComputeStringMd5('')"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(Eval<bool>("return Client.GameUtility.QvAnimationMode and Client.GameUtility.UseTileMeshMap"));
    lktest::TempDir dir;
    env->SetGlobal("file", dir.Write("f.txt", "abc"));
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.MD5File(file)"), "900150983CD24FB0D6963F7D28E17F72");
    // The C++ exception arrives as a Lua error that starts with the name of the called function.
    EXPECT_NE(ErrorOf("Client.GameUtility.HashFile(file, 'sha256')").find("GameUtility.HashFile: "), std::string::npos);
}

TEST_F(UtilityLuaTest, NexaUtilIgnoresMissingTargetsAndBiEventAcceptsAnEvent) {
    // All calls form one script, so the first that failed would stop it and its message would
    // appear in place of "no error".
    EXPECT_EQ(ErrorOf("local N = Client.GameEx.NexaUtil\n"
                      "N.SetWorldPos(nil, 1, 2, 3)\n N.SetLocalWorldPos(nil, 1, 2, 3)\n"
                      "N.SetTextContext(nil, 'x')\n N.SetImageSprite(nil, nil, true)\n"
                      "N.BindButtonClick(nil, function() end)\n"
                      "Client.GameEx.BiEvent.SendBIEvent('LOGIN')"),
              "no error");
    // Milliseconds since 1970 passed 1.6e12 in 2020; a value in seconds would be a thousand times
    // too small.
    EXPECT_GT(Eval<double>("return Client.GameEx.NexaUtil.GetCurrentMillis()"), 1.6e12);
}

// Adds a local server to the Lua fixture, with one route that echoes the body and one that waits
// at a gate.
class SimpleHttpLuaTest : public UtilityLuaTest {
protected:
    void SetUp() override {
        // Comes first because the last line of this method needs the Lua environment.
        UtilityLuaTest::SetUp();
        engine::net::HttpClient::SetPollWait(5);
        srv.server().Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
            header = req.get_header_value("gameId");
            res.set_content("echo:" + req.body, "text/plain");
        });
        srv.server().Post("/hang", [this](const httplib::Request&, httplib::Response& res) {
            srv.gate().Wait();
            res.set_content("late", "text/plain");
        });
        srv.Start();
        env->SetGlobal("base", srv.Url(""));
    }
    bool StepUntilLua(const std::string& condition) {
        // The condition is Lua text evaluated after each frame, so it can watch globals that a
        // script's callback sets. The frame limit keeps a lost callback from hanging the test.
        for (int i = 0; i < 4000 && !Eval<bool>("return " + condition); ++i) StepFrames(1);
        return Eval<bool>("return " + condition);
    }
    lktest::LoopbackServer srv;
    std::string header;
};

TEST_F(SimpleHttpLuaTest, PostCallsTheLuaFunctionOnceWithTheFinishedRequest) {
    // The callback stores what it sees in globals, because the request it receives is looked at
    // only inside the function.
    Run("calls = 0\n"
        "Client.SimpleHttp.HttpPost(base .. '/post', {gameId = '7'}, 'payload', function(r)\n"
        "  calls = calls + 1\n  status, body, ok = r.status, r.body, r:Succeeded()\nend)");
    ASSERT_TRUE(StepUntilLua("calls > 0"));
    // Further frames would expose a second call and let the request's object disappear.
    StepFrames(3);
    EXPECT_EQ(Eval<int>("return calls"), 1);
    EXPECT_EQ(Eval<int>("return status"), 200);
    EXPECT_EQ(Eval<std::string>("return body"), "echo:payload");
    EXPECT_TRUE(Eval<bool>("return ok"));
    EXPECT_EQ(header, "7");
    EXPECT_EQ(engine::SceneObject::Find("SimpleHttp"), nullptr);
}

TEST_F(SimpleHttpLuaTest, TimeOutCallsTheLuaFunctionWithNilAndAScriptErrorIsReported) {
    // Form data and body may both be nil. The counter and gotNil are set before error() is raised,
    // so they can still be read afterwards.
    Run("calls = 0\n"
        "Client.SimpleHttp.HttpPost(base .. '/hang', nil, nil, function(r)\n"
        "  calls = calls + 1\n  gotNil = r == nil\n  error('script broke')\nend, 0.1)");
    ASSERT_TRUE(StepUntilLua("calls > 0"));
    // Lets the held answer go after the time-out; the count must stay at 1.
    srv.gate().Open();
    StepFrames(3);
    EXPECT_EQ(Eval<int>("return calls"), 1);
    EXPECT_TRUE(Eval<bool>("return gotNil"));
    // A script error in the callback is logged in the same way as a C++ exception, with the
    // script's message included.
    EXPECT_TRUE(log().Contains("http timeout callback got exception "));
    EXPECT_TRUE(log().Contains("script broke"));
}

}  // namespace

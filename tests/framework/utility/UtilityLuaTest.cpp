// The shared utilities as scripts call them: GameUtility's files with bytes as Lua strings and
// by-reference texts as results, NexaUtil's null-safe setters, BiEvent, and SimpleHttp with a
// Lua function as its completion callback.
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/net/HttpClient.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempDir.h"

namespace {

class UtilityLuaTest : public lktest::WithBindings<lktest::ReportTest> {};

TEST_F(UtilityLuaTest, FilesAreReadAndWrittenWithBytesAsLuaStrings) {
    lktest::TempDir dir;
    env->SetGlobal("dir", dir.str());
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
    EXPECT_EQ(Eval<std::string>("return bytes"), std::string("P\0NG", 4));
    EXPECT_TRUE(Eval<bool>("return missing == nil and missingText == ''"));
    EXPECT_TRUE(Eval<bool>("return #jsons == 1 and jsons[1]:sub(-6) == 'b.json'"));
    EXPECT_TRUE(Eval<bool>("return #notPng == 1 and notPng[1]:sub(-6) == 'b.json'"));
    EXPECT_TRUE(Eval<bool>("return deleted and gone"));
    EXPECT_TRUE(reportMessages().empty());
}

TEST_F(UtilityLuaTest, ByReferenceTextsComeBackAsResultsAndBytesAsStrings) {
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.UrlEncode('a+b?c%d#e&f')"), "a%2Bb%3Fc%25d%23e%26f");
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.ReplaceUrlStr('a-b-c', '-', '/')"), "a/b/c");
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.ByteArrayToHexString('\\1\\171')"), "01AB");
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.ComputeStringMd5('')"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(Eval<bool>("return Client.GameUtility.QvAnimationMode and Client.GameUtility.UseTileMeshMap"));
    lktest::TempDir dir;
    env->SetGlobal("file", dir.Write("f.txt", "abc"));
    EXPECT_EQ(Eval<std::string>("return Client.GameUtility.MD5File(file)"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_NE(ErrorOf("Client.GameUtility.HashFile(file, 'sha256')").find("GameUtility.HashFile: "), std::string::npos);
}

TEST_F(UtilityLuaTest, NexaUtilIgnoresMissingTargetsAndBiEventAcceptsAnEvent) {
    EXPECT_EQ(ErrorOf("local N = Client.GameEx.NexaUtil\n"
                      "N.SetWorldPos(nil, 1, 2, 3)\n N.SetLocalWorldPos(nil, 1, 2, 3)\n"
                      "N.SetTextContext(nil, 'x')\n N.SetImageSprite(nil, nil, true)\n"
                      "N.BindButtonClick(nil, function() end)\n"
                      "Client.GameEx.BiEvent.SendBIEvent('LOGIN')"),
              "no error");
    EXPECT_GT(Eval<double>("return Client.GameEx.NexaUtil.GetCurrentMillis()"), 1.6e12);
}

class SimpleHttpLuaTest : public UtilityLuaTest {
protected:
    void SetUp() override {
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
        for (int i = 0; i < 4000 && !Eval<bool>("return " + condition); ++i) StepFrames(1);
        return Eval<bool>("return " + condition);
    }
    lktest::LoopbackServer srv;
    std::string header;
};

TEST_F(SimpleHttpLuaTest, PostCallsTheLuaFunctionOnceWithTheFinishedRequest) {
    Run("calls = 0\n"
        "Client.SimpleHttp.HttpPost(base .. '/post', {gameId = '7'}, 'payload', function(r)\n"
        "  calls = calls + 1\n  status, body, ok = r.status, r.body, r:Succeeded()\nend)");
    ASSERT_TRUE(StepUntilLua("calls > 0"));
    StepFrames(3);
    EXPECT_EQ(Eval<int>("return calls"), 1);
    EXPECT_EQ(Eval<int>("return status"), 200);
    EXPECT_EQ(Eval<std::string>("return body"), "echo:payload");
    EXPECT_TRUE(Eval<bool>("return ok"));
    EXPECT_EQ(header, "7");
    EXPECT_EQ(engine::SceneObject::Find("SimpleHttp"), nullptr);
}

TEST_F(SimpleHttpLuaTest, TimeOutCallsTheLuaFunctionWithNilAndAScriptErrorIsReported) {
    Run("calls = 0\n"
        "Client.SimpleHttp.HttpPost(base .. '/hang', nil, nil, function(r)\n"
        "  calls = calls + 1\n  gotNil = r == nil\n  error('script broke')\nend, 0.1)");
    ASSERT_TRUE(StepUntilLua("calls > 0"));
    srv.gate().Open();
    StepFrames(3);
    EXPECT_EQ(Eval<int>("return calls"), 1);
    EXPECT_TRUE(Eval<bool>("return gotNil"));
    EXPECT_TRUE(log().Contains("http timeout callback got exception "));
    EXPECT_TRUE(log().Contains("script broke"));
}

}  // namespace

// The log as scripts call it: formatted forms take their arguments as Lua values, errors go to
// the report hook, lines from LoggerHelper's queue are replayed in the next frame.
#include <string>
#include <vector>

#include "framework/log/Logger.h"
#include "framework/log/LoggerHelper.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/ReportCapture.h"

namespace {

// Combines the report capture with script bindings, so a chunk run in Lua can be checked through
// the native report list.
class LoggerLuaTest : public lktest::WithBindings<lktest::ReportTest> {};

struct ReportRow {
    const char* chunk;
    std::vector<std::string> reports;
};

TEST_F(LoggerLuaTest, ErrorsAndAssertsReachTheReportHookWithTheirArguments) {
    // LogError puts the first argument behind the formatted text: 'x={0}' with 5 gives "x=5" and
    // then "5", and '{1}:' with 1.5 and true gives "True:" and then "1.5". Without arguments the
    // placeholder stays. A failed Assert with a nil or absent message reports nothing.
    const std::vector<ReportRow> rows = {
        {"Client.Logger.LogError('a', 'b')", {"ab"}},
        {"Client.Logger.LogError('x={0}', 5)", {"x=55"}},
        {"Client.Logger.LogError('{1}:', 1.5, true)", {"True:1.5"}},
        {"Client.Logger.LogError('plain {0}')", {"plain {0}"}},
        {"Client.Logger.Assert(false, 'broken')", {"broken"}},
        {"Client.Logger.Assert(false, 'n={0}', 3)", {"n=33"}},
        {"Client.Logger.Assert(false, nil)", {}},
        {"Client.Logger.Assert(true, 'fine')", {}},
        {"Client.Logger.Assert(false)", {}},
    };
    for (const auto& row : rows) {
        // Reports pile up over the fixture's life, so each row starts from an empty list.
        clearReports();
        Run(row.chunk);
        EXPECT_EQ(reportMessages(), row.reports) << row.chunk;
    }
}

TEST_F(LoggerLuaTest, LinesAreWrittenAndTheReportContextIsTheScripts) {
    // The flag is static and outlasts this test, so it is switched back after the chunk has run.
    Logger::m_supportRichText = false;
    Run("Client.Logger.Info('hello')\n"
        "Client.Logger.Log('n {0}', true)\n"
        "Client.Logger.ReleaseLog('released')\n"
        "Client.Logger.platChannel = 'googleplay'");
    Logger::m_supportRichText = true;
    EXPECT_TRUE(log().Contains("hello"));
    // The text before " -- " is left unchecked, and a Lua true is written as "True".
    EXPECT_TRUE(log().Contains(" -- n True"));
    EXPECT_EQ(log().CountExact("released"), 1);
    // Set by the script and read natively; sceneName below goes the other way.
    EXPECT_EQ(Logger::platChannel, "googleplay");
    EXPECT_EQ(Eval<std::string>("return Client.Logger.sceneName"), "Launch");
    // The report hook's own steps stay native.
    EXPECT_TRUE(Eval<bool>("return Client.Logger.UploadErrorLog == nil and Client.Logger.AddError == nil"));
}

TEST_F(LoggerLuaTest, QueuedErrorOfLoggerHelperIsReportedInTheNextFrame) {
    // Startup makes sure the helper exists, since without one the queued line would not be
    // replayed.
    Run("Client.LoggerHelper.Instance:Startup()\n"
        "Client.LoggerHelper.LogToMainThread(Client.LoggerHelper.LOG_TYPE.LOG_ERR, 'queued')");
    EXPECT_TRUE(reportMessages().empty());
    StepFrames(1);
    EXPECT_EQ(reportMessages(), std::vector<std::string>{"queued"});
}

}  // namespace

/*
 * Checks the logger's two outputs: lines in the engine log and messages handed to the report
 * transport. Debug output depends on a static level and a rich-text flag, while release lines and
 * errors get through at the levels tried here. LogError goes to the report directly; engine errors
 * get there only through LoggerHelper, which listens to the engine log. Tests that expect engine
 * errors or queued lines in the report therefore create the helper first.
 */
#include <functional>
#include <regex>
#include <utility>

#include "framework/log/Logger.h"
#include "framework/log/LoggerHelper.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "tests/support/ReportCapture.h"

using engine::LogType;
using Pellnet::DEBUGLEVEL;

namespace {

using Lines = std::vector<std::pair<LogType, std::string>>;
using Messages = std::vector<std::string>;

class LoggerTest : public lktest::ReportTest {
protected:
    // Reduces the captured lines to type and text, so that a whole log can be compared in one
    // step.
    Lines engineLines() {
        Lines out;
        for (auto& l : log().lines) out.emplace_back(l.type, l.message);
        return out;
    }
};

// One call under one setting, with what it must write to each output. An empty list means that
// nothing may be written there.
struct GateRow {
    const char* what;
    DEBUGLEVEL level;
    bool richText;
    std::function<void()> act;
    Lines lines;        // engine log lines written
    Messages reports;   // report messages handed to the transport
};

TEST_F(LoggerTest, DebugLinesFollowTheGateAndRichTextReleaseAndErrorLinesDoNot) {
    // Calls that follow the gate write at DEBUG and are silent at the other levels tried, even
    // Info at level INFO. Tags are added by Info and the Debug calls, not by Log. LogError skips
    // the engine log and puts its argument behind the formatted text, so "x={0}" with 5 becomes
    // "x=5" plus "5".
    const std::vector<GateRow> rows = {
        {"Info, rich", DEBUGLEVEL::DEBUG, true, [] { Logger::Info("i"); },
         {{LogType::Log, "<b><color=cyan>i</color></b>"}}, {}},
        {"Info, plain", DEBUGLEVEL::DEBUG, false, [] { Logger::Info("i"); }, {{LogType::Log, "i"}}, {}},
        {"Info, level INFO", DEBUGLEVEL::INFO, true, [] { Logger::Info("i"); }, {}, {}},
        {"DebugSuccess, rich", DEBUGLEVEL::DEBUG, true, [] { Logger::DebugSuccess("s"); },
         {{LogType::Log, "<b><color=green>s</color></b>"}}, {}},
        {"DebugSuccess, level WARNING", DEBUGLEVEL::WARNING, true, [] { Logger::DebugSuccess("s"); }, {}, {}},
        {"DebugWarning, rich", DEBUGLEVEL::DEBUG, true, [] { Logger::DebugWarning("w"); },
         {{LogType::Warning, "<b><color=orange>w</color></b>"}}, {}},
        {"DebugWarning, plain", DEBUGLEVEL::DEBUG, false, [] { Logger::DebugWarning("w"); },
         {{LogType::Warning, "w"}}, {}},
        // The engine's error channel reaches the report hook once, through the helper.
        {"DebugError, rich", DEBUGLEVEL::DEBUG, true, [] { Logger::DebugError("e"); },
         {{LogType::Error, "<b><color=red>e</color></b>"}}, {"<b><color=red>e</color></b> \n"}},
        {"DebugError, plain", DEBUGLEVEL::DEBUG, false, [] { Logger::DebugError("e"); },
         {{LogType::Error, "e"}}, {"e \n"}},
        {"DebugError, level ERROR", DEBUGLEVEL::ERROR, true, [] { Logger::DebugError("e"); }, {}, {}},
        {"Log, rich (never tagged)", DEBUGLEVEL::DEBUG, true, [] { Logger::Log("p"); }, {{LogType::Log, "p"}}, {}},
        {"Log, level INFO", DEBUGLEVEL::INFO, true, [] { Logger::Log("p"); }, {}, {}},
        {"LogWarning with an argument", DEBUGLEVEL::DEBUG, true, [] { Logger::LogWarning("a", "b"); },
         {{LogType::Warning, "ab"}}, {}},
        {"LogWarning, level INFO", DEBUGLEVEL::INFO, true, [] { Logger::LogWarning("a", "b"); }, {}, {}},
        {"ReleaseLog, level DEBUG", DEBUGLEVEL::DEBUG, true, [] { Logger::ReleaseLog("r {0}"); },
         {{LogType::Log, "r {0}"}}, {}},
        {"ReleaseLog, level NOLOG", DEBUGLEVEL::NOLOG, true, [] { Logger::ReleaseLog("r"); }, {{LogType::Log, "r"}}, {}},
        {"LogError, level DEBUG", DEBUGLEVEL::DEBUG, true, [] { Logger::LogError("a", "b"); }, {}, {"ab"}},
        {"LogError, level NOLOG", DEBUGLEVEL::NOLOG, true, [] { Logger::LogError("x={0}", 5); }, {}, {"x=55"}},
    };
    // Needed for the DebugError rows: without a listener the engine error would not become a
    // report.
    LoggerHelper::Instance();
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        log().lines.clear();
        clearReports();
        // Both settings are static and written for each row, so no row depends on the one before
        // it.
        Pellnet::Dbg::debugLevel = row.level;
        Logger::m_supportRichText = row.richText;
        row.act();
        EXPECT_EQ(engineLines(), row.lines);
        EXPECT_EQ(reportMessages(), row.reports);
    }
}

TEST_F(LoggerTest, ToMainThreadLinesAreGatedButErrorLinesAreNot) {
    LoggerHelper::Instance();
    Pellnet::Dbg::debugLevel = DEBUGLEVEL::INFO;
    // The gate is applied to this line although it is queued; at level INFO it is gone even after
    // the frame.
    Logger::LogToMainThread("dropped {0}", 1);
    Logger::LogErrorToMainThread("kept ", "err");
    StepFrames(1);
    EXPECT_TRUE(log().lines.empty());
    EXPECT_EQ(reportMessages(), Messages{"kept err"});
}

TEST_F(LoggerTest, TimedLogCarriesLocalDateAndTime) {
    Logger::Log("hello {0}", 7);
    ASSERT_EQ(log().lines.size(), 1u);
    // regex_match has to cover the whole line, so nothing may stand before the date or after the
    // text.
    EXPECT_TRUE(std::regex_match(log().lines[0].message,
                                 std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} -- hello 7)")))
        << log().lines[0].message;
}

TEST_F(LoggerTest, ErrorReportLineCarriesTheUpdatersVersions) {
    auto* updater = AssetbundleUpdater::Instance();
    updater->clientAppVersion = "1.2.0";
    updater->serverAppVersion = "1.3.0";
    updater->clientResVersion = "1.2.5";
    updater->serverResVersion = "1.3.1";
    Logger::LogError("x={0}", 5);
    ASSERT_EQ(reports().size(), 1u);
    // The line that is sent has the four versions in front and the message after a line break.
    EXPECT_EQ(reports()[0].line,
              "clientAppVersion:1.2.0_serverAppVersion:1.3.0_clientResVersion:1.2.5_serverResVersion:1.3.1\nx=55");
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(LoggerTest, ErrorReportBeforeTheUpdaterHasEmptyVersionsAndCreatesNothing) {
    Logger::LogError("a", "b");
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0].line, "clientAppVersion:_serverAppVersion:_clientResVersion:_serverResVersion:\nab");
    // FindObjectOfType only searches. Reporting an error must read the versions without creating
    // an updater as a side effect.
    EXPECT_EQ(engine::SceneObject::FindObjectOfType<AssetbundleUpdater>(), nullptr);
}

TEST_F(LoggerTest, EngineErrorsAssertsAndExceptionsAreReportedWarningsAndLogsAreNot) {
    LoggerHelper::Instance();
    engine::Debug::Log("plain");
    engine::Debug::LogWarning("warn");
    engine::Debug::LogError("err");
    engine::Debug::LogAssertion("assert");
    engine::Debug::LogException("boom", "  at Somewhere");
    // The trace follows the message after a space and a line break; it is empty for the first two,
    // so those end at the break.
    EXPECT_EQ(reportMessages(), (Messages{"err \n", "assert \n", "boom \n  at Somewhere"}));
}

// Lets an exception escape from a frame hook, which the engine has to catch and log for the frame
// to go on.
struct ThrowsInUpdate : engine::Component {
    void Update() override { throw std::runtime_error("hook failed"); }
};

TEST_F(LoggerTest, ExceptionEscapingAHookReachesTheReportOnce) {
    LoggerHelper::Instance();
    engine::SceneObject::Create("Thrower")->AddComponent<ThrowsInUpdate>();
    StepFrames(1);
    auto messages = reportMessages();
    ASSERT_EQ(messages.size(), 1u);
    // Finding the text at position 0 makes this a prefix test; the trace behind it may vary but
    // has to name the hook.
    EXPECT_EQ(messages[0].rfind("Exception: hook failed \n", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("ThrowsInUpdate.Update"), std::string::npos) << messages[0];
}

TEST_F(LoggerTest, LogErrorIsNotFedBackThroughTheEngineLog) {
    // With the helper listening, a LogError that also wrote to the engine log would be reported
    // twice.
    LoggerHelper::Instance();
    Logger::LogError("once");
    EXPECT_EQ(reportMessages(), Messages{"once"});
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(LoggerTest, BadFormatIsReportedUnformattedWithAWarning) {
    // "{1}" asks for a second argument and only one is given. The raw text is still reported,
    // without "x" behind it, and the engine log gets a warning.
    EXPECT_NO_THROW(Logger::LogError("bad {1}", "x"));
    EXPECT_EQ(reportMessages(), Messages{"bad {1}"});
    EXPECT_EQ(log().Count(LogType::Warning), 1);
    EXPECT_TRUE(log().Contains("bad {1}"));
}

TEST_F(LoggerTest, AssertReportsOnlyFailedConditions) {
    Logger::Assert(false);
    Logger::Assert(true, "no");
    // The cast gives the null pointer a definite type for choosing the overload. A failed
    // condition with a null message is silent, like one with no message.
    Logger::Assert(false, static_cast<const char*>(nullptr));
    Logger::Assert(false, "m");
    Logger::Assert(false, "v={0}", 3);
    EXPECT_EQ(reportMessages(), (Messages{"m", "v=33"}));
}

TEST_F(LoggerTest, CheckReportErrorJoinsAndEmptiesThePendingTexts) {
    // With nothing pending, no empty report may go out.
    Logger::CheckReportError();
    EXPECT_TRUE(reports().empty());
    Logger::AddError("a");
    Logger::AddError("");
    Logger::AddError("b");
    LoggerHelper::Instance()->CheckReport();
    // An empty text is skipped and the others are each followed by " | " and a line break, so "a"
    // and "b" form one message.
    EXPECT_EQ(reportMessages(), Messages{"a | \nb | \n"});
    // Emptying the list keeps the next check from sending the same texts again.
    EXPECT_TRUE(Logger::m_errorList.empty());
}

TEST_F(LoggerTest, StackTraceReportStartsWithTheMessageThenOneLinePerFrame) {
    Logger::LogStackTrace("where");
    auto messages = reportMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("where\r\n ", 0), 0u);
    // One break ends the message line, so three or more mean at least two further lines for the
    // trace.
    EXPECT_GE(std::count(messages[0].begin(), messages[0].end(), '\n'), 3);
}

TEST_F(LoggerTest, UsedMemoryIsWholeMegabytes) {
    // The pattern has no place for a decimal point, so a value such as "12.5 mb" would fail.
    EXPECT_TRUE(std::regex_match(Logger::useMemory(), std::regex(R"(\d+ mb)"))) << Logger::useMemory();
}

}  // namespace

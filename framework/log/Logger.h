#pragma once
// The logging facade of the client and the scripts. Debug lines (plain, success, warning, error;
// colour-tagged while rich text is on) are written only while the socket client's debug level is
// DEBUG; release lines always; errors never go to the local log but become error report lines
// (client and server versions, then the message) handed to the report transport.
#include <functional>
#include <string>
#include <vector>

#include "framework/log/LogArgs.h"

class Logger {
public:
    using Args = logargs::Args;
    using ReportTransport = std::function<void(const std::string& reportLine)>;

    // Debug lines: written only while the debug level gate passes.
    static void Info(const std::string& obj);
    static void DebugSuccess(const std::string& obj);
    static void DebugWarning(const std::string& obj);
    static void DebugError(const std::string& obj);
    static void Log(const std::string& obj);
    // Stamped with the local date and time.
    static void Log(const std::string& msg, const Args& args);
    static void LogWarning(const std::string& msg, const Args& args = {});
    // From any thread; the main thread writes the line in its next frame.
    static void LogToMainThread(const std::string& msg, const Args& args = {});
    // From any thread; reported on the main thread in its next frame. Errors are never gated.
    static void LogErrorToMainThread(const std::string& msg, const Args& args = {});

    // Always written.
    static void ReleaseLog(const std::string& msg);

    // Error report lines; nothing is written to the local log.
    static void LogError(const std::string& msg, const Args& args = {});
    static void Assert(bool cond);
    static void Assert(bool cond, const std::string& msg);
    static void Assert(bool cond, const char* obj);  // a null obj reports nothing
    static void Assert(bool cond, const std::string& msg, const Args& args);
    static void LogStackTrace(const std::string& msg);

    // Pending error texts, joined into one report.
    static void CheckReportError();
    static void AddError(const std::string& msg);
    static void SendToHttpSvr(const std::string& msg);

    static void Watch();
    static long long useTime();
    static std::string useMemory();

    // The error-report hook: composes the report line and hands it to the transport.
    static void UploadErrorLog(const std::string& msg);
    static std::string ComposeErrorReport(const std::string& msg);
    // The desktop transport writes to standard error with the console log; a null transport
    // restores it.
    static void SetReportTransport(ReportTransport transport);

    // Formatted forms: Logger::LogError("x={0}", 5).
    template <logargs::Arg A, logargs::Arg... R>
    static void Log(const std::string& msg, const A& a, const R&... r) { Log(msg, logargs::Make(a, r...)); }
    template <logargs::Arg A, logargs::Arg... R>
    static void LogWarning(const std::string& msg, const A& a, const R&... r) { LogWarning(msg, logargs::Make(a, r...)); }
    template <logargs::Arg A, logargs::Arg... R>
    static void LogToMainThread(const std::string& msg, const A& a, const R&... r) {
        LogToMainThread(msg, logargs::Make(a, r...));
    }
    template <logargs::Arg A, logargs::Arg... R>
    static void LogErrorToMainThread(const std::string& msg, const A& a, const R&... r) {
        LogErrorToMainThread(msg, logargs::Make(a, r...));
    }
    template <logargs::Arg A, logargs::Arg... R>
    static void LogError(const std::string& msg, const A& a, const R&... r) { LogError(msg, logargs::Make(a, r...)); }
    template <logargs::Arg A, logargs::Arg... R>
    static void Assert(bool cond, const std::string& msg, const A& a, const R&... r) {
        if (!cond) Assert(cond, msg, logargs::Make(a, r...));
    }

    // Pending error reports and their state.
    static inline std::vector<std::string> m_errorList;
    static inline bool m_canTakeError = true;
    static inline bool m_isInit = false;
    static inline int counter = 0;
    static constexpr int logCountMax = 20;
    static inline std::string sb;

    // Report context, written by the scripts and the client.
    static inline std::string clientVerstion;
    static inline std::string loginUid;
    static inline std::string localIP;
    static inline std::string platName;
    static inline std::string sceneName = "Launch";
    static inline std::string DEBUG_BUILD_VER = "larkmoor-native";
    static inline std::string platChannel = "outnet";

    static inline bool m_supportRichText = true;

private:
    static bool DebugGate();
    static void RegisterReset();
};

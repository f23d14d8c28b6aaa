#include "framework/log/Logger.h"

#include <execinfo.h>
#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <exception>

#include "framework/log/LoggerHelper.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StringUtil.h"
#include "services/net/Dbg.h"

namespace {

const char* const kInfoTag = "<b><color=cyan>{0}</color></b>";
const char* const kSuccessTag = "<b><color=green>{0}</color></b>";
const char* const kWarningTag = "<b><color=orange>{0}</color></b>";
const char* const kErrorTag = "<b><color=red>{0}</color></b>";
const char* const kReportSeparator = " | \n";

// A format that does not match its arguments is the caller's mistake, but a log call must not
// take its caller down: the line is written unformatted and the mistake is named beside it.
std::string FormatOrRaw(const std::string& msg, const std::string& fmt, const Logger::Args& args) {
    std::string out;
    const char* why = nullptr;
    if (engine::text::TryFormat(fmt, args, out, &why)) return out;
    std::string joined;
    for (auto& a : args) joined += (joined.empty() ? "" : ", ") + a;
    engine::Debug::LogWarning("Logger: bad format \"" + msg + "\" with arguments [" + joined + "]: " + why);
    return msg;
}

// The message grows by "{0}", so the first argument is appended even when the message has no
// placeholder of its own ("x={0}" with 5 gives "x=55"); scripts' report lines rely on that.
std::string ArgsFormatting(const std::string& msg, const Logger::Args& args) {
    if (args.empty()) return msg;
    return FormatOrRaw(msg, msg + "{0}", args);
}

std::string PlainFormatting(const std::string& msg, const Logger::Args& args) {
    if (args.empty()) return msg;
    return FormatOrRaw(msg, msg, args);
}

std::string Tagged(const char* tag, const std::string& text) {
    if (!Logger::m_supportRichText) return text;
    return engine::text::Format(tag, {text});
}

std::string LocalDateTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &local);
    return buf;
}

// The desktop's report transport: the client's own log output. It never goes through the engine
// log, whose error listener would feed the line straight back into the report hook.
void WriteReportToConsole(const std::string& line) {
    if (!engine::Debug::ConsoleOutput()) return;
    std::string out = "[ErrorReport] " + line + "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
}

Logger::ReportTransport& Transport() {
    static Logger::ReportTransport transport = WriteReportToConsole;
    return transport;
}


void ResetLoggerState() {
    Transport() = WriteReportToConsole;
    Logger::m_errorList.clear();
    Logger::sb.clear();
    Logger::m_canTakeError = true;
    Logger::m_isInit = false;
    Logger::counter = 0;
    Logger::clientVerstion.clear();
    Logger::loginUid.clear();
    Logger::localIP.clear();
    Logger::platName.clear();
    Logger::sceneName = "Launch";
    Logger::platChannel = "outnet";
    Logger::m_supportRichText = true;
}

}  // namespace

bool Logger::DebugGate() { return Pellnet::Dbg::debugLevel.load() <= Pellnet::DEBUGLEVEL::DEBUG; }

void Logger::RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Engine::AddResetHook(ResetLoggerState);
}

// ---- debug lines ----

void Logger::Info(const std::string& obj) {
    if (DebugGate()) engine::Debug::Log(Tagged(kInfoTag, obj));
}
void Logger::DebugSuccess(const std::string& obj) {
    if (DebugGate()) engine::Debug::Log(Tagged(kSuccessTag, obj));
}
void Logger::DebugWarning(const std::string& obj) {
    if (DebugGate()) engine::Debug::LogWarning(Tagged(kWarningTag, obj));
}
// Goes to the engine's error channel, and from there once to the report hook.
void Logger::DebugError(const std::string& obj) {
    if (DebugGate()) engine::Debug::LogError(Tagged(kErrorTag, obj));
}
void Logger::Log(const std::string& obj) {
    if (DebugGate()) engine::Debug::Log(obj);
}
void Logger::Log(const std::string& msg, const Args& args) {
    if (DebugGate()) engine::Debug::Log(LocalDateTime() + " -- " + PlainFormatting(msg, args));
}
void Logger::LogWarning(const std::string& msg, const Args& args) {
    if (DebugGate()) engine::Debug::LogWarning(ArgsFormatting(msg, args));
}
void Logger::LogToMainThread(const std::string& msg, const Args& args) {
    if (DebugGate()) LoggerHelper::LogToMainThread(LoggerHelper::LOG_TYPE::LOG, PlainFormatting(msg, args));
}
void Logger::LogErrorToMainThread(const std::string& msg, const Args& args) {
    LoggerHelper::LogToMainThread(LoggerHelper::LOG_TYPE::LOG_ERR, ArgsFormatting(msg, args));
}

void Logger::ReleaseLog(const std::string& msg) { engine::Debug::Log(msg); }

// ---- error reports ----

void Logger::LogError(const std::string& msg, const Args& args) { UploadErrorLog(ArgsFormatting(msg, args)); }

void Logger::Assert(bool) {}
void Logger::Assert(bool cond, const std::string& msg) {
    if (!cond) UploadErrorLog(msg);
}
void Logger::Assert(bool cond, const char* obj) {
    if (!cond && obj) UploadErrorLog(obj);
}
void Logger::Assert(bool cond, const std::string& msg, const Args& args) {
    if (!cond) UploadErrorLog(ArgsFormatting(msg, args));
}

void Logger::LogStackTrace(const std::string& msg) {
    void* frames[64];
    int n = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, n);
    std::string text = msg + "\r\n";
    for (int i = 0; i < n; ++i) {
        // Native frames carry no file name; the method text is what the symbol table gives.
        text += engine::text::Format("{0} {1}\r\n", {"", symbols ? symbols[i] : "?"});
    }
    std::free(symbols);
    LogError(text);
}

void Logger::CheckReportError() {
    if (m_errorList.empty()) return;
    sb.clear();
    for (auto& e : m_errorList) sb += e + kReportSeparator;
    m_errorList.clear();
    UploadErrorLog(sb);
}

void Logger::AddError(const std::string& msg) {
    RegisterReset();
    if (!msg.empty()) m_errorList.push_back(msg);
}

void Logger::SendToHttpSvr(const std::string& msg) {
    if (msg.empty()) return;
    // The upload itself belongs to the report transport; only the completion handler's
    // registration is kept so that the flags read as the scripts expect.
    if (!m_isInit) m_isInit = true;
}

void Logger::Watch() {}
long long Logger::useTime() { return 0; }

std::string Logger::useMemory() {
    struct mallinfo2 mi = mallinfo2();
    size_t used = mi.uordblks + mi.hblkhd;
    return std::to_string(used / 1048576) + " mb";
}

std::string Logger::ComposeErrorReport(const std::string& msg) {
    std::string clientApp, serverApp, clientRes, serverRes;
    if (const AssetbundleUpdater* u = AssetbundleUpdater::ExistingInstance()) {
        clientApp = u->clientAppVersion;
        serverApp = u->serverAppVersion;
        clientRes = u->clientResVersion;
        serverRes = u->serverResVersion;
    }
    return "clientAppVersion:" + clientApp + "_serverAppVersion:" + serverApp + "_clientResVersion:" + clientRes +
           "_serverResVersion:" + serverRes + "\n" + msg;
}

void Logger::UploadErrorLog(const std::string& msg) {
    // The versions live in a main-thread service; an error raised elsewhere is reported from there.
    if (!engine::Engine::IsMainThread()) {
        LoggerHelper::LogToMainThread(LoggerHelper::LOG_TYPE::LOG_ERR, msg);
        return;
    }
    RegisterReset();
    std::string line = ComposeErrorReport(msg);
    try {
        if (Transport()) Transport()(line);
    } catch (const std::exception& e) {
        WriteReportToConsole(line);
        WriteReportToConsole(std::string("Logger: report transport failed: ") + e.what());
    }
}

void Logger::SetReportTransport(ReportTransport transport) {
    RegisterReset();
    Transport() = transport ? std::move(transport) : ReportTransport(WriteReportToConsole);
}

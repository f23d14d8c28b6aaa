#include "services/sdk/MergeSdkHttpServer.h"

#include <exception>
#include <sstream>
#include <utility>
#include <vector>

#include "framework/log/Logger.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkHttpAnswer.h"
#include "services/sdk/MergeSdkHttpParam.h"
#include "services/sdk/SdkLogRedactor.h"

using engine::net::HttpMethod;
using Rule = MergeSdkHttpAnswer::Rule;

struct MergeSdkHttpServer::Kind {
    const char* routine;  // names the request in read-failure texts
    HttpMethod method;
    std::vector<std::string> headerNames;  // param members sent as headers of the same name
    const char* answerLog;                 // after the tag; null: the answer is not logged
    Rule rule;
    const char* errorLog;  // after the tag, followed by the error text
    bool errorLogIsPlain;  // the notice's failures are not worth an error report
    const char* errorText;
};

namespace {

using Kind = MergeSdkHttpServer::Kind;

const char* const kParamLog = ": Http Req Param:";
const char* const kBodyLog = "  Body:";
const char* const kException = " Exception ";

const Kind kNotice{"ReqNoticeCoroutine", HttpMethod::Get, {"gameId", "channelId"}, nullptr, Rule::Notice,
                   ":RespNoticeCoroutine ERROR ", true, "RespNoticeCoroutine Error"};
const Kind kRedeemCodeState{"ReqRedeemCodeStateCoroutine", HttpMethod::Get, {},
                            ":RespRedeemCodeStateCoroutine ", Rule::DataFlag,
                            ":RespRedeemCodeStateCoroutine ERROR ", false, "RespRedeemCodeStateCoroutine Error"};
const Kind kRedeemCode{"ReqRedeemCodeCoroutine", HttpMethod::Post, {"gameId", "channelId"},
                       ":RespRedeemCodeCoroutine:", Rule::Message,
                       ":RespRedeemCodeCoroutine ERROR ", false, "ReqRedeemCodeCoroutine Error"};
const Kind kCustomService{"ReqCustomServiceCoroutine", HttpMethod::Post, {"language"},
                          ":ReqCustomServiceCoroutine:", Rule::Message,
                          ":ReqCustomServiceCoroutine ERROR ", false, "ReqCustomServiceCoroutine Error"};
const Kind kSurveyState{"ReqSurveyStateCoroutine", HttpMethod::Get, {}, ":ReqSurveyStateCoroutine ",
                        Rule::SurveyFlag, ":ReqSurveyStateCoroutine ERROR ", false, "ReqSurveyStateCoroutine Error"};
const Kind kSurveyInfo{"ReqSurveyInfoCoroutine", HttpMethod::Get, {}, ":ReqSurveyInfoCoroutine ",
                       Rule::WholeAnswer, ":ReqSurveyInfoCoroutine ERROR ", false, "ReqSurveyInfoCoroutine Error"};
const Kind kSurveyList{"ReqSurveyListCoroutine", HttpMethod::Get, {}, ":ReqSurveyListCoroutine ",
                       Rule::WholeAnswer, ":ReqSurveyListCoroutine ERROR ", false, "ReqSurveyListCoroutine Error"};
const Kind kSubmitSurvey{"ReqSubmitSurveyCoroutine", HttpMethod::Post, {}, ":ReqSubmitSurveyCoroutine:",
                         Rule::Message, ":ReqSubmitSurveyCoroutine ERROR ", false, "ReqSubmitSurveyCoroutine Error"};

void Answer(const OnMergeSdkDelegate3& callback, bool success, const std::string& text) {
    if (callback) callback(success, text);
}

// Bodies carry what the player typed (survey answers, codes); only their length is logged.
void LogRequest(const Kind& kind, const std::string& param, const std::string& body) {
    std::string line = MergeSdkBridge::LOG_TAG + kParamLog + SdkLogRedactor::Redact(MergeSdkHttpParam::LoggedText(param));
    if (kind.method == HttpMethod::Post) line += std::string(kBodyLog) + "(" + std::to_string(body.size()) + " bytes)";
    Logger::ReleaseLog(line);
}

bool IsLoopbackHost(const std::string& url, size_t hostStart) {
    for (const char* host : {"127.0.0.1", "[::1]", "localhost"}) {
        const size_t end = hostStart + std::char_traits<char>::length(host);
        if (url.compare(hostStart, end - hostStart, host) == 0 &&
            (end == url.size() || url[end] == ':' || url[end] == '/' || url[end] == '?'))
            return true;
    }
    return false;
}

// The token header must never cross the network in the clear.
void CheckTransport(const std::string& url) {
    const std::string lower = engine::text::ToLower(url);
    if (lower.rfind("https://", 0) == 0) return;
    if (MergeSdkHttpServer::allowPlainHttpToLoopback && lower.rfind("http://", 0) == 0 &&
        IsLoopbackHost(lower, std::string("http://").size()))
        return;
    throw std::runtime_error("the request carries the token and goes over https only");
}

engine::net::HttpRequest BuildRequest(const Kind& kind, const MergeSdkHttpParam& p, std::string body) {
    engine::net::HttpRequest req;
    req.url = p.url;
    req.method = kind.method;
    req.timeout = MergeSdkHttpServer::requestTimeoutSeconds;
    req.maxBodyBytes = MergeSdkHttpServer::maxAnswerBytes;
    req.headers.emplace_back("Content-Type", "application/json");
    req.headers.emplace_back("token", p.token);
    for (const auto& h : p.headers) req.headers.push_back(h);
    if (kind.method == HttpMethod::Post) req.body = std::move(body);
    return req;
}

// A status outside 2xx carries no error text of its own: the status line stands for it.
std::string ErrorTextOf(const engine::net::HttpResult& r) {
    if (!r.error.empty()) return r.error;
    return "HTTP " + std::to_string(r.status);
}

void ReportHttpError(const Kind& kind, const engine::net::HttpResult& r) {
    const std::string line = MergeSdkBridge::LOG_TAG + kind.errorLog + ErrorTextOf(r);
    if (kind.errorLogIsPlain)
        engine::Debug::Log(line);
    else
        engine::Debug::LogError(line);
}

MergeSdkHttpAnswer::Outcome ReadAnswer(const Kind& kind, const std::string& answer) {
    if (kind.answerLog) engine::Debug::Log(MergeSdkBridge::LOG_TAG + kind.answerLog + SdkLogRedactor::Redact(answer));
    try {
        return MergeSdkHttpAnswer::Read(kind.rule, answer);
    } catch (const std::exception& e) {
        const std::string text = kind.routine + std::string(kException) + e.what();
        // A parser's message may quote the answer near the fault.
        engine::Debug::LogError(SdkLogRedactor::Redact(MergeSdkBridge::LOG_TAG + ":" + text));
        return {false, text};
    }
}

// What the routine waits on: the answer, or the end of the request's time on the engine's real
// clock (so a server that accepts and never answers still ends in one callback). Stops the
// request when it times out or the routine ends early (its owner destroyed, an engine reset);
// once the answer is in, cancelling does nothing. A named operation rather than a condition, so
// no awaited temporary owns the handle.
class RequestInFlight : public engine::AsyncOperation {
public:
    explicit RequestInFlight(engine::net::HttpHandle h)
        : handle_(std::move(h)),
          deadline_(engine::Time::realtimeSinceStartup + MergeSdkHttpServer::requestTimeoutSeconds) {}
    ~RequestInFlight() override { handle_.Cancel(); }
    bool isDone() const override { return handle_.IsDone() || TimedOut(); }
    bool TimedOut() const { return !handle_.IsDone() && engine::Time::realtimeSinceStartup >= deadline_; }
    // The answer, or a failure that says the time ran out.
    const engine::net::HttpResult& result() {
        if (handle_.IsDone()) return *handle_.Result();
        handle_.Cancel();
        std::ostringstream text;
        text << "no answer within " << MergeSdkHttpServer::requestTimeoutSeconds << " s";
        timedOut_.error = text.str();
        timedOut_.curlCode = -1;
        return timedOut_;
    }

private:
    engine::net::HttpHandle handle_;
    double deadline_;
    engine::net::HttpResult timedOut_;
};

}  // namespace

engine::Routine MergeSdkHttpServer::Run(const Kind* kind, std::string param, std::string body,
                                        OnMergeSdkDelegate3 callback) {
    LogRequest(*kind, param, body);
    MergeSdkHttpParam p;
    try {
        p = MergeSdkHttpParam::Parse(param, kind->headerNames);
        CheckTransport(p.url);
    } catch (const std::exception& e) {
        // The scripts wait on their callback, so an unreadable param is answered as well.
        const std::string text = kind->routine + std::string(kException) + e.what();
        engine::Debug::LogError(MergeSdkBridge::LOG_TAG + ":" + text);
        Answer(callback, false, text);
        co_return;
    }
    RequestInFlight request(engine::net::HttpClient::Send(BuildRequest(*kind, p, std::move(body))));
    co_await request;
    const engine::net::HttpResult& result = request.result();
    if (!result.Succeeded() || result.bodyTooLong) {
        ReportHttpError(*kind, result);
        Answer(callback, false, kind->errorText);
        co_return;
    }
    const MergeSdkHttpAnswer::Outcome outcome = ReadAnswer(*kind, result.body);
    Answer(callback, outcome.success, outcome.text);
}

engine::Routine MergeSdkHttpServer::ReqNoticeCoroutine(std::string param, OnMergeSdkDelegate3 callback) {
    return Run(&kNotice, std::move(param), {}, std::move(callback));
}
engine::Routine MergeSdkHttpServer::ReqRedeemCodeStateCoroutine(std::string param, OnMergeSdkDelegate3 callback) {
    return Run(&kRedeemCodeState, std::move(param), {}, std::move(callback));
}
engine::Routine MergeSdkHttpServer::ReqSurveyStateCoroutine(std::string param, OnMergeSdkDelegate3 callback) {
    return Run(&kSurveyState, std::move(param), {}, std::move(callback));
}
engine::Routine MergeSdkHttpServer::ReqSurveyInfoCoroutine(std::string param, OnMergeSdkDelegate3 callback) {
    return Run(&kSurveyInfo, std::move(param), {}, std::move(callback));
}
engine::Routine MergeSdkHttpServer::ReqSurveyListCoroutine(std::string param, OnMergeSdkDelegate3 callback) {
    return Run(&kSurveyList, std::move(param), {}, std::move(callback));
}
engine::Routine MergeSdkHttpServer::ReqRedeemCodeCoroutine(std::string param, std::string body,
                                                           OnMergeSdkDelegate3 callback) {
    return Run(&kRedeemCode, std::move(param), std::move(body), std::move(callback));
}
engine::Routine MergeSdkHttpServer::ReqCustomServiceCoroutine(std::string param, std::string body,
                                                              OnMergeSdkDelegate3 callback) {
    return Run(&kCustomService, std::move(param), std::move(body), std::move(callback));
}
engine::Routine MergeSdkHttpServer::ReqSubmitSurveyCoroutine(std::string param, std::string body,
                                                             OnMergeSdkDelegate3 callback) {
    return Run(&kSubmitSurvey, std::move(param), std::move(body), std::move(callback));
}

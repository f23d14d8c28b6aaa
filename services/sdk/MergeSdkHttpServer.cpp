#include "services/sdk/MergeSdkHttpServer.h"

#include <exception>
#include <utility>
#include <vector>

#include "framework/log/Logger.h"
#include "platform/core/Debug.h"
#include "platform/net/HttpClient.h"
#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkHttpAnswer.h"
#include "services/sdk/MergeSdkHttpParam.h"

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

void LogRequest(const Kind& kind, const std::string& param, const std::string& body) {
    std::string line = MergeSdkBridge::LOG_TAG + kParamLog + MergeSdkHttpParam::LoggedText(param);
    if (kind.method == HttpMethod::Post) line += kBodyLog + body;
    Logger::ReleaseLog(line);
}

engine::net::HttpRequest BuildRequest(const Kind& kind, const MergeSdkHttpParam& p, std::string body) {
    engine::net::HttpRequest req;
    req.url = p.url;
    req.method = kind.method;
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
    if (kind.answerLog) engine::Debug::Log(MergeSdkBridge::LOG_TAG + kind.answerLog + answer);
    try {
        return MergeSdkHttpAnswer::Read(kind.rule, answer);
    } catch (const std::exception& e) {
        const std::string text = kind.routine + std::string(kException) + e.what();
        engine::Debug::LogError(MergeSdkBridge::LOG_TAG + ":" + text);
        return {false, text};
    }
}

// What the routine waits on. Stops the request when the routine ends early (its owner destroyed,
// an engine reset); once the answer is in, cancelling does nothing. A named operation rather
// than a condition, so no awaited temporary owns the handle.
class RequestInFlight : public engine::AsyncOperation {
public:
    explicit RequestInFlight(engine::net::HttpHandle h) : handle_(std::move(h)) {}
    ~RequestInFlight() override { handle_.Cancel(); }
    bool isDone() const override { return handle_.IsDone(); }
    const engine::net::HttpResult& result() const { return *handle_.Result(); }

private:
    engine::net::HttpHandle handle_;
};

}  // namespace

engine::Routine MergeSdkHttpServer::Run(const Kind* kind, std::string param, std::string body,
                                        OnMergeSdkDelegate3 callback) {
    LogRequest(*kind, param, body);
    MergeSdkHttpParam p;
    try {
        p = MergeSdkHttpParam::Parse(param, kind->headerNames);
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
    if (!result.Succeeded()) {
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

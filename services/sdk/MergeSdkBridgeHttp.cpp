// The bridge's HTTP requests: each is one routine on the request host.
#include <utility>

#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkHttpServer.h"

namespace {

// The host is looked up on each use, so no pointer to it is kept here; Instance() must not return
// null.
MergeSdkHttpServer& Server() { return *MergeSdkHttpServer::Instance(); }

}  // namespace

void MergeSdkBridge::ReqNotice(const std::string& param, OnMergeSdkDelegate3 callback) {
    // The routine takes its parameters by value and so owns them after this call returns. No slot
    // is involved, so overlapping requests keep their own callbacks.
    Server().StartRoutine(Server().ReqNoticeCoroutine(param, std::move(callback)));
}
void MergeSdkBridge::ReqRedeemCodeState(const std::string& param, OnMergeSdkDelegate3 callback) {
    // The text tells two kinds of false apart: "state" comes with the service's own flag, "error"
    // with a nonzero code.
    Server().StartRoutine(Server().ReqRedeemCodeStateCoroutine(param, std::move(callback)));
}
void MergeSdkBridge::ReqSurveyState(const std::string& param, OnMergeSdkDelegate3 callback) {
    Server().StartRoutine(Server().ReqSurveyStateCoroutine(param, std::move(callback)));
}
void MergeSdkBridge::ReqSurveyInfo(const std::string& param, OnMergeSdkDelegate3 callback) {
    Server().StartRoutine(Server().ReqSurveyInfoCoroutine(param, std::move(callback)));
}
void MergeSdkBridge::ReqSurveyList(const std::string& param, OnMergeSdkDelegate3 callback) {
    Server().StartRoutine(Server().ReqSurveyListCoroutine(param, std::move(callback)));
}
void MergeSdkBridge::ReqRedeemCode(const std::string& param, const std::string& body, OnMergeSdkDelegate3 callback) {
    // The param must also hold "gameId" and "channelId"; if one is missing, nothing is sent and
    // the callback gets false with the reason.
    Server().StartRoutine(Server().ReqRedeemCodeCoroutine(param, body, std::move(callback)));
}
void MergeSdkBridge::ReqCustomService(const std::string& param, const std::string& body,
                                      OnMergeSdkDelegate3 callback) {
    // Needs "language" in the param as its extra header.
    Server().StartRoutine(Server().ReqCustomServiceCoroutine(param, body, std::move(callback)));
}
void MergeSdkBridge::ReqSubmitSurvey(const std::string& param, const std::string& body,
                                     OnMergeSdkDelegate3 callback) {
    Server().StartRoutine(Server().ReqSubmitSurveyCoroutine(param, body, std::move(callback)));
}

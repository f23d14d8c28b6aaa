#pragma once
// Hosts the channel SDK's HTTP requests (notices, redeem codes, customer service, surveys). Each
// routine sends one request, waits for it across frames and calls the scripts' callback once
// with (success, text). The scripts give the address and the token; nothing here knows either.
#include <cstdint>
#include <string>

#include "framework/core/ComponentSingleton.h"
#include "platform/core/Routine.h"
#include "services/sdk/MergeSdkDelegate.h"

class MergeSdkHttpServer : public ComponentSingleton<MergeSdkHttpServer> {
public:
    // Seconds of real time a request may take in all before it fails; the callback still runs once.
    static inline double requestTimeoutSeconds = 30.0;
    // The longest answer read; a longer one fails the request.
    static inline uint64_t maxAnswerBytes = 1024 * 1024;
    // Requests carry the player's token, so they go over https only. Tests against a loopback
    // server switch this on to allow plain http to 127.0.0.1, ::1 and localhost.
    static inline bool allowPlainHttpToLoopback = false;

    // Everything a routine needs to know of its request; defined with the routines.
    struct Kind;

    // GET requests.
    engine::Routine ReqNoticeCoroutine(std::string param, OnMergeSdkDelegate3 callback);
    engine::Routine ReqRedeemCodeStateCoroutine(std::string param, OnMergeSdkDelegate3 callback);
    engine::Routine ReqSurveyStateCoroutine(std::string param, OnMergeSdkDelegate3 callback);
    engine::Routine ReqSurveyInfoCoroutine(std::string param, OnMergeSdkDelegate3 callback);
    engine::Routine ReqSurveyListCoroutine(std::string param, OnMergeSdkDelegate3 callback);
    // POST requests; `body` is sent as it stands.
    engine::Routine ReqRedeemCodeCoroutine(std::string param, std::string body, OnMergeSdkDelegate3 callback);
    engine::Routine ReqCustomServiceCoroutine(std::string param, std::string body, OnMergeSdkDelegate3 callback);
    engine::Routine ReqSubmitSurveyCoroutine(std::string param, std::string body, OnMergeSdkDelegate3 callback);

private:
    // Arguments are taken by value: the routine outlives its caller's texts.
    static engine::Routine Run(const Kind* kind, std::string param, std::string body, OnMergeSdkDelegate3 callback);
};

#pragma once
// Fixture of the channel SDK's HTTP requests: a loopback server that records what reached it
// and answers each path with a chosen status and body; frames are stepped until the callback ran.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "services/sdk/MergeSdkDelegate.h"
#include "services/sdk/MergeSdkHttpServer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ReportCapture.h"

namespace lktest {

struct SeenRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string, httplib::detail::ci> headers;
    std::string body;

    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "<absent>" : it->second;
    }
    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
};

struct CallbackCall {
    bool success;
    std::string text;
};

class MergeSdkHttpTest : public ReportTest {
protected:
    static constexpr const char* kToken = "tok-7f3a9c-secret";

    void SetUp() override {
        ReportTest::SetUp();
        engine::net::HttpClient::SetPollWait(5);
        // The loopback server speaks plain http.
        MergeSdkHttpServer::allowPlainHttpToLoopback = true;
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
        server.server().Get(R"(/.*)", handler);
        server.server().Post(R"(/.*)", handler);
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        MergeSdkHttpServer::allowPlainHttpToLoopback = false;
        ReportTest::TearDown();
    }

    void AnswerAt(const std::string& path, int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = {status, body};
    }
    // Answers wait for the gate (opened at the latest when the server stops).
    void HoldAnswers() { hold_ = true; }
    std::vector<SeenRequest> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

    // The parameter text the scripts pass: the address, the token and any further members.
    std::string Param(const std::string& path, const std::string& more = "") const {
        return "{\"url\":\"" + server.Url(path) + "\",\"token\":\"" + kToken + "\"" + more + "}";
    }

    OnMergeSdkDelegate3 Recorder() {
        return [this](bool ok, const std::string& text) { calls.push_back({ok, text}); };
    }

    // Steps until `n` callbacks ran, then a few frames more so a second call would show.
    bool StepUntilCalls(size_t n = 1, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && calls.size() < n; ++i) StepFrames(1);
        StepFrames(3);
        return calls.size() == n;
    }

    std::vector<CallbackCall> calls;
    LoopbackServer server;

private:
    struct Canned {
        int status = 404;
        std::string body;
    };
    void Serve(const httplib::Request& req, httplib::Response& res) {
        Canned c;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            SeenRequest s{req.method, req.path, {}, req.body};
            for (const auto& [k, v] : req.headers) s.headers.emplace(k, v);
            seen_.push_back(std::move(s));
            if (answers_.count(req.path)) c = answers_[req.path];
        }
        if (hold_) server.gate().Wait();
        res.status = c.status;
        res.set_content(c.body, "application/json");
    }

    std::atomic<bool> hold_{false};
    std::mutex mutex_;
    std::map<std::string, Canned> answers_;
    std::vector<SeenRequest> seen_;
};

}  // namespace lktest

#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/HttpTransfer.h"

namespace engine::net {

namespace {

struct ClientState {
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer>> running;
    std::vector<std::shared_ptr<HttpTransfer>> refused;  // delivered by the next poll
    int pollerId = 0;
    int pollWaitMs = 0;
    bool resetHookAdded = false;

    ~ClientState() {
        for (auto& [easy, t] : running) {
            curl_multi_remove_handle(multi, easy);
            t->Cancel();
            t->CloseHandle();
        }
        running.clear();
        if (multi) curl_multi_cleanup(multi);
    }
};

ClientState& State() {
    static ClientState state;
    return state;
}

void RequireMainThread() {
    if (!Engine::IsMainThread()) throw std::logic_error("HttpClient is used on the main thread only");
}

// Engine::Reset drops every poller, so the client registers again on its next request.
void EnsureStarted() {
    auto& s = State();
    if (!s.multi) {
        static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (init != CURLE_OK) throw std::runtime_error("curl_global_init failed");
        s.multi = curl_multi_init();
        if (!s.multi) throw std::runtime_error("curl_multi_init failed");
    }
    if (!s.resetHookAdded) {
        s.resetHookAdded = true;
        Engine::AddResetHook([] {
            HttpClient::CancelAll();
            State().pollerId = 0;
            State().pollWaitMs = 0;
        });
    }
    if (s.pollerId == 0) s.pollerId = Engine::AddPoller([] { HttpClient::Poll(); });
}

struct Completion {
    CURL* easy;
    CURLcode code;
};

std::vector<Completion> TakeCompletions(CURLM* multi) {
    std::vector<Completion> out;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) out.push_back({msg->easy_handle, msg->data.result});
    return out;
}

}  // namespace

HttpHandle HttpClient::Send(HttpRequest request, HttpCallback onDone) {
    RequireMainThread();
    EnsureStarted();
    auto& s = State();
    auto t = std::make_shared<HttpTransfer>(std::move(request), std::move(onDone));
    try {
        CURL* easy = t->Open();
        CURLMcode added = curl_multi_add_handle(s.multi, easy);
        if (added != CURLM_OK) throw std::runtime_error(curl_multi_strerror(added));
        s.running.emplace(easy, t);
    } catch (const std::invalid_argument& e) {
        t->CloseHandle();
        t->Refuse(CURLE_URL_MALFORMAT, std::string("request refused: ") + e.what());
        s.refused.push_back(t);
    } catch (const std::exception& e) {
        t->CloseHandle();
        t->Refuse(CURLE_FAILED_INIT, e.what());
        s.refused.push_back(t);
    }
    return HttpHandle(t);
}

HttpHandle HttpClient::Get(const std::string& url, HttpCallback onDone) {
    HttpRequest r;
    r.url = url;
    return Send(std::move(r), std::move(onDone));
}

HttpHandle HttpClient::Post(const std::string& url, std::string body, HttpHeaders headers, HttpCallback onDone) {
    HttpRequest r;
    r.url = url;
    r.method = HttpMethod::Post;
    r.body = std::move(body);
    r.headers = std::move(headers);
    return Send(std::move(r), std::move(onDone));
}

constexpr int kRoundsPerPoll = 4;

void HttpClient::Poll() {
    auto& s = State();
    if (s.running.empty() && s.refused.empty()) return;
    std::vector<std::shared_ptr<HttpTransfer>> done;
    done.swap(s.refused);
    if (!s.running.empty()) {
        if (s.pollWaitMs > 0) curl_multi_poll(s.multi, nullptr, 0, s.pollWaitMs, nullptr);
        int stillRunning = 0;
        curl_multi_perform(s.multi, &stillRunning);
        // A few more rounds, never waiting, while sockets are ready: a connection that opened
        // sends its request and a quick answer is read in the same frame, not one frame each.
        for (int round = 1; round < kRoundsPerPoll && stillRunning > 0; ++round) {
            int ready = 0;
            if (curl_multi_poll(s.multi, nullptr, 0, 0, &ready) != CURLM_OK || ready == 0) break;
            curl_multi_perform(s.multi, &stillRunning);
        }
        for (const Completion& c : TakeCompletions(s.multi)) {
            auto it = s.running.find(c.easy);
            if (it == s.running.end()) continue;
            auto t = it->second;
            curl_multi_remove_handle(s.multi, c.easy);
            if (t->CompleteHop(c.code) == HttpTransfer::HopEnd::Redirected) {
                CURLMcode added = curl_multi_add_handle(s.multi, c.easy);
                if (added == CURLM_OK) continue;
                t->Refuse(CURLE_FAILED_INIT, curl_multi_strerror(added));
            }
            s.running.erase(it);
            t->CloseHandle();
            done.push_back(std::move(t));
        }
    }
    // Callbacks may start or cancel requests; they see a consistent client.
    for (auto& t : done) t->Deliver();
}

size_t HttpClient::InFlight() { return State().running.size(); }

void HttpClient::CancelAll() {
    auto& s = State();
    auto running = std::move(s.running);
    s.running.clear();
    for (auto& [easy, t] : running) {
        curl_multi_remove_handle(s.multi, easy);
        t->Cancel();
        t->CloseHandle();
    }
    for (auto& t : s.refused) t->Cancel();
    s.refused.clear();
}

void HttpClient::SetPollWait(int milliseconds) { State().pollWaitMs = milliseconds < 0 ? 0 : milliseconds; }
int HttpClient::PollWait() { return State().pollWaitMs; }

void HttpClient::Cancel(const std::shared_ptr<HttpTransfer>& transfer) {
    RequireMainThread();
    auto& s = State();
    if (CURL* easy = transfer->easy()) {
        auto it = s.running.find(easy);
        if (it != s.running.end()) {
            curl_multi_remove_handle(s.multi, easy);
            s.running.erase(it);
        }
        transfer->CloseHandle();
    }
    transfer->Cancel();
}

}  // namespace engine::net

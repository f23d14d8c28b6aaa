#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/HttpTransfer.h"

namespace engine::net {

namespace {

using TransferList = std::vector<std::shared_ptr<HttpTransfer>>;

// The multi handle and the sockets belong to the transfer thread alone; the main thread hands
// requests over and takes finished ones back through the lists under `mutex`, and wakes the
// thread (curl_multi_wakeup is the one call libcurl allows from another thread).
struct ClientState {
    CURLM* multi = nullptr;
    std::thread thread;

    // Main thread only.
    std::unordered_map<HttpTransfer*, std::shared_ptr<HttpTransfer>> active;  // handed over, not taken back
    TransferList refused;  // delivered by the next poll
    int pollerId = 0;
    int pollWaitMs = 0;
    bool resetHookAdded = false;

    // Shared, under `mutex`.
    std::mutex mutex;
    std::condition_variable changed;
    TransferList incoming, cancelling, finished;
    uint64_t cancelAsked = 0, cancelDone = 0;
    bool stopping = false;

    // Transfer thread only.
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer>> running;

    ~ClientState() {
        if (thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                stopping = true;
            }
            curl_multi_wakeup(multi);
            thread.join();
        }
        for (auto& [easy, t] : running) {
            curl_multi_remove_handle(multi, easy);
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

void TransferLoop(ClientState& s);

// Engine::Reset drops every poller, so the client registers again on its next request.
void EnsureStarted() {
    auto& s = State();
    if (!s.multi) {
        static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (init != CURLE_OK) throw std::runtime_error("curl_global_init failed");
        s.multi = curl_multi_init();
        if (!s.multi) throw std::runtime_error("curl_multi_init failed");
        s.thread = std::thread([&s] { TransferLoop(s); });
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

// ---- the transfer thread ----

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

void Drop(ClientState& s, HttpTransfer& t) {
    if (CURL* easy = t.easy()) {
        if (auto it = s.running.find(easy); it != s.running.end()) {
            curl_multi_remove_handle(s.multi, easy);
            s.running.erase(it);
        }
    }
    t.CloseHandle();
}

// Ends finished hops: a same-origin redirect goes on with the same handle, anything else is
// handed back to the main thread.
void EndHops(ClientState& s, TransferList& done) {
    for (const Completion& c : TakeCompletions(s.multi)) {
        auto it = s.running.find(c.easy);
        if (it == s.running.end()) continue;
        auto t = it->second;
        curl_multi_remove_handle(s.multi, c.easy);
        if (t->CompleteHop(c.code) == HttpTransfer::HopEnd::Redirected) {
            CURLMcode added = curl_multi_add_handle(s.multi, c.easy);
            if (added == CURLM_OK) continue;
            t->Fail(CURLE_FAILED_INIT, curl_multi_strerror(added));
        }
        s.running.erase(it);
        t->CloseHandle();
        done.push_back(std::move(t));
    }
}

void TransferLoop(ClientState& s) {
    TransferList adding, dropping, done;
    for (;;) {
        uint64_t cancelAsked = 0;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.stopping) return;
            adding.swap(s.incoming);
            dropping.swap(s.cancelling);
            cancelAsked = s.cancelAsked;
        }
        for (auto& t : adding) {
            CURLMcode added = curl_multi_add_handle(s.multi, t->easy());
            if (added == CURLM_OK) {
                s.running.emplace(t->easy(), t);
                continue;
            }
            t->Fail(CURLE_FAILED_INIT, curl_multi_strerror(added));
            t->CloseHandle();
            done.push_back(t);
        }
        adding.clear();
        // After the adds, so that a request cancelled right after it was sent is dropped too.
        for (auto& t : dropping) Drop(s, *t);
        dropping.clear();
        if (!s.running.empty()) {
            int stillRunning = 0;
            curl_multi_perform(s.multi, &stillRunning);
            EndHops(s, done);
        }
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.cancelDone = cancelAsked;
            for (auto& t : done) s.finished.push_back(std::move(t));
        }
        done.clear();
        s.changed.notify_all();
        // Woken by network activity, by a request handed over, or after a while to run libcurl's
        // timers (connect and total time-outs).
        curl_multi_poll(s.multi, nullptr, 0, s.running.empty() ? 1000 : 100, nullptr);
    }
}

// Has the transfer thread drop these requests, and waits until it has: their sockets are closed
// and nothing of theirs runs any more when this returns.
void StopOnTransferThread(const TransferList& transfers) {
    auto& s = State();
    if (transfers.empty() || !s.thread.joinable()) return;
    std::unique_lock<std::mutex> lock(s.mutex);
    s.cancelling.insert(s.cancelling.end(), transfers.begin(), transfers.end());
    const uint64_t ticket = ++s.cancelAsked;
    curl_multi_wakeup(s.multi);
    s.changed.wait(lock, [&] { return s.cancelDone >= ticket; });
}

}  // namespace

HttpHandle HttpClient::Send(HttpRequest request, HttpCallback onDone) {
    RequireMainThread();
    EnsureStarted();
    auto& s = State();
    auto t = std::make_shared<HttpTransfer>(std::move(request), std::move(onDone));
    try {
        t->Open();
    } catch (const std::invalid_argument& e) {
        t->CloseHandle();
        t->Refuse(CURLE_URL_MALFORMAT, std::string("request refused: ") + e.what());
        s.refused.push_back(t);
        return HttpHandle(t);
    } catch (const std::exception& e) {
        t->CloseHandle();
        t->Refuse(CURLE_FAILED_INIT, e.what());
        s.refused.push_back(t);
        return HttpHandle(t);
    }
    s.active.emplace(t.get(), t);
    // One wake-up for the requests of a burst: the thread takes every request waiting when it
    // wakes, so only the first into an empty list needs to wake it.
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        wake = s.incoming.empty();
        s.incoming.push_back(t);
    }
    if (wake) curl_multi_wakeup(s.multi);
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

// The frame's part: take back what the transfer thread finished and run the callbacks.
void HttpClient::Poll() {
    auto& s = State();
    if (s.active.empty() && s.refused.empty()) return;
    TransferList done;
    done.swap(s.refused);
    if (!s.active.empty()) {
        TransferList finished;
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            if (s.pollWaitMs > 0 && s.finished.empty())
                s.changed.wait_for(lock, std::chrono::milliseconds(s.pollWaitMs), [&] { return !s.finished.empty(); });
            finished.swap(s.finished);
        }
        for (auto& t : finished) {
            // A request cancelled meanwhile is no longer active and stays cancelled.
            if (s.active.erase(t.get()) == 0) continue;
            t->MarkFinished();
            done.push_back(std::move(t));
        }
    }
    // Callbacks may start or cancel requests; they see a consistent client.
    for (auto& t : done) t->Deliver();
}

size_t HttpClient::InFlight() { return State().active.size(); }

void HttpClient::CancelAll() {
    auto& s = State();
    TransferList stopping;
    stopping.reserve(s.active.size());
    for (auto& [raw, t] : s.active) stopping.push_back(t);
    s.active.clear();
    StopOnTransferThread(stopping);
    for (auto& t : stopping) t->Cancel();
    for (auto& t : s.refused) t->Cancel();
    s.refused.clear();
}

void HttpClient::SetPollWait(int milliseconds) { State().pollWaitMs = milliseconds < 0 ? 0 : milliseconds; }
int HttpClient::PollWait() { return State().pollWaitMs; }

void HttpClient::Cancel(const std::shared_ptr<HttpTransfer>& transfer) {
    RequireMainThread();
    auto& s = State();
    if (auto it = s.active.find(transfer.get()); it != s.active.end()) {
        s.active.erase(it);
        StopOnTransferThread({transfer});
    }
    transfer->Cancel();
}

}  // namespace engine::net

#pragma once
// One request on its way: the libcurl handle of the current hop and what has arrived so far.
// Owned by the HTTP client while running and by the caller's handles afterwards.
//
// Two threads share it. The main thread opens it, hands it over and, once the client's transfer
// thread hands it back finished, delivers it; its state (running, finished, delivered, cancelled)
// and its callback belong to the main thread alone. Between handing over and handing back, the
// handle, the hop and the result belong to the transfer thread, and only the byte counts are read
// across (what a progress bar or a stall watch shows).
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

namespace engine::net {

enum class TransferState { Running, Finished, Delivered, Cancelled };

class HttpTransfer {
public:
    HttpTransfer(HttpRequest request, HttpCallback callback);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Checks the request and prepares the first hop; throws std::invalid_argument for a request
    // that must not be sent (unknown scheme, a header that would split the request, ...).
    CURL* Open();
    // A request refused before sending finishes with this libcurl code and text (main thread).
    void Refuse(int curlCode, const std::string& error);
    // The transfer thread's own failure of a handed-over request: the result says so, and the
    // main thread finishes it when it takes it back.
    void Fail(int curlCode, const std::string& error);
    // The main thread took the finished request back: it is done from now on (unless cancelled).
    void MarkFinished();

    enum class HopEnd { Finished, Redirected };
    // libcurl finished the current hop. A same-origin redirect prepares the next hop on the same
    // handle (the caller adds it to the multi handle again); anything else finishes the transfer.
    HopEnd CompleteHop(CURLcode code);
    // Frees the libcurl handle; the result stays.
    void CloseHandle();

    void Cancel();
    // Runs the callback once (nothing after a cancel).
    void Deliver();

    CURL* easy() const { return easy_; }
    TransferState state() const { return state_; }
    const HttpResult& result() const { return result_; }
    // Moves the body out of the finished result (it is empty afterwards).
    std::string TakeBody() { return std::move(result_.body); }
    uint64_t bytesReceived() const { return received_.load(std::memory_order_relaxed); }
    uint64_t bytesExpected() const { return expected_.load(std::memory_order_relaxed); }
    uint64_t bytesSent() const { return sent_.load(std::memory_order_relaxed); }

private:
    void BuildHeaderList();
    void ConfigureHop();
    bool FollowRedirect(long status);
    void Finish(CURLcode code);

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    void ReserveBody();
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);

    HttpRequest request_;
    HttpCallback callback_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::string hopUrl_;
    HttpMethod hopMethod_;
    int redirects_ = 0;
    bool hasDeadline_ = false;
    std::chrono::steady_clock::time_point deadline_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    HttpResult result_;
    std::atomic<uint64_t> received_{0}, expected_{0}, sent_{0};
    bool hopsEnded_ = false;  // the result is final (transfer thread)
    TransferState state_ = TransferState::Running;
};

}  // namespace engine::net

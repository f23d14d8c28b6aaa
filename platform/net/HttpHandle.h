#pragma once
// The caller's hold on one request: cancel it, watch its bytes, read its result once done.
// Copies share the request; an empty handle answers every query with nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/HttpResult.h"

namespace engine::net {

class HttpTransfer;

class HttpHandle {
public:
    HttpHandle() = default;

    // Stops the request; its callback never runs. Nothing once the callback has run.
    void Cancel();

    bool valid() const { return transfer_ != nullptr; }
    // The result is in (the callback runs in the same poll).
    bool IsDone() const;
    bool IsCancelled() const;
    // Body bytes of the current answer so far (what a stall watch compares between checks).
    uint64_t BytesReceived() const;
    // The answer's announced length; 0 while unknown.
    uint64_t BytesExpected() const;
    uint64_t BytesSent() const;
    // 0 to 1: received over expected while running (0 while the length is unknown), 1 once done.
    float Progress() const;
    // Null until done.
    const HttpResult* Result() const;
    // Moves the body out of the finished result, so a large download is never copied; empty
    // before the result is in. The result's body is empty afterwards.
    std::string TakeBody();

private:
    friend class HttpClient;
    explicit HttpHandle(std::shared_ptr<HttpTransfer> t) : transfer_(std::move(t)) {}
    std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace engine::net

#pragma once
// What the HTTP client hands back once a request has finished.
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace engine::net {

struct HttpResult {
    // The answer's status code; 0 when nothing answered.
    int status = 0;
    // libcurl's result code: 0 when an answer was received in full.
    int curlCode = 0;
    // Why the transfer failed (empty when an answer was received in full).
    std::string error;
    std::string body;
    // Headers of the final answer, in arrival order.
    HttpHeaders headers;
    // The URL that gave this answer (differs from the request's after same-origin redirects).
    std::string url;
    // A redirect to another origin is not followed: its target is kept here and the 3xx answer
    // is the result.
    std::string refusedRedirect;
    // The body grew past HttpRequest::maxBodyBytes and the transfer was cut off there.
    bool bodyTooLong = false;

    bool IsNetworkError() const { return curlCode != 0; }
    bool IsHttpError() const { return status >= 400; }
    bool Succeeded() const { return curlCode == 0 && status >= 200 && status < 300; }
    // The first header of that name, compared without regard to case; empty when absent.
    std::string Header(std::string_view name) const;
};

using HttpCallback = std::function<void(const HttpResult&)>;

}  // namespace engine::net

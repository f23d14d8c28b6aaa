#pragma once
// What a caller asks of the HTTP client. Plain data: build one, hand it to HttpClient::Send.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    // http:// or https://; any other scheme (file:// included) fails the request.
    std::string url;
    HttpMethod method = HttpMethod::Get;
    // Sent in this order, to the request's own origin only (see HttpClient on redirects).
    HttpHeaders headers;
    // The POST body, sent raw; ignored for GET.
    std::string body;
    // Seconds to establish the connection; 0 leaves the library's own limit.
    double connectTimeout = 15.0;
    // Seconds for the whole request, redirects included; 0 means no limit (callers that stream
    // large files watch for stalls themselves through the handle's byte count).
    double timeout = 0.0;
    // Same-origin redirects followed before the request fails.
    int maxRedirects = 10;
    // The most body bytes accepted; a longer answer is cut off there and fails with
    // HttpResult::bodyTooLong. 0 accepts any length.
    uint64_t maxBodyBytes = 0;
    // A PEM file of certificates trusted in place of the system's store. Certificates are always
    // checked; this only lets tests trust their own authority.
    std::string caFile;
};

}  // namespace engine::net

/*
 * Splits URLs with libcurl's own parser and compares them by scheme, host and port, which decides
 * whether a redirect may be followed.
 */
#include "platform/net/HttpOrigin.h"

#include <curl/curl.h>

#include <memory>

#include "platform/core/StringUtil.h"

namespace engine::net {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// libcurl allocates the text, so it is copied and then released with curl_free.
std::optional<std::string> Part(CURLU* u, CURLUPart part, unsigned flags) {
    char* out = nullptr;
    if (curl_url_get(u, part, &out, flags) != CURLUE_OK || !out) return std::nullopt;
    std::string text(out);
    curl_free(out);
    return text;
}

}  // namespace

std::optional<HttpOrigin> HttpOrigin::Of(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    // No flag lets libcurl guess a scheme, so "example/a" gives nullopt.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    auto scheme = Part(u.get(), CURLUPART_SCHEME, 0);
    if (!scheme) return std::nullopt;
    HttpOrigin o;
    o.scheme = text::ToLower(*scheme);
    o.host = text::ToLower(Part(u.get(), CURLUPART_HOST, 0).value_or(""));
    // An https URL without a port gives 443 here and so equals one that spells out :443.
    auto port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    long long p = 0;
    if (port && text::TryParseInt(*port, p)) o.port = static_cast<long>(p);
    return o;
}

bool HttpOrigin::Same(const std::string& a, const std::string& b) {
    auto oa = Of(a), ob = Of(b);
    return oa && ob && *oa == *ob;
}

}  // namespace engine::net

#pragma once
// Scheme, host and port of a URL: the unit that custom headers and redirects stay within.
#include <optional>
#include <string>

namespace engine::net {

struct HttpOrigin {
    std::string scheme;  // lower case
    std::string host;    // lower case
    long port = 0;       // the scheme's default port when the URL names none

    // Empty when the text is not an absolute URL.
    static std::optional<HttpOrigin> Of(const std::string& url);
    static bool Same(const std::string& a, const std::string& b);

    bool operator==(const HttpOrigin&) const = default;
};

}  // namespace engine::net

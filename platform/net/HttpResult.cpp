/*
 * Finds a header by comparing lengths first, so "Content" never matches "Content-Type", then
 * letters regardless of case.
 */
#include "platform/net/HttpResult.h"

#include <strings.h>

namespace engine::net {

std::string HttpResult::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    return {};
}

}  // namespace engine::net

// The start parameters from the SDK: refused with a reason, or a content server address the
// client may fetch from (https, or plain http to a loopback host when that is switched on).
#include <nlohmann/json.hpp>

#include "framework/core/URLSetting.h"
#include "framework/launch/GameLaunch.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"
#include "platform/core/StringUtil.h"
#include "platform/net/HttpOrigin.h"

namespace lkfuzz {

namespace {
bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || engine::text::StartsWith(host, "127.");
}
}  // namespace

void StartParams(std::string_view input) {
    QuietLog();
    if (input.empty()) return;
    const bool allowLoopback = (static_cast<uint8_t>(input[0]) & 1) != 0;
    URLSetting::allowLoopbackHttp = allowLoopback;
    const std::string msg(input.substr(1));
    std::string serverList, address;
    try {
        address = GameLaunch::ContentServerOf(msg, serverList);
    } catch (const std::runtime_error&) {
        URLSetting::allowLoopbackHttp = false;
        return;  // refused with its reason
    }
    URLSetting::allowLoopbackHttp = false;
    LK_FUZZ_CHECK(engine::text::EndsWith(address, "/"), address);
    auto inner = nlohmann::json::parse(serverList, nullptr, false);
    LK_FUZZ_CHECK(!inner.is_discarded() && inner.is_object(), "the server list is a JSON object");
    auto origin = engine::net::HttpOrigin::Of(address);
    LK_FUZZ_CHECK(origin.has_value() && !origin->host.empty(), address);
    LK_FUZZ_CHECK(origin->scheme == "https" || (origin->scheme == "http" && allowLoopback && IsLoopback(origin->host)),
                  address);
}

}  // namespace lkfuzz

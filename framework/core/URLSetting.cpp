/*
 * Holds the client's server addresses as process-wide strings and decides whether a content server
 * address may be used. The strings start empty, and an engine reset empties them again and turns
 * the loopback switch off; the start-up address is fixed.
 */
#include "framework/core/URLSetting.h"

#include "platform/core/Engine.h"
#include "platform/core/StringUtil.h"
#include "platform/net/HttpOrigin.h"

std::string URLSetting::SERVER_RESOURCE_URL;
std::string URLSetting::APP_DOWNLOAD_URL;
std::string URLSetting::LOGIN_URL;
std::string URLSetting::REPORT_ERROR_URL;
std::string URLSetting::SERVER_LIST_URL;
std::string URLSetting::NOTICE_URL;

// Defined here (not inline) so that every user links this file and its reset hook.
namespace {
// Initialising this constant registers the hook, so no caller has to.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { URLSetting::Clear(); });
    return true;
}();
}  // namespace

const std::string& URLSetting::START_UP_URL() {
    static const std::string url = "https://start.larkmoor.example/startup";
    return url;
}

namespace {

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8 in dotted form: four decimal parts, the first 127.
    auto parts = engine::text::Split(host, '.');
    if (parts.size() != 4 || parts[0] != "127") return false;
    for (const auto& p : parts) {
        long long n = -1;
        if (p.empty() || p.size() > 3 || !engine::text::TryParseInt(p, n) || n < 0 || n > 255) return false;
    }
    return true;
}

}  // namespace

// Writes why only on refusal; on success it keeps what the caller had in it. Any host passes over
// https, while http needs both a loopback host and allowLoopbackHttp.
bool URLSetting::IsAcceptableContentServer(const std::string& address, std::string& why) {
    auto origin = engine::net::HttpOrigin::Of(address);
    if (!origin) {
        why = "not an absolute URL";
        return false;
    }
    if (origin->scheme != "https" && origin->scheme != "http") {
        why = "the scheme \"" + origin->scheme + "\" is not https";
        return false;
    }
    if (origin->host.empty()) {
        why = "not an absolute URL";
        return false;
    }
    if (origin->scheme == "https") return true;
    // The host is tested before the switch, so the message naming the switch appears only when
    // turning it on would let the address through.
    if (!IsLoopbackHost(origin->host)) {
        why = "plain http is accepted only to a loopback host";
        return false;
    }
    if (!allowLoopbackHttp) {
        why = "plain http to a loopback host is not switched on (--allow-loopback-http)";
        return false;
    }
    return true;
}

void URLSetting::Clear() {
    SERVER_RESOURCE_URL.clear();
    APP_DOWNLOAD_URL.clear();
    LOGIN_URL.clear();
    REPORT_ERROR_URL.clear();
    SERVER_LIST_URL.clear();
    NOTICE_URL.clear();
    allowLoopbackHttp = false;
}

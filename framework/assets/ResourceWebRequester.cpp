#include "framework/assets/ResourceWebRequester.h"

#include <cctype>

#include "framework/log/Logger.h"
#include "platform/core/StringUtil.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"

namespace AssetBundles {

namespace {

const char* const kFileScheme = "file://";

bool HasScheme(const std::string& url, const char* scheme) {
    return engine::text::StartsWith(engine::text::ToLower(url.substr(0, 8)), scheme);
}

// A local path as a file URL. Content paths are joined as plain text ("file://" + path), so
// the path is escaped here once, whatever characters the device's folders hold.
std::string FileUrlOf(const std::string& path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out = kFileScheme;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string ResourceWebRequester::RequestUrlOf(const std::string& url) {
    if (HasScheme(url, "http://") || HasScheme(url, "https://")) return url;
    if (HasScheme(url, kFileScheme)) return FileUrlOf(url.substr(std::string(kFileScheme).size()));
    // An empty location (a refused name) stays empty: the client fails it like any bad URL.
    if (url.empty()) return url;
    return FileUrlOf(url);
}

void ResourceWebRequester::Init(const std::string& name, const std::string& requestUrl, bool noCacheFlag) {
    assetbundleName = name;
    url = requestUrl;
    noCache = noCacheFlag;
    www.Cancel();
    www = {};
    isOver = false;
    isTimeOut = false;
    curTime = 0.0f;
    changeByte = 0;
    curchangeByte = 0;
    maxBytes = 0;
}

void ResourceWebRequester::Start() {
    startTime = engine::Time::realtimeSinceStartup;
    engine::net::HttpRequest request;
    request.url = RequestUrlOf(url);
    request.maxBodyBytes = maxBytes;
    www = engine::net::HttpClient::Send(std::move(request));
}

// Real frame time, not game time: a game paused with time scale 0 still notices a stall.
bool ResourceWebRequester::WatchForStall() {
    curTime += engine::Time::unscaledDeltaTime;
    if (curTime < nTimeOut) return false;
    uint64_t received = www.BytesReceived();
    changeByte = received >= curchangeByte ? received - curchangeByte : 0;
    if (changeByte <= nTimeSize) {
        isTimeOut = true;
        isOver = true;
        return true;
    }
    curTime = 0.0f;
    curchangeByte = received;
    return false;
}

// A requester that was never started has nothing to advance. A body that is already complete
// is not judged for stalling: it arrived, however slowly.
void ResourceWebRequester::Update() {
    if (isOver || !www.valid()) return;
    if (!isTimeOut && !www.IsDone() && WatchForStall()) return;
    if (!www.IsDone()) return;
    isOver = true;
    const engine::net::HttpResult* result = www.Result();
    if (result && !result->error.empty()) Logger::LogError(result->error + url);
}

float ResourceWebRequester::Progress() const {
    if (isOver) return 1.0f;
    return www.valid() ? www.Progress() : 0.0f;
}

bool ResourceWebRequester::BodyCutOff() const {
    const engine::net::HttpResult* result = www.Result();
    return result && result->bodyTooLong;
}

const std::string& ResourceWebRequester::bytes() const {
    static const std::string empty;
    const engine::net::HttpResult* result = www.Result();
    return result ? result->body : empty;
}

std::optional<std::string> ResourceWebRequester::text() const {
    const engine::net::HttpResult* result = www.Result();
    if (isTimeOut || !result || result->IsNetworkError()) return std::nullopt;
    return result->body;
}

// In this order: no request; timed out; an HTTP or network error; a status other than 200
// (also while no answer is in: status 0); an empty body; the transfer's own error text.
std::optional<std::string> ResourceWebRequester::error() const {
    if (!www.valid()) return std::string("www no exit");
    if (isTimeOut) return engine::text::Format("TimeOut changeByte   {0}", {std::to_string(changeByte)});
    const engine::net::HttpResult* result = www.Result();
    if (!result) return std::string("0");
    if (result->IsNetworkError() || result->IsHttpError()) return std::string("NetworkError");
    if (result->status != 200) return std::to_string(result->status);
    if (result->body.empty()) return std::string("bytes.Length 为0");
    if (!result->error.empty()) return result->error;
    return std::nullopt;
}

void ResourceWebRequester::Dispose() {
    www.Cancel();
    www = {};
    isOver = false;
    isTimeOut = false;
    url.clear();
    BaseAssetRequester::Dispose();
    if (auto self = weak_from_this().lock()) Recycle(std::static_pointer_cast<ResourceWebRequester>(self));
}

}  // namespace AssetBundles

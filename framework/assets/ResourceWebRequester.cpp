#include "framework/assets/ResourceWebRequester.h"

#include <stdexcept>

#include "framework/log/Logger.h"
#include "platform/core/StringUtil.h"
#include "platform/core/Time.h"
#include "platform/io/File.h"
#include "platform/net/HttpClient.h"

namespace AssetBundles {

namespace {

const char* const kFileScheme = "file://";

bool HasScheme(const std::string& url, const char* scheme) {
    return engine::text::StartsWith(engine::text::ToLower(url.substr(0, 8)), scheme);
}

}  // namespace

// Content paths are joined as plain text ("file://" + path), so what follows the scheme is the
// path as it stands, whatever characters the device's folders hold. Any other "scheme://" goes
// to the HTTP client, which refuses what it does not speak.
std::optional<std::string> ResourceWebRequester::LocalPathOf(const std::string& url) {
    if (HasScheme(url, kFileScheme)) return url.substr(std::string(kFileScheme).size());
    if (url.find("://") != std::string::npos) return std::nullopt;
    return url;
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
    local_ = {};
}

void ResourceWebRequester::Start() {
    startTime = engine::Time::realtimeSinceStartup;
    if (LocalPathOf(url)) {
        local_ = {};
        local_.started = true;
        return;
    }
    engine::net::HttpRequest request;
    request.url = url;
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
void ResourceWebRequester::ReadLocalFile() {
    local_.read = true;
    const std::string path = *LocalPathOf(url);
    try {
        if (path.empty()) throw std::runtime_error("no file named");
        std::string body = engine::io::File::ReadAllText(path);
        if (maxBytes != 0 && body.size() > maxBytes) {
            local_.cutOff = true;
            throw std::runtime_error("the file is longer than " + std::to_string(maxBytes) + " bytes ");
        }
        local_.body = std::move(body);
    } catch (const std::exception& e) {
        local_.error = e.what();
    }
    isOver = true;
    if (!local_.error.empty()) Logger::LogError(local_.error + url);
}

void ResourceWebRequester::Update() {
    if (isOver) return;
    if (local_.started) {
        ReadLocalFile();
        return;
    }
    if (!www.valid()) return;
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
    if (local_.started) return local_.cutOff;
    const engine::net::HttpResult* result = www.Result();
    return result && result->bodyTooLong;
}

std::string ResourceWebRequester::TakeBytes() {
    if (local_.started) return local_.body ? std::exchange(*local_.body, std::string()) : std::string();
    return www.TakeBody();
}

const std::string& ResourceWebRequester::bytes() const {
    static const std::string empty;
    if (local_.started) return local_.body ? *local_.body : empty;
    const engine::net::HttpResult* result = www.Result();
    return result ? result->body : empty;
}

std::optional<std::string> ResourceWebRequester::text() const {
    if (local_.started) return local_.body;
    const engine::net::HttpResult* result = www.Result();
    if (isTimeOut || !result || result->IsNetworkError()) return std::nullopt;
    return result->body;
}

// In this order: no request; timed out; an HTTP or network error; a status other than 200
// (also while no answer is in: status 0); an empty body; the transfer's own error text. A local
// file that cannot be read fails as a network error would.
std::optional<std::string> ResourceWebRequester::error() const {
    if (local_.started) {
        if (!local_.read) return std::string("0");
        if (!local_.body) return std::string("NetworkError");
        if (local_.body->empty()) return std::string("bytes.Length 为0");
        return std::nullopt;
    }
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
    local_ = {};
    BaseAssetRequester::Dispose();
    if (auto self = weak_from_this().lock()) Recycle(std::static_pointer_cast<ResourceWebRequester>(self));
}

}  // namespace AssetBundles

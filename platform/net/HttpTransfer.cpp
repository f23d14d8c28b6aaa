#include "platform/net/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/StringUtil.h"
#include "platform/net/HttpOrigin.h"

namespace engine::net {

namespace {

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// A name or value that could end the header line early would let a caller's text write
// headers, or a second request, of its own.
void CheckHeader(const std::string& name, const std::string& value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(c); }))
        throw std::invalid_argument("invalid header name \"" + name + "\"");
    if (value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw std::invalid_argument("invalid value of header \"" + name + "\"");
}

void CheckScheme(const std::string& url) {
    auto origin = HttpOrigin::Of(url);
    if (!origin) throw std::invalid_argument("malformed URL \"" + url + "\"");
    // Local files are read by the file reader, never through here: a URL from outside must not
    // be able to name one.
    if (origin->scheme != "http" && origin->scheme != "https")
        throw std::invalid_argument("unsupported URL scheme \"" + origin->scheme + "\"");
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string TrimLine(const char* data, size_t n) {
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, HttpCallback callback)
    : request_(std::move(request)), callback_(std::move(callback)), hopUrl_(request_.url),
      hopMethod_(request_.method) {
    result_.url = request_.url;
}

HttpTransfer::~HttpTransfer() { CloseHandle(); }

CURL* HttpTransfer::Open() {
    CheckScheme(request_.url);
    for (const auto& [name, value] : request_.headers) CheckHeader(name, value);
    if (request_.timeout > 0) {
        hasDeadline_ = true;
        deadline_ = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long long>(request_.timeout * 1000.0));
    }
    easy_ = curl_easy_init();
    if (!easy_) throw std::runtime_error("curl_easy_init failed");
    BuildHeaderList();
    ConfigureHop();
    return easy_;
}

void HttpTransfer::BuildHeaderList() {
    for (const auto& [name, value] : request_.headers) {
        // "Name;" is libcurl's spelling of a header sent with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    // Bodies go at once; waiting for "100 Continue" only adds a round trip.
    headerList_ = curl_slist_append(headerList_, "Expect:");
}

void HttpTransfer::ConfigureHop() {
    CURL* e = easy_;
    curl_easy_setopt(e, CURLOPT_URL, hopUrl_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed by this class, one origin check per hop.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, request_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headerList_);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    if (request_.connectTimeout > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request_.connectTimeout * 1000.0));
    if (hasDeadline_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max<long>(1, static_cast<long>(left.count())));
    }
    if (hopMethod_ == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request_.body.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    errorBuffer_[0] = '\0';
    result_.bodyTooLong = false;
    result_.body.clear();
    result_.headers.clear();
    received_ = expected_ = sent_ = 0;
}

void HttpTransfer::Refuse(int curlCode, const std::string& error) {
    Fail(curlCode, error);
    state_ = TransferState::Finished;
}

void HttpTransfer::Fail(int curlCode, const std::string& error) {
    result_.curlCode = curlCode;
    result_.error = error;
    hopsEnded_ = true;
}

void HttpTransfer::MarkFinished() {
    if (state_ == TransferState::Running) state_ = TransferState::Finished;
}

HttpTransfer::HopEnd HttpTransfer::CompleteHop(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK && IsRedirect(status) && FollowRedirect(status)) return HopEnd::Redirected;
    result_.status = static_cast<int>(status);
    Finish(code);
    return HopEnd::Finished;
}

// Headers the caller set (tokens, keys) are meant for the origin it named, so only a redirect
// within that origin is followed; any other is handed back as the 3xx answer it is.
bool HttpTransfer::FollowRedirect(long status) {
    char* target = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &target);
    if (!target) return false;
    std::string next(target);
    if (!HttpOrigin::Same(hopUrl_, next)) {
        result_.refusedRedirect = next;
        return false;
    }
    if (redirects_ >= request_.maxRedirects) {
        result_.status = static_cast<int>(status);
        Finish(CURLE_TOO_MANY_REDIRECTS);
        result_.error = "more than " + std::to_string(request_.maxRedirects) + " redirects";
        return false;
    }
    if (hasDeadline_ && std::chrono::steady_clock::now() >= deadline_) {
        result_.status = static_cast<int>(status);
        Finish(CURLE_OPERATION_TIMEDOUT);
        return false;
    }
    ++redirects_;
    // As browsers do: 303 always turns into a GET, 301 and 302 turn a POST into a GET.
    if (status == 303 || ((status == 301 || status == 302) && hopMethod_ == HttpMethod::Post))
        hopMethod_ = HttpMethod::Get;
    hopUrl_ = next;
    result_.url = next;
    ConfigureHop();
    return true;
}

void HttpTransfer::Finish(CURLcode code) {
    if (hopsEnded_) return;
    result_.curlCode = static_cast<int>(code);
    if (code != CURLE_OK) result_.error = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
    if (result_.bodyTooLong)
        result_.error = "the answer is longer than " + std::to_string(request_.maxBodyBytes) + " bytes";
    if (expected_ == 0) expected_ = received_.load();
    hopsEnded_ = true;
}

void HttpTransfer::CloseHandle() {
    if (easy_) curl_easy_cleanup(easy_);
    easy_ = nullptr;
    if (headerList_) curl_slist_free_all(headerList_);
    headerList_ = nullptr;
}

void HttpTransfer::Cancel() {
    if (state_ == TransferState::Delivered) return;
    state_ = TransferState::Cancelled;
    callback_ = nullptr;
}

void HttpTransfer::Deliver() {
    if (state_ != TransferState::Finished) return;
    state_ = TransferState::Delivered;
    HttpCallback cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) Engine::Guard("HttpClient completion of " + request_.url, [&] { cb(result_); });
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    size_t n = size * count;
    // Refusing the piece makes libcurl end the transfer: nothing past the limit is kept.
    const uint64_t limit = t->request_.maxBodyBytes;
    if (limit != 0 && t->received_ + n > limit) {
        t->result_.bodyTooLong = true;
        return 0;
    }
    if (t->result_.body.empty()) t->ReserveBody();
    t->result_.body.append(data, n);
    t->received_ += n;
    return n;
}

// A body of announced length is received into one buffer of that size, not grown piece by piece.
void HttpTransfer::ReserveBody() {
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length <= 0) return;
    uint64_t want = static_cast<uint64_t>(length);
    if (request_.maxBodyBytes != 0) want = std::min(want, request_.maxBodyBytes);
    // An announced length is only a claim of the server: a lie costs at most this much up front.
    constexpr uint64_t kMostReserved = 64ull << 20;
    result_.body.reserve(static_cast<size_t>(std::min(want, kMostReserved)));
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    size_t n = size * count;
    std::string line = TrimLine(data, n);
    if (text::StartsWith(line, "HTTP/")) {
        t->result_.headers.clear();  // a new answer begins (after "100 Continue", say)
    } else if (auto colon = line.find(':'); colon != std::string::npos && colon > 0) {
        t->result_.headers.emplace_back(line.substr(0, colon), text::Trim(line.substr(colon + 1)));
    }
    return n;
}

int HttpTransfer::OnProgress(void* self, curl_off_t dlTotal, curl_off_t, curl_off_t, curl_off_t ulNow) {
    auto* t = static_cast<HttpTransfer*>(self);
    if (dlTotal > 0) t->expected_ = static_cast<uint64_t>(dlTotal);
    if (ulNow > 0) t->sent_ = static_cast<uint64_t>(ulNow);
    return 0;
}

}  // namespace engine::net

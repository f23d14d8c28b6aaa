/*
 * Decides whether an address may be opened, then logs it and adds it to a process-wide list that
 * an engine reset empties. The list is created on first use and shared between threads under its
 * own mutex.
 */
#include "platform/core/UrlLauncher.h"

#include <mutex>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StringUtil.h"

namespace engine {

namespace {

struct Record {
    std::mutex mutex;
    std::vector<std::string> opened;
};
Record& TheRecord() {
    static Record r;
    // Registered once, on first use, however many threads get here first.
    static const bool registered = [] {
        Engine::AddResetHook([] {
            std::lock_guard<std::mutex> lock(r.mutex);
            r.opened.clear();
        });
        return true;
    }();
    (void)registered;
    return r;
}

bool HasBlankOrControl(const std::string& s) {
    // As unsigned char, bytes from 0x80 up, such as UTF-8 text, do not turn negative and count as
    // control characters.
    for (unsigned char c : s)
        if (c <= 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

bool UrlLauncher::IsOpenable(const std::string& url) {
    if (url.empty() || HasBlankOrControl(url)) return false;
    size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = text::ToLower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    size_t hostStart = colon + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // User information ends at the last '@': the authority "u@h:80" gives the host "h:80", while
    // ":80" alone starts with the port and is refused.
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

bool UrlLauncher::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Debug::LogWarning("OpenURL refused (only http and https addresses open): " + url);
        return false;
    }
    auto& r = TheRecord();
    {
        // The lock covers just the list, so logging runs outside it.
        std::lock_guard<std::mutex> lock(r.mutex);
        r.opened.push_back(url);
    }
    Debug::Log("OpenURL " + url);
    return true;
}

std::vector<std::string> UrlLauncher::Opened() {
    auto& r = TheRecord();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.opened;
}

}  // namespace engine

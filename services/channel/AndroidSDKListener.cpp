/*
 * Turns the text messages Java sends into typed calls on ChannelManager. Init ties each message
 * name to a handler; the handlers for download and installation reduce their text to a bool or an
 * int through ParseInt, while the others pass the text on as it came. No state is kept here: the
 * waiting callbacks live in ChannelManager.
 */
#include "services/channel/AndroidSDKListener.h"

#include <charconv>

#include "services/channel/ChannelManager.h"

namespace GameChannel {

namespace {

// An integer with optional surrounding blanks, as the Java side writes it; `fallback` otherwise.
int ParseInt(const std::string& text, int fallback) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (begin < end && blank(*begin)) ++begin;
    while (end > begin && blank(end[-1])) --end;
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over
    // first.
    if (begin < end && *begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up: " 42\n" gives 42, while "42%", a blank text and a number too
    // large for int give the fallback.
    return begin < end && ec == std::errc() && ptr == end ? value : fallback;
}

ChannelManager& Manager() { return *ChannelManager::instance(); }

}  // namespace

// The strings are the names Java sends to, so renaming a handler must leave its string as it is.
void AndroidSDKListener::Init() {
    RegisterMessage("InitCallback", [this](const std::string& m) { InitCallback(m); });
    RegisterMessage("DownloadGameCallback", [this](const std::string& m) { DownloadGameCallback(m); });
    RegisterMessage("DownloadGameProgressValueChangeCallback",
                    [this](const std::string& m) { DownloadGameProgressValueChangeCallback(m); });
    RegisterMessage("InstallApkCallback", [this](const std::string& m) { InstallApkCallback(m); });
    RegisterMessage("LoginCallback", [this](const std::string& m) { LoginCallback(m); });
    RegisterMessage("LogoutCallback", [this](const std::string& m) { LogoutCallback(m); });
    RegisterMessage("PayCallback", [this](const std::string& m) { PayCallback(m); });
}

void AndroidSDKListener::InitCallback(const std::string& msg) { Manager().OnInitSDKCompleted(msg); }

void AndroidSDKListener::DownloadGameCallback(const std::string& msg) {
    // The fallback is -1 because 0 would make an unreadable text count as success.
    Manager().OnDownloadGameFinished(ParseInt(msg, -1) == 0);
}

void AndroidSDKListener::DownloadGameProgressValueChangeCallback(const std::string& msg) {
    Manager().OnDownloadGameProgressValueChange(ParseInt(msg, 0));
}

void AndroidSDKListener::InstallApkCallback(const std::string& msg) {
    Manager().OnInstallGameFinished(ParseInt(msg, -1) == 0);
}

// ChannelManager's handlers for these three have empty bodies, so the messages currently end
// there.
void AndroidSDKListener::LoginCallback(const std::string& msg) { Manager().OnLogin(msg); }
void AndroidSDKListener::LogoutCallback(const std::string& msg) { Manager().OnLoginOut(msg); }
void AndroidSDKListener::PayCallback(const std::string& msg) { Manager().OnSDKPay(msg); }

}  // namespace GameChannel

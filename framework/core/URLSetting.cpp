#include "framework/core/URLSetting.h"

#include "platform/core/Engine.h"

std::string URLSetting::SERVER_RESOURCE_URL;
std::string URLSetting::APP_DOWNLOAD_URL;
std::string URLSetting::LOGIN_URL;
std::string URLSetting::REPORT_ERROR_URL;
std::string URLSetting::SERVER_LIST_URL;
std::string URLSetting::NOTICE_URL;

// Defined here (not inline) so that every user links this file and its reset hook.
namespace {
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { URLSetting::Clear(); });
    return true;
}();
}  // namespace

const std::string& URLSetting::START_UP_URL() {
    static const std::string url = "https://start.larkmoor.example/startup";
    return url;
}

void URLSetting::Clear() {
    SERVER_RESOURCE_URL.clear();
    APP_DOWNLOAD_URL.clear();
    LOGIN_URL.clear();
    REPORT_ERROR_URL.clear();
    SERVER_LIST_URL.clear();
    NOTICE_URL.clear();
}

#include "services/sdk/MergeSdkConfig.h"

#include "platform/core/Engine.h"

std::string MergeSdkConfig::CDN_URL;
std::string MergeSdkConfig::SERVER_LIST_JSON_STR;

// Defined here (not inline) so that every user links this file and its reset hook.
namespace {
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] {
        MergeSdkConfig::CDN_URL.clear();
        MergeSdkConfig::SERVER_LIST_JSON_STR.clear();
    });
    return true;
}();
}  // namespace

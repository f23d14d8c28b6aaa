// The dispatcher of the platform SDK's results: the opcode picks the slot, the slot gets the
// whole JSON text.
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "services/platformsdk/PlatformGame.h"
#include "services/platformsdk/PlatformSdkCodes.h"
#include "services/sdk/CorvoQvSdk.h"

namespace Sdk::CorvoQv {

namespace {

using C = CorvoQvSdk;
using R = PlatformSdk::ResultCode;

struct Route {
    const char* opcode;
    C::OnResultCallback* slot;  // null: a result nobody waits for
    bool clears;
    bool passesText;
};

// An ad that played keeps its callback for the dismissal that follows; the friends list may
// come in several parts. A failed payment passes no text.
const Route kRoutes[] = {
    {R::Init, &C::_initCallback, true, true},
    {R::LoginSuccess, &C::_loginCallback, true, true},
    {R::LoginFailed, &C::_loginCallback, true, true},
    {R::Servers, &C::_serversCallback, true, true},
    {R::Bind, &C::_bindCallback, true, true},
    {R::Logout, &C::_logoutCallback, true, true},
    {R::PaySuccess, &C::_onPayCallback, true, true},
    {R::PayFailed, &C::_onPayCallback, true, false},
    {R::Products, &C::_productsCallback, true, true},
    {R::Notices, &C::_noticeCallback, true, true},
    {R::AdSuccess, &C::_showAdCallback, false, true},
    {R::AdFailed, &C::_showAdCallback, true, true},
    {R::AdDismiss, &C::_showAdCallback, true, true},
    {R::Friends, &C::_friendsCallback, false, true},
    {R::Roles, nullptr, false, true},
};

// Opcodes come from the Java side; a log line shows at most this much of one.
constexpr size_t kMaxLoggedOpcode = 64;

// The result itself is never logged: login and payment results carry the player's credentials.
void Drop(const std::string& why) { engine::Debug::LogError(PlatformSdk::PlatformGame::LOG_TAG + " OnResult: " + why); }

const Route* Find(const std::string& opcode) {
    for (const Route& r : kRoutes)
        if (opcode == r.opcode) return &r;
    return nullptr;
}

// The slot is emptied before the call, so a request made inside the callback keeps its own.
void Deliver(const Route& r, const std::string& jsonParam) {
    if (!r.slot) return;
    C::OnResultCallback callback = r.clears ? std::exchange(*r.slot, nullptr) : *r.slot;
    if (!callback) return;
    if (r.passesText)
        callback(jsonParam);
    else
        callback(std::nullopt);
}

}  // namespace

void CorvoQvSdk::OnResult(const std::string& jsonParam) {
    const nlohmann::json result = nlohmann::json::parse(jsonParam, nullptr, false);
    if (result.is_discarded()) {
        Drop("a result that is not JSON was dropped (" + std::to_string(jsonParam.size()) + " bytes)");
        return;
    }
    auto opcode = result.is_object() ? result.find("opcode") : result.end();
    if (!result.is_object() || opcode == result.end() || !opcode->is_string()) {
        Drop("a result without a text opcode was dropped");
        return;
    }
    const std::string& code = opcode->get_ref<const std::string&>();
    const Route* route = Find(code);
    if (!route) {
        Drop("a result of the unknown opcode \"" + code.substr(0, kMaxLoggedOpcode) + "\" was dropped");
        return;
    }
    Deliver(*route, jsonParam);
}

}  // namespace Sdk::CorvoQv

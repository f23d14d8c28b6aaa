#pragma once
// Fixture of the platform SDK facade's tests: the test Java side in place, recorders for the
// callback slots, and the facade's slots by name.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/platformsdk/ResultCallback.h"
#include "services/sdk/CorvoQvSdk.h"
#include "tests/services/sdk/CorvoQvSdkTestSwitch.h"
#include "tests/services/sdk/SdkTest.h"

namespace lktest {

class CorvoQvSdkFixture : public SdkTest {
protected:
    using Facade = ::Sdk::CorvoQv::CorvoQvSdk;
    using Callback = Facade::OnResultCallback;

    // A callback that writes "<name>:'<text>'" (or "<name>:nil") into hits.
    Callback Rec(const std::string& name) {
        return [this, name](const std::optional<std::string>& text) {
            hits.push_back(name + ":" + (text ? "'" + *text + "'" : std::string("nil")));
        };
    }

    static std::vector<std::pair<std::string, Callback*>> Slots() {
        return {{"init", &Facade::_initCallback},         {"login", &Facade::_loginCallback},
                {"servers", &Facade::_serversCallback},   {"bind", &Facade::_bindCallback},
                {"logout", &Facade::_logoutCallback},     {"pay", &Facade::_onPayCallback},
                {"notice", &Facade::_noticeCallback},     {"products", &Facade::_productsCallback},
                {"renewPay", &Facade::_renewPayCallback}, {"ad", &Facade::_showAdCallback},
                {"friends", &Facade::_friendsCallback}};
    }
    static std::set<std::string> AllSlots() {
        std::set<std::string> s;
        for (auto& [name, slot] : Slots()) s.insert(name);
        return s;
    }
    void ArmAll() {
        for (auto& [name, slot] : Slots()) *slot = Rec(name);
    }
    std::set<std::string> Armed() const {
        std::set<std::string> s;
        for (auto& [name, slot] : Slots())
            if (*slot) s.insert(name);
        return s;
    }

    // What Java sends to the receiver "SDKPlatform", as it would from a thread of its own.
    void JavaSends(const std::string& json) {
        side->PostFromOtherThread({PlatformSdk::ResultCallback::CB_OBJ, PlatformSdk::ResultCallback::kMethod, json, true});
    }
    static std::string Result(const std::string& opcode, const std::string& msg = "m") {
        return "{\"opcode\":\"" + opcode + "\",\"msg\":\"" + msg + "\"}";
    }

    std::vector<std::string> hits;
};

// The same with the SDK path switched on and the Android bridges installed.
class CorvoQvSdkPathFixture : public CorvoQvSdkFixture {
protected:
    void SetUp() override {
        CorvoQvSdkFixture::SetUp();
        ::Sdk::CorvoQv::CorvoQvSdkTestSwitch::TurnOn();
    }
};

}  // namespace lktest

/*
 * Calls a method of the current activity by name, once the name is found in a process-wide set.
 * The set starts empty, grows through Allow and is emptied by an engine reset.
 */
#include "services/channel/AndroidSDKHelper.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/java/JavaBridge.h"

namespace GameChannel {

namespace {

// A function-local static, built on first use, so code in other static initialisers can reach it.
std::set<std::string>& Allowed() {
    static std::set<std::string> allowed;
    return allowed;
}

// The constant exists to run the registration at load time. After a reset each name must be
// allowed again.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { Allowed().clear(); });
    return true;
}();

}  // namespace

bool AndroidSDKHelper::FuncCall(const std::string& methodName, const engine::java::JavaArgs& params) {
    if (!Allowed().count(methodName)) {
        // The refused name is cut to 64 characters to keep the log line short.
        engine::Debug::LogError("AndroidSDKHelper.FuncCall: \"" + methodName.substr(0, 64) +
                                "\" is not an allowed activity method; not called");
        return false;
    }
    try {
        engine::java::JavaBridge::CallActivity(methodName, engine::java::JavaType::Void, params);
        return true;
    } catch (const engine::java::JavaException& e) {
        engine::Debug::LogError("AndroidSDKHelper.FuncCall: " + engine::java::JavaBridge::ActivityClassName() + "#" +
                                methodName + " failed: " + e.what());
        return false;
    }
}

void AndroidSDKHelper::Allow(const std::string& methodName) { Allowed().insert(methodName); }

const std::set<std::string>& AndroidSDKHelper::AllowedMethods() { return Allowed(); }

}  // namespace GameChannel

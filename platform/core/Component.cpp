/*
 * Carries a component through enabling, messages and destruction. The engine's hooks run through
 * Engine::Guard, so an exception in one is logged and does not reach the caller. The destructor
 * stops the component's routines and takes it out of the engine's lists.
 */
#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/EngineState.h"

namespace engine {

Component::~Component() {
    EngineAccess::StopRoutinesOf(this);
    EngineAccess::Unregister(this);
}

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, but no hook runs while the component is not awake, is being
    // destroyed or sits on an inactive object.
    if (!awoken_ || destroying_ || !owner_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        Engine::Guard(EngineAccess::Where(this, "OnEnable"), [this] { OnEnable(); });
        EngineAccess::QueueStart(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        Engine::Guard(EngineAccess::Where(this, "OnDisable"), [this] { OnDisable(); });
    }
}

void Component::RegisterMessage(const std::string& method, MessageHandler handler) {
    messages_[method] = std::move(handler);
}

bool Component::HandleMessage(const std::string& method, const std::string& text) {
    auto it = messages_.find(method);
    if (it == messages_.end()) return false;
    auto handler = it->second;  // the handler may re-register itself
    Engine::Guard(EngineAccess::Where(this, method.c_str()), [&] { handler(text); });
    return true;
}

std::string DemangledShortName(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = (status == 0 && d) ? d : mangled;
    // d is null when demangling fails, which free accepts.
    std::free(d);
    // Strip template arguments first, then namespaces.
    auto lt = full.find('<');
    // Template arguments go first because they may hold "::" themselves: ns::Box of ns::Item must
    // give Box, not a piece of Item.
    std::string base = lt == std::string::npos ? full : full.substr(0, lt);
    auto colon = base.rfind("::");
    return colon == std::string::npos ? base : base.substr(colon + 2);
}

}  // namespace engine

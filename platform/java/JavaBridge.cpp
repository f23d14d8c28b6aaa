/*
 * Forwards C++ calls to whichever Java side is in place and turns any std::exception from it into
 * a JavaException. A call takes its own shared pointer to the side, runs it with no lock held, and
 * passes the answer through Checked before the caller unpacks it. The side and the activity class
 * name share one mutex, held just long enough to copy or swap them. Messages to the scene bypass
 * that state and go straight to the engine's queue.
 */
#include "platform/java/JavaBridge.h"

#include "platform/core/Engine.h"

namespace engine::java {

namespace {

struct BridgeState {
    std::mutex mutex;
    std::shared_ptr<JavaSide> side;
    std::string activityClass = JavaBridge::kDefaultActivityClass;
};

// Built on first use, so code that runs during static initialisation can already reach it.
BridgeState& State() {
    static BridgeState s;
    return s;
}

// Each test starts without a side and with the default activity class.
const bool kRegistered = [] {
    Engine::AddResetHook([] {
        JavaBridge::SetSide(nullptr);
        JavaBridge::SetActivityClassName(JavaBridge::kDefaultActivityClass);
    });
    return true;
}();

// The returned pointer keeps the side alive until the call ends, even if SetSide replaces it
// meanwhile.
std::shared_ptr<JavaSide> RequireSide(const std::string& what) {
    auto side = JavaBridge::Side();
    if (!side) throw JavaException("no Java side attached: " + what);
    return side;
}

}  // namespace

void JavaBridge::SetSide(std::shared_ptr<JavaSide> side) {
    std::shared_ptr<JavaSide> old;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        old = std::exchange(State().side, side);
    }
    if (old == side) return;
    // Both notices go out after the lock is released: a side that calls Side() or
    // ActivityClassName() from them would otherwise deadlock on the same mutex. Side() already
    // answers the new side when the old one hears of its removal.
    if (old) old->Detached();
    if (side) side->Attached();
}

std::shared_ptr<JavaSide> JavaBridge::Side() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().side;
}

std::string JavaBridge::ActivityClassName() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().activityClass;
}

void JavaBridge::SetActivityClassName(const std::string& name) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().activityClass = name;
}

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method, JavaType resultType,
                                 const JavaArgs& args) {
    const std::string what = className + "." + method;
    auto side = RequireSide(what);
    try {
        return Checked(side->CallStatic(className, method, resultType, args), resultType, what);
    } catch (const JavaException&) {
        // Passed on unchanged; the clause below would wrap it and put the call's name in front a
        // second time.
        throw;
    } catch (const std::exception& e) {
        // Whatever goes wrong over there reaches the caller as a Java failure.
        throw JavaException(what + ": " + e.what());
    }
}

JavaValue JavaBridge::CallActivity(const std::string& method, JavaType resultType, const JavaArgs& args) {
    const std::string activity = ActivityClassName();
    const std::string what = activity + "#" + method;
    auto side = RequireSide(what);
    try {
        return Checked(side->CallActivity(activity, method, resultType, args), resultType, what);
    } catch (const JavaException&) {
        throw;
    } catch (const std::exception& e) {
        throw JavaException(what + ": " + e.what());
    }
}

void JavaBridge::PostToScene(const std::string& objectName, const std::string& method, const std::string& text) {
    Engine::PostMessage(objectName, method, text);
}

JavaValue JavaBridge::Checked(JavaValue result, JavaType asked, const std::string& what) {
    JavaType got = TypeOf(result);
    if (got == asked) return result;
    if (asked == JavaType::Void) return std::monostate{};  // a result nobody asked for is dropped
    // FromJava needs the exact alternative, so an int 7 asked for as long is widened here. The
    // reverse, a long asked for as int, throws even when the number would fit.
    if (asked == JavaType::Long && got == JavaType::Int) return static_cast<std::int64_t>(std::get<std::int32_t>(result));
    throw JavaException("java.lang.ClassCastException: " + what + " answered " + JavaTypeName(got) + ", " +
                        JavaTypeName(asked) + " was asked");
}

}  // namespace engine::java

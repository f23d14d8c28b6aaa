/*
 * Stands in for the Java side on the desktop by answering calls from a JSON script. FromFile and
 * FromText check the script's structure and fill one method table per class plus one for the
 * activity; CallStatic and CallActivity look a method up and hand it to Run, which throws, or
 * returns a converted result and queues the method's messages. Delayed messages wait in pending_
 * until PostDue, registered as an engine poller by Attached, posts them. mutex_ guards pending_
 * and the handle counter.
 */
#include "platform/java/DesktopJavaSide.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaException.h"

namespace engine::java {

using nlohmann::json;

namespace {

// A message further away than this is a typo, not a plan.
constexpr long long kMaxFrames = 1000000;

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Turns a misspelled member into an error instead of silently ignoring it. `j` must already be
// known to be an object, because it.key() throws for other kinds.
void OnlyMembers(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) Bad(where, "unknown member \"" + it.key() + "\"");
    }
}

// An optional member that is absent gives empty text, but one that is present must be text even
// when optional.
std::string TextMember(const json& j, const char* key, const std::string& where, bool required) {
    if (!j.contains(key)) {
        if (required) Bad(where, std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!j[key].is_string()) Bad(where, std::string("\"") + key + "\" must be text");
    return j[key].get<std::string>();
}

DesktopJavaSide::ScriptedMessage ParseMessage(const json& j, const std::string& where) {
    if (!j.is_object()) Bad(where, "a message must be an object");
    OnlyMembers(j, {"frames", "object", "method", "text"}, where);
    DesktopJavaSide::ScriptedMessage m;
    if (j.contains("frames")) {
        const json& f = j["frames"];
        // The kind is tested before the value is read, so 2.0 is refused as not whole. An unsigned
        // value too big for long long turns negative in the conversion and fails the lower bound:
        // 18446744073709551615 reads as -1.
        if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > kMaxFrames)
            Bad(where, "\"frames\" must be a whole number from 0 to " + std::to_string(kMaxFrames));
        m.frames = f.get<long long>();
    }
    m.object = TextMember(j, "object", where, true);
    m.method = TextMember(j, "method", where, true);
    m.text = TextMember(j, "text", where, false);
    // TextMember only makes sure that the members exist; "" gets past it and is caught here.
    if (m.object.empty() || m.method.empty()) Bad(where, "\"object\" and \"method\" must not be empty");
    return m;
}

DesktopJavaSide::ScriptedMethod ParseMethod(const json& j, const std::string& where) {
    if (!j.is_object()) Bad(where, "a method entry must be an object");
    OnlyMembers(j, {"result", "throw", "messages"}, where);
    DesktopJavaSide::ScriptedMethod m;
    if (j.contains("result")) m.result = j["result"];
    if (j.contains("throw")) m.throwWhat = TextMember(j, "throw", where, true);
    if (j.contains("messages")) {
        const json& list = j["messages"];
        if (!list.is_array()) Bad(where, "\"messages\" must be a list");
        // The index goes into `where`, so an error in the second message of a method names
        // ".messages[1]".
        for (size_t i = 0; i < list.size(); ++i)
            m.messages.push_back(ParseMessage(list[i], where + ".messages[" + std::to_string(i) + "]"));
    }
    return m;
}

DesktopJavaSide::MethodTable ParseMethods(const json& j, const std::string& where) {
    if (!j.is_object()) Bad(where, "must be an object of methods");
    DesktopJavaSide::MethodTable table;
    for (auto it = j.begin(); it != j.end(); ++it) table[it.key()] = ParseMethod(it.value(), where + "." + it.key());
    return table;
}

}  // namespace

std::shared_ptr<DesktopJavaSide> DesktopJavaSide::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("desktop Java script " + path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path);
}

// Everything is checked while loading, and an error anywhere discards the half-built object.
// Whether a result fits its type is left to ResultOf, since only the caller knows the type it
// wants.
std::shared_ptr<DesktopJavaSide> DesktopJavaSide::FromText(const std::string& jsonText, const std::string& origin) {
    const std::string where = "desktop Java script " + origin;
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        // Rethrown as the same kind of error as the other script faults, with the origin in front.
        Bad(where, std::string("not JSON: ") + e.what());
    }
    if (!root.is_object()) Bad(where, "the top level must be an object");
    OnlyMembers(root, {"classes", "activity"}, where);
    auto side = std::make_shared<DesktopJavaSide>();
    if (root.contains("classes")) {
        const json& classes = root["classes"];
        if (!classes.is_object()) Bad(where, "\"classes\" must be an object of Java classes");
        for (auto it = classes.begin(); it != classes.end(); ++it)
            side->classes_[it.key()] = ParseMethods(it.value(), where + ": " + it.key());
    }
    if (root.contains("activity")) side->activity_ = ParseMethods(root["activity"], where + ": activity");
    return side;
}

// The arguments are ignored: a method gives its scripted answer whatever is passed. An unknown
// class and an unknown method throw different Java errors.
JavaValue DesktopJavaSide::CallStatic(const std::string& className, const std::string& method, JavaType resultType,
                                      const JavaArgs&) {
    auto cls = classes_.find(className);
    if (cls == classes_.end()) throw JavaException("java.lang.ClassNotFoundException: " + className);
    auto m = cls->second.find(method);
    if (m == cls->second.end()) throw JavaException("java.lang.NoSuchMethodError: " + className + "." + method);
    return Run(m->second, resultType, className + "." + method);
}

// There is a single activity table; `activityClass` serves only in error texts and does not select
// anything.
JavaValue DesktopJavaSide::CallActivity(const std::string& activityClass, const std::string& method,
                                        JavaType resultType, const JavaArgs&) {
    auto m = activity_.find(method);
    if (m == activity_.end()) throw JavaException("java.lang.NoSuchMethodError: " + activityClass + "#" + method);
    return Run(m->second, resultType, activityClass + "#" + method);
}

JavaValue DesktopJavaSide::Run(const ScriptedMethod& m, JavaType resultType, const std::string& what) {
    // A scripted throw wins over the rest: the entry's result and messages are then unused.
    if (m.throwWhat) throw JavaException(*m.throwWhat);
    // Converted before anything is queued, so a result of the wrong type throws without sending
    // the method's messages.
    JavaValue result = ResultOf(m.result, resultType, what);
    for (auto& msg : m.messages) Queue(msg);
    return result;
}

JavaValue DesktopJavaSide::ResultOf(const json& r, JavaType type, const std::string& what) {
    // A null result fits every type and gives that type's default; for Void, whatever the script
    // holds is ignored.
    if (r.is_null() || type == JavaType::Void) return DefaultOf(type);
    auto mismatch = [&]() -> JavaException {
        return JavaException("java.lang.ClassCastException: scripted result " + r.dump() + " of " + what +
                             " is not a " + JavaTypeName(type));
    };
    switch (type) {
        case JavaType::Bool:
            if (!r.is_boolean()) throw mismatch();
            return r.get<bool>();
        case JavaType::Int: {
            if (!r.is_number_integer()) throw mismatch();
            // Large unsigned values must be caught before the signed read below, where
            // 18446744073709551615 would become -1 and pass as a valid Int.
            if (r.is_number_unsigned() && r.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
                throw mismatch();
            auto v = r.get<std::int64_t>();
            // The parser stores non-negative integers as unsigned, so 2147483648 is already
            // refused above; this catches the negative side, such as -2147483649.
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                throw mismatch();
            return static_cast<std::int32_t>(v);
        }
        case JavaType::Long:
            if (!r.is_number_integer()) throw mismatch();
            // The same wrap-around guard for 64 bits: 9223372036854775808 is one too many.
            if (r.is_number_unsigned() && r.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
                throw mismatch();
            return r.get<std::int64_t>();
        case JavaType::String:
            if (!r.is_string()) throw mismatch();
            return r.get<std::string>();
        case JavaType::Object: {
            // An object is scripted as {"class": "some.Name"}. Each call draws a new handle, so
            // two calls of the same method return distinct objects.
            if (!r.is_object() || !r.contains("class") || !r["class"].is_string()) throw mismatch();
            std::lock_guard<std::mutex> lock(mutex_);
            return JavaObject{r["class"].get<std::string>(), nextHandle_++};
        }
        case JavaType::Void: break;
    }
    return DefaultOf(type);
}

void DesktopJavaSide::Queue(const ScriptedMessage& m) {
    // Zero frames means at once, during the call itself and before its result reaches the caller.
    // This path returns before the lock is taken.
    if (m.frames == 0) {
        JavaBridge::PostToScene(m.object, m.method, m.text);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Stores an absolute frame: a message with 3 frames queued in frame 100 is due in 103, and
    // PostDue sends it at the end of 102.
    pending_.push_back({Time::frameCount + m.frames, m});
}

void DesktopJavaSide::Attached() {
    // An id of 0 means not registered, so attaching twice adds one poller. The poller holds a bare
    // `this`, so it has to be removed before the object is destroyed.
    if (pollerId_ == 0) pollerId_ = Engine::AddPoller([this] { PostDue(); });
}

// Waiting messages are kept; those that fall due meanwhile go out at the first PostDue after
// attaching again.
void DesktopJavaSide::Detached() {
    if (pollerId_ != 0) Engine::RemoveHook(pollerId_);
    pollerId_ = 0;
}

size_t DesktopJavaSide::pendingMessages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

// Runs at the end of every frame and posts what is due in the next one; messages due together
// keep their scripted order.
void DesktopJavaSide::PostDue() {
    // Due messages are collected under the lock and posted after it is released, so a post that
    // leads back into Queue would not deadlock on mutex_.
    std::vector<ScriptedMessage> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = pending_.begin(); it != pending_.end();) {
            // The comparison is `<=` rather than `==`, so a message whose frame has already passed
            // is still sent.
            if (it->dueFrame <= Time::frameCount + 1) {
                due.push_back(it->message);
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& m : due) JavaBridge::PostToScene(m.object, m.method, m.text);
}

}  // namespace engine::java

#pragma once
// The one door to Java. Calls go to the Java side in place (none at start: every call then fails
// with JavaException); messages from Java go to a scene object's method by name through the
// engine's message queue, so they may be sent from any thread and arrive on the main thread.
#include <memory>
#include <mutex>
#include <string>

#include "platform/java/JavaException.h"
#include "platform/java/JavaSide.h"
#include "platform/java/JavaValue.h"

namespace engine::java {

class JavaBridge {
public:
    static constexpr const char* kDefaultActivityClass = "com.larkmoor.game.GameActivity";

    // Puts a side in place (null: none). The engine reset takes it away again.
    static void SetSide(std::shared_ptr<JavaSide> side);
    static std::shared_ptr<JavaSide> Side();

    // The host activity's Java class: a setting, read by whoever opens that class.
    static std::string ActivityClassName();
    static void SetActivityClassName(const std::string& name);

    // Throw JavaException on any failure, a result of another type than asked included.
    static JavaValue CallStatic(const std::string& className, const std::string& method, JavaType resultType,
                                const JavaArgs& args);
    static JavaValue CallActivity(const std::string& method, JavaType resultType, const JavaArgs& args);

    // What Java's "send to scene object" does: thread-safe, delivered on the main thread.
    static void PostToScene(const std::string& objectName, const std::string& method, const std::string& text);

private:
    static JavaValue Checked(JavaValue result, JavaType asked, const std::string& what);
};

}  // namespace engine::java

#pragma once
// Instance calls on the current activity (an object of the host activity's class, the setting
// JavaBridge::ActivityClassName). Same failure rules as JavaClass.
#include <string>
#include <utility>

#include "platform/java/JavaClass.h"

namespace engine::java {

class JavaActivity {
public:
    template <typename R = void, typename... A>
    static R Call(const std::string& method, A&&... args) {
        JavaValue v = JavaBridge::CallActivity(method, JavaResultType<R>::value, MakeArgs(std::forward<A>(args)...));
        return FromJava<R>(std::move(v));
    }

    template <typename R = void, typename... A>
    static R CallOrDefault(const std::string& logPrefix, const std::string& method, A&&... args) {
        try {
            return Call<R>(method, std::forward<A>(args)...);
        } catch (const JavaException& e) {
            Debug::LogError(logPrefix + " Java call " + JavaBridge::ActivityClassName() + "#" + method +
                            " failed: " + e.what());
            return FromJava<R>(DefaultOf(JavaResultType<R>::value));
        }
    }
};

}  // namespace engine::java

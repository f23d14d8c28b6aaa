#pragma once
// A Java class opened by name, with typed static calls. CallStatic throws JavaException;
// CallStaticOrDefault is the form for callers at the edge: it logs the failure with the
// caller's prefix and answers the result type's default.
#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/java/JavaBridge.h"

namespace engine::java {

template <typename R>
R FromJava(JavaValue value) {
    if constexpr (std::is_void_v<R>) {
        (void)value;
    } else {
        return std::get<R>(std::move(value));
    }
}

class JavaClass {
public:
    explicit JavaClass(std::string className) : className_(std::move(className)) {}
    const std::string& className() const { return className_; }

    template <typename R = void, typename... A>
    R CallStatic(const std::string& method, A&&... args) const {
        JavaValue v = JavaBridge::CallStatic(className_, method, JavaResultType<R>::value,
                                             MakeArgs(std::forward<A>(args)...));
        return FromJava<R>(std::move(v));
    }

    template <typename R = void, typename... A>
    R CallStaticOrDefault(const std::string& logPrefix, const std::string& method, A&&... args) const {
        try {
            return CallStatic<R>(method, std::forward<A>(args)...);
        } catch (const JavaException& e) {
            Debug::LogError(logPrefix + " Java call " + className_ + "." + method + " failed: " + e.what());
            return FromJava<R>(DefaultOf(JavaResultType<R>::value));
        }
    }

private:
    std::string className_;
};

}  // namespace engine::java

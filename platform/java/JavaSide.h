#pragma once
// What stands on the other side of the Java bridge. On the phone that is the Java VM; here it is
// a side of our own (the test side, the scripted desktop side). A side answers with a value of the
// asked type or throws JavaException; it sends messages back through JavaBridge::PostToScene,
// from any thread.
#include <string>

#include "platform/java/JavaValue.h"

namespace engine::java {

class JavaSide {
public:
    virtual ~JavaSide() = default;

    virtual JavaValue CallStatic(const std::string& className, const std::string& method, JavaType resultType,
                                 const JavaArgs& args) = 0;
    // An instance method of the current activity (an object of the host activity's class).
    virtual JavaValue CallActivity(const std::string& activityClass, const std::string& method, JavaType resultType,
                                   const JavaArgs& args) = 0;

    // The bridge tells the side when it is put in place and when it is taken away.
    virtual void Attached() {}
    virtual void Detached() {}
};

}  // namespace engine::java

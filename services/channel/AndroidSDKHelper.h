#pragma once
// Instance calls on the current activity by method name, for channel code that needs one. Only
// names on the allow-list are called: the name must never come from outside input. Not bound
// to the scripts.
#include <set>
#include <string>

#include "platform/java/JavaValue.h"

namespace GameChannel {

class AndroidSDKHelper {
public:
    // True when the method is allowed and the call went through; a refused name or a Java
    // failure is logged and answers false.
    static bool FuncCall(const std::string& methodName, const engine::java::JavaArgs& params);

    // The methods FuncCall may call; empty as shipped, as nothing in the client calls it.
    static void Allow(const std::string& methodName);
    static const std::set<std::string>& AllowedMethods();
};

}  // namespace GameChannel

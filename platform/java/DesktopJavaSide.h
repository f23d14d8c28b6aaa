#pragma once
// The Java side for running on a desktop: a JSON script says, for each Java class and method,
// what a call answers and which messages go back to scene objects some frames later.
//
//   {
//     "classes": {
//       "<Java class>": {
//         "<method>": {
//           "result": <value>,        optional; absent or null: the type's default
//           "throw": "<text>",        optional; every call fails with this Java exception
//           "messages": [             optional; queued by every call, in order
//             {"frames": 2, "object": "<scene object>", "method": "<method>", "text": "<text>"}
//           ]
//         }
//       }
//     },
//     "activity": { "<method>": { ... } }    instance methods of the current activity
//   }
//
// A message arrives at the start of the frame "frames" frames after the frame of the call, and
// never before the next frame (0: posted at once, as Java would). Results: true/false for boolean,
// integers for int and long, text for String, {"class": "<name>"} or null for objects.
// A class or method the script does not name fails as Java would (ClassNotFoundException,
// NoSuchMethodError).
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/JavaSide.h"

namespace engine::java {

class DesktopJavaSide : public JavaSide {
public:
    // Both throw std::runtime_error naming the origin and what is wrong with the script.
    static std::shared_ptr<DesktopJavaSide> FromFile(const std::string& path);
    static std::shared_ptr<DesktopJavaSide> FromText(const std::string& jsonText, const std::string& origin);

    JavaValue CallStatic(const std::string& className, const std::string& method, JavaType resultType,
                         const JavaArgs& args) override;
    JavaValue CallActivity(const std::string& activityClass, const std::string& method, JavaType resultType,
                           const JavaArgs& args) override;
    void Attached() override;
    void Detached() override;

    size_t pendingMessages() const;

    struct ScriptedMessage {
        long long frames = 0;
        std::string object, method, text;
    };
    struct ScriptedMethod {
        nlohmann::json result;  // null: the type's default
        std::optional<std::string> throwWhat;
        std::vector<ScriptedMessage> messages;
    };
    using MethodTable = std::map<std::string, ScriptedMethod>;

private:
    struct Pending {
        long long dueFrame;
        ScriptedMessage message;
    };

    JavaValue Run(const ScriptedMethod& m, JavaType resultType, const std::string& what);
    JavaValue ResultOf(const nlohmann::json& result, JavaType type, const std::string& what);
    void Queue(const ScriptedMessage& m);
    void PostDue();

    std::map<std::string, MethodTable> classes_;
    MethodTable activity_;
    mutable std::mutex mutex_;
    std::deque<Pending> pending_;
    std::int64_t nextHandle_ = 1;
    int pollerId_ = 0;
};

}  // namespace engine::java

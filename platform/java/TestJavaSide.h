#pragma once
// The Java side for tests: records every call in order and answers as programmed, per class and
// method: a result, a Java exception, and messages back to scene objects, posted from the
// calling thread or from a thread of its own. Calls nobody programmed answer the default.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/java/JavaSide.h"

namespace engine::java {

enum class JavaCallKind { Static, Activity };

struct JavaCall {
    JavaCallKind kind;
    std::string className;
    std::string method;
    JavaType resultType;
    JavaArgs args;
};

struct JavaReply {
    std::string objectName;
    std::string method;
    std::string text;
    bool fromOtherThread = false;
};

class TestJavaSide : public JavaSide {
public:
    // Activity calls are programmed under the activity's class name.
    void SetResult(const std::string& className, const std::string& method, JavaValue result);
    void SetThrow(const std::string& className, const std::string& method, const std::string& what);
    // Posted on every later call of that method, in order, before the call returns.
    void SetReplies(const std::string& className, const std::string& method, std::vector<JavaReply> replies);
    void ClearProgram(const std::string& className, const std::string& method);

    // Sends one message as Java would from a thread of its own; returns once it is queued.
    void PostFromOtherThread(const JavaReply& reply);

    std::vector<JavaCall> calls() const;
    // "Class.method" for static calls, "Class#method" for activity calls, in call order.
    std::vector<std::string> callNames() const;
    // Threads that posted messages, in posting order.
    std::vector<std::thread::id> postingThreads() const;

    JavaValue CallStatic(const std::string& className, const std::string& method, JavaType resultType,
                         const JavaArgs& args) override;
    JavaValue CallActivity(const std::string& activityClass, const std::string& method, JavaType resultType,
                           const JavaArgs& args) override;

private:
    struct Program {
        std::optional<JavaValue> result;
        std::optional<std::string> throwWhat;
        std::vector<JavaReply> replies;
    };

    JavaValue Answer(JavaCall call);
    void Post(const JavaReply& reply);

    mutable std::mutex mutex_;
    std::map<std::string, Program> programs_;  // key "Class.method"
    std::vector<JavaCall> calls_;
    std::vector<std::thread::id> postingThreads_;
};

}  // namespace engine::java

/*
 * Stands in for Java in tests. The setters store a program per class and method; both kinds of
 * call end in Answer, which records the call, looks up its program and then throws, or posts the
 * replies and returns the result. One mutex guards the programs and the records, and it is
 * released before anything is posted.
 */
#include "platform/java/TestJavaSide.h"

#include "platform/java/JavaBridge.h"
#include "platform/java/JavaException.h"

namespace engine::java {

namespace {
// Static and activity calls share this key, so one program serves both kinds when class and method
// names match.
std::string Key(const std::string& className, const std::string& method) { return className + "." + method; }
}  // namespace

void TestJavaSide::SetResult(const std::string& className, const std::string& method, JavaValue result) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Fills in one part of the program and leaves the others, so a throw set earlier still wins
    // until ClearProgram.
    programs_[Key(className, method)].result = std::move(result);
}

void TestJavaSide::SetThrow(const std::string& className, const std::string& method, const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    programs_[Key(className, method)].throwWhat = what;
}

void TestJavaSide::SetReplies(const std::string& className, const std::string& method,
                              std::vector<JavaReply> replies) {
    std::lock_guard<std::mutex> lock(mutex_);
    programs_[Key(className, method)].replies = std::move(replies);
}

void TestJavaSide::ClearProgram(const std::string& className, const std::string& method) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Drops result, throw and replies together; the calls recorded so far stay.
    programs_.erase(Key(className, method));
}

void TestJavaSide::PostFromOtherThread(const JavaReply& reply) {
    // Joined at once: the message is queued when this returns, which keeps tests deterministic.
    std::thread t([this, reply] { Post(reply); });
    t.join();
}

std::vector<JavaCall> TestJavaSide::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<std::string> TestJavaSide::callNames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (auto& c : calls_) out.push_back(c.className + (c.kind == JavaCallKind::Static ? "." : "#") + c.method);
    return out;
}

std::vector<std::thread::id> TestJavaSide::postingThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return postingThreads_;
}

JavaValue TestJavaSide::CallStatic(const std::string& className, const std::string& method, JavaType resultType,
                                   const JavaArgs& args) {
    return Answer({JavaCallKind::Static, className, method, resultType, args});
}

JavaValue TestJavaSide::CallActivity(const std::string& activityClass, const std::string& method,
                                     JavaType resultType, const JavaArgs& args) {
    return Answer({JavaCallKind::Activity, activityClass, method, resultType, args});
}

JavaValue TestJavaSide::Answer(JavaCall call) {
    Program program;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the program is looked at, so a call that throws shows up in calls() too.
        calls_.push_back(call);
        auto it = programs_.find(Key(call.className, call.method));
        // Copied so that the replies can be posted without the lock: Post takes the same mutex,
        // and joining a thread that waits for it would never end.
        if (it != programs_.end()) program = it->second;
    }
    // A programmed exception comes first: such a call posts no replies and ignores any result.
    if (program.throwWhat) throw JavaException(*program.throwWhat);
    for (auto& r : program.replies) {
        if (r.fromOtherThread) PostFromOtherThread(r);
        else Post(r);
    }
    // The programmed value goes back as it is, even if its type differs from the one asked for;
    // JavaBridge does the conversion or refusal.
    return program.result ? *program.result : DefaultOf(call.resultType);
}

void TestJavaSide::Post(const JavaReply& reply) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Notes the thread that really runs Post, which for PostFromOtherThread is the short-lived
        // one.
        postingThreads_.push_back(std::this_thread::get_id());
    }
    JavaBridge::PostToScene(reply.objectName, reply.method, reply.text);
}

}  // namespace engine::java

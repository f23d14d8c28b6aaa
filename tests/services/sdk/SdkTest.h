#pragma once
// Fixture of the SDK tests: an empty engine with the test Java side in place.
#include <memory>

#include "platform/core/Application.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/TestJavaSide.h"
#include "services/sdk/MergeSdkCallback.h"
#include "tests/support/ReportCapture.h"

namespace lktest {

class SdkTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        side = std::make_shared<engine::java::TestJavaSide>();
        engine::java::JavaBridge::SetSide(side);
    }
    void TearDown() override {
        engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
        ReportTest::TearDown();
    }

    static std::string Activity() { return engine::java::JavaBridge::ActivityClassName(); }
    // What Java sends back to the channel SDK's receiver.
    engine::java::JavaReply Answer(const std::string& text, bool fromOtherThread = false) const {
        return {MergeSdkCallback::CB_OBJ, MergeSdkCallback::kMethod, text, fromOtherThread};
    }
    // Programs the activity method to answer with these texts on every call.
    void AnswerWith(const std::string& method, std::vector<std::string> texts, bool fromOtherThread = false) {
        std::vector<engine::java::JavaReply> replies;
        for (auto& t : texts) replies.push_back(Answer(t, fromOtherThread));
        side->SetReplies(Activity(), method, std::move(replies));
    }
    std::vector<std::string> JavaMethods() const {
        std::vector<std::string> out;
        for (auto& c : side->calls()) out.push_back(c.method);
        return out;
    }

    int ReportCount(const std::string& message) {
        int n = 0;
        for (auto& m : reportMessages()) n += m == message;
        return n;
    }

    std::shared_ptr<engine::java::TestJavaSide> side;
};

}  // namespace lktest

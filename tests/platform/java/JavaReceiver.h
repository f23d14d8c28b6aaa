#pragma once
// A scene object that records the messages Java sends to it: text, frame and thread.
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace lktest {

struct ReceivedMessage {
    std::string text;
    long long frame;
    bool onMainThread;
};

class JavaReceiver : public engine::Component {
public:
    static JavaReceiver* Create(const std::string& objectName, const std::string& method) {
        auto* r = engine::SceneObject::Create(objectName)->AddComponent<JavaReceiver>();
        r->RegisterMessage(method, [r](const std::string& text) {
            r->received.push_back({text, engine::Time::frameCount, engine::Engine::IsMainThread()});
        });
        return r;
    }
    std::vector<ReceivedMessage> received;
};

}  // namespace lktest

#pragma once
// Fixture of the socket client's tests over a real loopback peer: the socket component in the
// scene, the SDK message object that takes the socket threads' error lines, and one interface
// made by the scripts as the global "ni".
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/SceneObject.h"
#include "services/net/Event.h"
#include "services/net/PellMain.h"
#include "services/sdk/SdkSceneObject.h"
#include "tests/services/net/LuaNetTest.h"

namespace lktest {

class NetworkInterfaceTest : public LuaNetTest {
protected:
    void SetUp() override {
        LuaNetTest::SetUp();
        engine::SceneObject::Create("Pellnet")->AddComponent<Pellnet::clientApp>();
        // The start-up makes it; socket threads' error lines wait for it.
        Sdk::CorvoQv::SdkSceneObject::Instance();
        Run("ni = Client.Pellnet.NetworkInterface()");
    }
    void TearDown() override {
        Run("ni:reset() ni = nil collectgarbage()");
        LuaNetTest::TearDown();
    }

    // Steps frames (fixed steps drain the events) and lets the scripts process received bytes
    // until `done` holds; bounded by a deadline so a broken connection fails instead of hanging.
    template <typename F>
    bool Pump(F done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            StepFrames(1, 0.02f);
            Run("if ni:valid() then ni:process() end");
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    bool Connect(int port) {
        Run("result = nil ni:connectTo('127.0.0.1', " + std::to_string(port) +
            ", function(ip, port, ok, ud) result = { ip = ip, port = port, ok = ok, ud = ud } end, 'tag')");
        return Pump([&] { return Eval<bool>("return result ~= nil"); });
    }
    // Counts "onDisconnected" as the scripts' side sees it (the out direction).
    void CountDisconnects() {
        Pellnet::Event::registerOut("onDisconnected", this, "onDisconnected",
                                    [this](const Pellnet::Event::Args&) { ++disconnects; });
    }
    // Lets the delayed error reports of the socket threads come out, then counts those that
    // hold `text`.
    int ReportsHolding(const std::string& text) {
        StepFrames(30, 0.25f);
        int n = 0;
        for (auto& m : reportMessages()) n += m.find(text) != std::string::npos;
        return n;
    }

    int disconnects = 0;
};

}  // namespace lktest

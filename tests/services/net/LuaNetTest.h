#pragma once
// Fixture of the socket client's tests that dispatch into real Lua: every binding declared, the
// message readers pointed at this environment, the event queues empty, and a message table
// with one fixed-length (id 1, 4 bytes), one empty (id 2) and one variable-length message (id 3).
// Dispatched messages land in the Lua table "got" as "<id>:<body bytes as hex>".
#include <functional>
#include <string>

#include "services/net/Event.h"
#include "services/net/MessageReader.h"
#include "services/net/PellMain.h"
#include "services/net/Util.h"
#include "tests/services/net/MessageTableScript.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/ReportCapture.h"

namespace lktest {

class LuaNetTest : public WithBindings<ReportTest> {
protected:
    void SetUp() override {
        WithBindings<ReportTest>::SetUp();
        Pellnet::Event::clear();
        Pellnet::PellMain::isStartEngine = false;
        savedSource_ = Pellnet::MessageReader::luaEnvSource;
        Pellnet::MessageReader::luaEnvSource = [this] { return env.get(); };
        // Numeric, so no name service is asked and no NAT64 mapping applies.
        savedHost_ = Pellnet::Util::wellKnownHost;
        Pellnet::Util::wellKnownHost = "127.0.0.1";
        Run(kMessageTableScript);
    }
    void TearDown() override {
        Pellnet::MessageReader::luaEnvSource = savedSource_;
        Pellnet::Util::wellKnownHost = savedHost_;
        Pellnet::Event::clear();
        WithBindings<ReportTest>::TearDown();
    }
    std::string Got() { return Eval<std::string>("return table.concat(got, ' ')"); }
    int GotCount() { return Eval<int>("return #got"); }

private:
    std::function<lua::LuaEnv*()> savedSource_;
    std::string savedHost_;
};

}  // namespace lktest

/*
 * Exposes the logger, the Blowfish filter and the network interface to Lua under the "Pellnet."
 * names. Most entries forward straight to the C++ members; the small adapters convert what Lua
 * cannot take directly, namely key bytes, the std::any user data of a connect and the filter's
 * base-class pointer.
 */
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/lua/LuaModule.h"
#include "services/net/BlowfishFilter.h"
#include "services/net/Dbg.h"
#include "services/net/NetworkInterface.h"

namespace {
using Pellnet::BlowfishFilter;
using Pellnet::NetworkInterface;
using LuaConnectCallback = std::function<void(std::string, int, bool, lua::LuaRef)>;

// Copies byte for byte with the length taken from the vector, so zero bytes inside a key do not
// cut the string short.
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

void ConnectTo(NetworkInterface& self, const std::string& ip, int port, LuaConnectCallback cb, lua::LuaRef userData) {
    NetworkInterface::ConnectCallback callback;
    // Without a Lua callback the C++ one stays empty, and NetworkInterface tests for that before
    // it reports a result.
    if (cb)
        callback = [cb](const std::string& i, int p, bool ok, const std::any& ud) {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, so
            // the script then receives an empty reference as its user data.
            const auto* ref = std::any_cast<lua::LuaRef>(&ud);
            cb(i, p, ok, ref ? *ref : lua::LuaRef());
        };
    self.connectTo(ip, port, std::move(callback), std::move(userData));
}

void BindDbg(lua::Module& m) {
    using Pellnet::Dbg;
    m.Class<Dbg>("Pellnet.Dbg")
        .StaticProperty(
            "debugLevel", [] { return static_cast<int>(Dbg::debugLevel.load()); },
            [](int level) { Dbg::debugLevel = static_cast<Pellnet::DEBUGLEVEL>(level); })
        .Static("DEBUG_MSG", &Dbg::DEBUG_MSG)
        .Static("INFO_MSG", &Dbg::INFO_MSG)
        .Static("WARNING_MSG", &Dbg::WARNING_MSG)
        .Static("ERROR_MSG", &Dbg::ERROR_MSG)
        .Static("getHead", &Dbg::getHead)
        .Static("profileStart", &Dbg::profileStart)
        .Static("profileEnd", &Dbg::profileEnd);
}
}  // namespace

// After the MemoryStream binding: send and the filters take streams.
void BindNetworkInterface(lua::Module& m) {
    BindDbg(m);
    m.Class<BlowfishFilter>("Pellnet.BlowfishFilter")
        .Constructor<>()
        .Method("key", [](BlowfishFilter& f) { return Text(f.key()); })
        .Method("EncrybtedKey", [](BlowfishFilter& f) { return Text(f.EncrybtedKey()); });
    // Scripts can set only a BlowfishFilter, and "fileter" casts back to that type: a filter of
    // another class installed from C++ reads as null here.
    m.Class<NetworkInterface>("Pellnet.NetworkInterface")
        .Constructor<>()
        .Property("connected", &NetworkInterface::connected)
        .Method("connectTo", &ConnectTo)
        .Method("valid", [](NetworkInterface& self) { return self.valid(); })
        .Method("send", [](NetworkInterface& self, Pellnet::MemoryStream& s) { return self.send(s); })
        .Method("process", &NetworkInterface::process)
        .Method("close", &NetworkInterface::close)
        .Method("reset", &NetworkInterface::reset)
        .Method("fileter", [](NetworkInterface& self) { return std::dynamic_pointer_cast<BlowfishFilter>(self.fileter()); })
        .Method("setFilter", [](NetworkInterface& self, std::shared_ptr<BlowfishFilter> f) { self.setFilter(std::move(f)); });
}

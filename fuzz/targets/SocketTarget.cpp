// The socket's message reader, alone and behind the encrypted filter: the same stream gives the
// same messages however it is sliced and whether or not it travelled in packets; damaged packets
// stop the filter for good, and nothing is dispatched after a reader or filter has failed.
#include <memory>

#include <lua.hpp>
#include <vector>

#include "platform/lua/LuaModule.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"
#include "platform/lua/LuaEnv.h"
#include "services/net/Blowfish.h"
#include "services/net/BlowfishFilter.h"
#include "services/net/MemoryStream.h"
#include "services/net/MessageReader.h"
#include "tests/services/net/MessageTableScript.h"

void BindMemoryStream(lua::Module& m);

namespace lkfuzz {

namespace {

using Pellnet::BlowfishFilter;
using Pellnet::MessageReader;
using Bytes = std::vector<uint8_t>;

// The socket tests' message table; dispatched messages are written down as "<id>:<body as hex>".
lua::LuaEnv& Env() {
    static std::unique_ptr<lua::LuaEnv> env = [] {
        auto e = lua::LuaEnv::Create();
        // Only the stream's class: a small state keeps the collection after each input quick.
        lua::Module m(*e);
        BindMemoryStream(m);
        auto r = e->DoString(lktest::kMessageTableScript, "fuzz");
        if (r.status != lua::CallStatus::Ok) Fail("the message table does not load: " + r.error.message);
        MessageReader::luaEnvSource = [] { return &Env(); };
        return e;
    }();
    return *env;
}

std::string TakeDispatched() {
    auto r = Env().Eval<std::string>("local s = table.concat(got, ' ') got = {} return s", "fuzz");
    if (r.status != lua::CallStatus::Ok) Fail("reading what was dispatched: " + r.error.message);
    return r.value;
}

// Feeds `stream` in slices of 1 to 64 bytes; true when the reader failed.
bool ReadSliced(const Bytes& stream, size_t sliceSeed) {
    MessageReader reader(&Env());
    Bytes copy = stream;
    for (size_t at = 0, i = 0; at < copy.size(); ++i) {
        const size_t n = std::min(copy.size() - at, 1 + (sliceSeed + i * 7) % 64);
        reader.process(copy.data(), static_cast<uint32_t>(at), static_cast<uint32_t>(n));
        at += n;
    }
    return reader.failed();
}

}  // namespace

void Socket(std::string_view input) {
    QuietLog();
    // Dispatched streams live in Lua until collected; each input leaves none behind.
    struct Collect {
        ~Collect() { lua_gc(Env().State(), LUA_GCCOLLECT, 0); }
    } collect;
    Env();
    MessageReader::maxMessageSize = 64 * 1024;
    if (input.size() < 3) return;
    const auto mode = static_cast<uint8_t>(input[0]);
    const auto sliceSeed = static_cast<uint8_t>(input[1]);
    const size_t chunk = 1 + static_cast<uint8_t>(input[2]) % 200;
    const Bytes payload(input.begin() + 3, input.end());
    TakeDispatched();

    static BlowfishFilter sender;
    static BlowfishFilter receiver(std::make_unique<Pellnet::Blowfish>(sender.key()));
    receiver.resetPacketState();

    if ((mode & 1) == 0) {
        // The plain stream, whole and sliced: the same messages, the same failure.
        const bool wholeFailed = ReadSliced(payload, 1000);
        const std::string whole = TakeDispatched();
        const bool slicedFailed = ReadSliced(payload, sliceSeed);
        LK_FUZZ_CHECK(TakeDispatched() == whole, "slicing changed the messages");
        LK_FUZZ_CHECK(slicedFailed == wholeFailed, "slicing changed the failure");
        return;
    }
    MessageReader reader(&Env());
    if ((mode & 2) == 0) {
        // The stream sent in packets of `chunk` bytes: the same messages as the stream itself.
        ReadSliced(payload, 1000);
        const std::string plain = TakeDispatched();
        Bytes wire;
        for (size_t at = 0; at < payload.size(); at += chunk) {
            Pellnet::MemoryStream s;
            s.append(payload.data(), at, std::min(chunk, payload.size() - at));
            sender.encrypt(s);
            const Bytes packet = s.getbuffer();
            wire.insert(wire.end(), packet.begin(), packet.end());
        }
        for (size_t at = 0, i = 0; at < wire.size(); ++i) {
            const size_t n = std::min(wire.size() - at, 1 + (sliceSeed + i * 13) % 96);
            receiver.recv(reader, wire.data(), static_cast<uint32_t>(at), static_cast<uint32_t>(n));
            at += n;
        }
        LK_FUZZ_CHECK(!receiver.failed(), "the filter refused its own packets");
        LK_FUZZ_CHECK(TakeDispatched() == plain, "packets changed the messages");
        return;
    }
    // Raw bytes as packets: whatever they hold, once the filter or the reader has failed nothing
    // more is dispatched.
    Bytes wire = payload;
    bool stopped = false;
    for (size_t at = 0, i = 0; at < wire.size(); ++i) {
        const size_t n = std::min(wire.size() - at, 1 + (sliceSeed + i * 5) % 48);
        receiver.recv(reader, wire.data(), static_cast<uint32_t>(at), static_cast<uint32_t>(n));
        at += n;
        const std::string got = TakeDispatched();
        if (stopped) LK_FUZZ_CHECK(got.empty(), "dispatched after a failure: " + got);
        stopped = stopped || receiver.failed() || reader.failed();
    }
}

}  // namespace lkfuzz

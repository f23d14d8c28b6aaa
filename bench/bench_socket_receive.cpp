// Socket receive over loopback with the Blowfish packet filter: bytes from a real TCP peer
// through the receive thread, the ring, the filter and the message reader into the scripts'
// "dispatchMessage", against the anchor of a raw recv loop that deciphers the same bytes with
// plain Blowfish ECB. Both run in the same process in alternating rounds, each over its own
// connection to the same sending peer.
//
// Counters: client_MiBps and anchor_MiBps (throughput of each side over all rounds), ratio
// (client / anchor) and target (the lowest acceptable ratio).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <openssl/blowfish.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/lua/LuaBindings.h"
#include "platform/lua/LuaEnv.h"
#include "services/net/BlowfishFilter.h"
#include "services/net/Event.h"
#include "services/net/MessageReader.h"
#include "services/net/NetworkInterface.h"
#include "services/net/Util.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr double kTarget = 0.5;
constexpr size_t kBody = 4000;       // one variable-length message per packet
constexpr size_t kRoundBytes = 8u << 20;

// The peer: accepts connections and, per request, writes one round of bytes to one of them.
class Sender {
public:
    Sender() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~Sender() {
        for (int c : conns_) ::close(c);
        ::close(listen_);
    }
    void Accept() { conns_.push_back(::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC)); }
    // Connections in the order they were accepted.
    int ConnAt(size_t i) const { return conns_.at(i); }
    // Sends `bytes` on its own thread, so the receiving side can be timed on this one.
    static std::thread SendAll(int conn, const Bytes& bytes) {
        return std::thread([conn, &bytes] {
            for (size_t at = 0; at < bytes.size();) {
                ssize_t n = ::send(conn, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
                if (n <= 0) return;
                at += static_cast<size_t>(n);
            }
        });
    }
    int port = 0;

private:
    int listen_ = -1;
    std::vector<int> conns_;
};

struct Client {
    std::unique_ptr<lua::LuaEnv> env;
    std::shared_ptr<Pellnet::NetworkInterface> ni;
    std::shared_ptr<Pellnet::BlowfishFilter> filter;

    Client() {
        env = lua::LuaEnv::Create();
        RegisterAllBindings(*env);
        env->DoString(R"(
            received = 0
            local info = { id = 3, msglen = -1 }
            function getMessageInfo(id) return true, info end
            function dispatchMessage(id, s) received = received + s:length() end
        )");
        Pellnet::MessageReader::luaEnvSource = [this] { return env.get(); };
        Pellnet::Util::wellKnownHost = "127.0.0.1";
        ni = std::make_shared<Pellnet::NetworkInterface>();
        filter = std::make_shared<Pellnet::BlowfishFilter>();
    }
    void Connect(int port) {
        bool done = false;
        ni->connectTo("127.0.0.1", port, [&](const std::string&, int, bool, const std::any&) { done = true; }, {});
        for (auto deadline = Clock::now() + std::chrono::seconds(5); !done && Clock::now() < deadline;)
            Pellnet::Event::processInEvents();
        if (!ni->valid()) throw std::runtime_error("the benchmark could not connect");
        ni->setFilter(filter);
    }
    double Received() {
        lua_State* L = env->State();
        lua_getglobal(L, "received");
        double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    }
};

// One round of packets, each holding one message of kBody bytes, under the client's key.
Bytes RoundOfPackets(const Bytes& key, size_t& bodyBytes) {
    Pellnet::BlowfishFilter server(std::make_unique<Pellnet::Blowfish>(key));
    Bytes wire;
    bodyBytes = 0;
    Bytes plain(4 + kBody, 0x5A);
    plain[0] = 3;
    plain[1] = 0;
    plain[2] = static_cast<uint8_t>(kBody);
    plain[3] = static_cast<uint8_t>(kBody >> 8);
    while (wire.size() < kRoundBytes) {
        Pellnet::MemoryStream s;
        s.append(plain.data(), 0, plain.size());
        server.encrypt(s);
        Bytes packet = s.getbuffer();
        wire.insert(wire.end(), packet.begin(), packet.end());
        bodyBytes += kBody;
    }
    return wire;
}

// The anchor: receive every byte and decipher it as Blowfish ECB blocks.
void AnchorRound(int sock, const BF_KEY& key, size_t total) {
    static Bytes buffer(64 * 1024);
    size_t got = 0, carry = 0;
    while (got < total) {
        ssize_t n = ::recv(sock, buffer.data() + carry, buffer.size() - carry, 0);
        if (n <= 0) throw std::runtime_error("the anchor's connection failed");
        got += static_cast<size_t>(n);
        size_t have = carry + static_cast<size_t>(n);
        size_t whole = have / 8 * 8;
        for (size_t i = 0; i < whole; i += 8)
            BF_ecb_encrypt(buffer.data() + i, buffer.data() + i, &key, BF_DECRYPT);
        carry = have - whole;
        std::copy(buffer.begin() + static_cast<long>(whole), buffer.begin() + static_cast<long>(have), buffer.begin());
    }
    benchmark::DoNotOptimize(buffer.data());
}

void BM_SocketReceiveEncrypted(benchmark::State& state) {
    Sender peer;
    Client client;
    std::thread accept([&] { peer.Accept(); });
    client.Connect(peer.port);
    accept.join();
    int anchorSock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(peer.port));
    std::thread acceptAnchor([&] { peer.Accept(); });
    if (::connect(anchorSock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        state.SkipWithError("the anchor could not connect");
        return;
    }
    acceptAnchor.join();

    size_t bodyBytes = 0;
    const Bytes wire = RoundOfPackets(client.filter->key(), bodyBytes);
    BF_KEY anchorKey;
    BF_set_key(&anchorKey, static_cast<int>(client.filter->key().size()), client.filter->key().data());

    double clientSeconds = 0, anchorSeconds = 0;
    int rounds = 0;
    for (auto _ : state) {
        // Client round.
        const double before = client.Received();
        auto t0 = Clock::now();
        std::thread send = Sender::SendAll(peer.ConnAt(0), wire);
        while (client.Received() - before < static_cast<double>(bodyBytes)) {
            Pellnet::Event::processInEvents();
            client.ni->process();
        }
        auto t1 = Clock::now();
        send.join();
        // Anchor round, on the same bytes.
        auto t2 = Clock::now();
        std::thread sendAnchor = Sender::SendAll(peer.ConnAt(1), wire);
        AnchorRound(anchorSock, anchorKey, wire.size());
        auto t3 = Clock::now();
        sendAnchor.join();
        const double c = std::chrono::duration<double>(t1 - t0).count();
        clientSeconds += c;
        anchorSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(c);
        ++rounds;
    }
    ::close(anchorSock);
    client.ni->reset();
    const double mib = static_cast<double>(wire.size()) * rounds / (1024.0 * 1024.0);
    state.SetBytesProcessed(static_cast<int64_t>(wire.size()) * rounds);
    state.counters["client_MiBps"] = mib / clientSeconds;
    state.counters["anchor_MiBps"] = mib / anchorSeconds;
    state.counters["ratio"] = anchorSeconds / clientSeconds;
    state.counters["target"] = kTarget;
    state.SetLabel("socket: receive over loopback (ring, filter, reader, Lua dispatch) | raw recv loop + Blowfish ECB decipher of the same bytes");
}

BENCHMARK(BM_SocketReceiveEncrypted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

BENCHMARK_MAIN();

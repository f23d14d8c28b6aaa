#pragma once
// A cpp-httplib server on 127.0.0.1 with a port from the system, serving on its own thread,
// plus a gate that handlers can wait on (opened at the latest when the server is torn down).
// Link lkcontentserver (which brings cpp-httplib) to use it.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace lktest {

class Gate {
public:
    // Blocks until Open, or until `limit` passes (a safety bound, never the thing a test waits for).
    void Wait(std::chrono::seconds limit = std::chrono::seconds(30)) {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait_for(lock, limit, [this] { return open_; });
    }
    void Open() {
        {
            std::lock_guard<std::mutex> lock(m_);
            open_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

template <typename ServerT = httplib::Server>
class BasicLoopbackServer {
public:
    template <typename... Args>
    explicit BasicLoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...) {
        // One request per connection, so Stop never waits out a kept-alive connection.
        server_.set_keep_alive_max_count(1);
    }
    ~BasicLoopbackServer() { Stop(); }

    ServerT& server() { return server_; }
    Gate& gate() { return gate_; }
    int port() const { return port_; }
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return scheme_ + "://" + host + ":" + std::to_string(port_) + path;
    }

    // Call after registering the handlers.
    void Start(std::string scheme = "http") {
        scheme_ = std::move(scheme);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        gate_.Open();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

private:
    ServerT server_;
    Gate gate_;
    std::thread thread_;
    int port_ = 0;
    std::string scheme_ = "http";
};

using LoopbackServer = BasicLoopbackServer<httplib::Server>;

}  // namespace lktest

#pragma once
// A small game server on loopback for the sample game, in place of the real one: it accepts
// socket connections, takes the first message of each as the client's session key (wrapped
// with RSA-OAEP under this server's own key pair, made fresh at start), deciphers everything
// after it as encrypted packets, and answers each greeting with an encrypted welcome. Beside it
// runs a stand-in of the channel SDK's HTTP services (a notice at /sdk/notice).
//
// Messages, little-endian, each [uint16 id][uint16 body length][body]:
//   1 key      client -> server, plain: uint32 count + the wrapped session key
//   2 hello    client -> server, enciphered: a zero-ended name
//   3 welcome  server -> client, enciphered: a zero-ended text, uint32 messages seen so far
// Encrypted packets: [uint16 cipher length + 1][uint8 pad size][cipher, a multiple of 8 bytes];
// Blowfish on big-endian block halves, each plaintext block XORed with the one before it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gameserver {

class GameServer {
public:
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens on 127.0.0.1 (ports chosen by the system) and serves on threads of its own.
    // Throws std::runtime_error when it cannot.
    void Start();
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/sdk": the base of the SDK stand-in's requests.
    std::string SdkHttpUrl() const;
    // The public key as the client's setting takes it: Base64 of its XML key value.
    const std::string& PublicKeyBase64() const { return publicKey_; }

    // What the server saw, for tests: greetings by name and SDK requests by path.
    std::vector<std::string> Greetings() const;
    std::vector<std::string> SdkRequests() const;

private:
    struct Keys;
    void AcceptLoop();
    void Serve(int fd);

    std::unique_ptr<Keys> keys_;
    std::string publicKey_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> sessions_;
    std::vector<int> sessionFds_;
    struct Http;
    std::unique_ptr<Http> http_;
    mutable std::mutex mutex_;
    std::vector<std::string> greetings_;
    std::vector<std::string> sdkRequests_;
};

}  // namespace gameserver

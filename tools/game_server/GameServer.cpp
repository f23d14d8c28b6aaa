/*
 * Serves two loopback endpoints for the sample game: a TCP listener speaking an enciphered message
 * protocol and an HTTP server with one notice route. Start makes the RSA pair, publishes its
 * public half, binds both ports and launches their threads. AcceptLoop gives each connection a
 * thread running Serve, which unwraps the client's session key, then deciphers, parses and
 * answers. mutex_ guards the session descriptors, greetings and SDK requests these threads share.
 * Stop ends the acceptor before the sessions, so none is added while they are being joined.
 */
#define OPENSSL_SUPPRESS_DEPRECATED
#include "tools/game_server/GameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/blowfish.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <cstring>
#include <stdexcept>

namespace gameserver {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kKey = 1, kHello = 2, kWelcome = 3;
constexpr const char* kNoticeAnswer =
    R"({"code":0,"msg":"","data":{"title":"Notice","placardContent":"The mill by the lake grinds again."}})";

std::string Base64(const Bytes& b) {
    // Every 3 bytes, the last group padded, become 4 characters, and EVP_EncodeBlock also writes a
    // closing zero, hence the + 1. For 128 bytes that is 4 * 43 + 1 = 173, cut back below to the
    // 172 returned.
    std::string out(4 * ((b.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), b.data(), static_cast<int>(b.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Big-endian without leading zero bytes, so the exponent 65537 becomes the three bytes 01 00 01.
Bytes BigNumBytes(const BIGNUM* v) {
    Bytes bytes(static_cast<size_t>(BN_num_bytes(v)));
    BN_bn2bin(v, bytes.data());
    return bytes;
}

// Neither reader checks bounds: the caller must know that b holds at + 2 bytes here, or at + 4 for
// U32.
uint16_t U16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
uint32_t U32(const Bytes& b, size_t at) {
    return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}
void PutU16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The packet cipher: Blowfish per block with big-endian halves, chained by XOR with the
// previous plaintext block (before enciphering, after deciphering).
class Cipher {
public:
    explicit Cipher(const Bytes& key) { BF_set_key(&bf_, static_cast<int>(key.size()), key.data()); }

    void Decipher(uint8_t* data, size_t size) {
        uint8_t prev[8] = {};
        // The chain restarts with each call, so a packet deciphers independently of those before
        // it. A tail shorter than 8 bytes would stay as it is; callers pass whole blocks.
        for (size_t i = 0; i + 8 <= size; i += 8) {
            BF_LONG b[2] = {Load(data + i), Load(data + i + 4)};
            BF_decrypt(b, &bf_);
            Store(data + i, b[0]);
            Store(data + i + 4, b[1]);
            for (int k = 0; k < 8; ++k) data[i + k] ^= prev[k];
            std::memcpy(prev, data + i, 8);
        }
    }
    void Encipher(uint8_t* data, size_t size) {
        uint8_t prev[8] = {};
        for (size_t i = 0; i + 8 <= size; i += 8) {
            uint8_t plain[8];
            // The block is overwritten in place, so its plaintext is saved first: the next block
            // is chained to it, not to the ciphertext.
            std::memcpy(plain, data + i, 8);
            for (int k = 0; k < 8; ++k) data[i + k] ^= prev[k];
            BF_LONG b[2] = {Load(data + i), Load(data + i + 4)};
            BF_encrypt(b, &bf_);
            Store(data + i, b[0]);
            Store(data + i + 4, b[1]);
            std::memcpy(prev, plain, 8);
        }
    }

private:
    // Assembled byte by byte, so the result depends neither on the host's byte order nor on the
    // alignment of p.
    static BF_LONG Load(const uint8_t* p) {
        return (static_cast<BF_LONG>(p[0]) << 24) | (static_cast<BF_LONG>(p[1]) << 16) | (static_cast<BF_LONG>(p[2]) << 8) | static_cast<BF_LONG>(p[3]);
    }
    static void Store(uint8_t* p, BF_LONG v) {
        for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (24 - 8 * k));
    }
    BF_KEY bf_{};
};

// send may accept just part of the buffer, so this loops until all has gone. MSG_NOSIGNAL turns a
// closed peer into a false return rather than a SIGPIPE.
bool SendAll(int fd, const Bytes& b) {
    size_t sent = 0;
    while (sent < b.size()) {
        const ssize_t n = ::send(fd, b.data() + sent, b.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// One whole message [id][length][body] from the front of `stream`, if it holds one.
bool TakeMessage(Bytes& stream, uint16_t& id, Bytes& body) {
    // On false nothing is consumed and id and body keep their values, so the caller can append
    // more bytes and try again. The bytes 02 00 03 00 42 6F 00 give id 2 and a 3-byte body, and 7
    // bytes leave the stream.
    if (stream.size() < 4) return false;
    const size_t length = U16(stream, 2);
    if (stream.size() < 4 + length) return false;
    id = U16(stream, 0);
    body.assign(stream.begin() + 4, stream.begin() + static_cast<long>(4 + length));
    stream.erase(stream.begin(), stream.begin() + static_cast<long>(4 + length));
    return true;
}

}  // namespace

struct GameServer::Keys {
    EVP_PKEY* pair = nullptr;
    // EVP_PKEY_free accepts null, so a server that was never started is destroyed without a
    // special case.
    ~Keys() { EVP_PKEY_free(pair); }

    // Returns the session key, or an empty vector on any failure, which Serve takes as a reason to
    // hang up.
    Bytes Unwrap(const Bytes& wrapped) const {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pair, nullptr);
        // Ample room: a 1024-bit key yields at most 128 bytes. size goes in as the capacity and
        // comes back as the length recovered.
        Bytes clear(512);
        size_t size = clear.size();
        const bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1 &&
                        EVP_PKEY_decrypt(ctx, clear.data(), &size, wrapped.data(), wrapped.size()) == 1;
        EVP_PKEY_CTX_free(ctx);
        if (!ok) return {};
        clear.resize(size);
        return clear;
    }
};

struct GameServer::Http {
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// Constructor and destructor are defined here, after Keys and Http are complete, because
// unique_ptr needs the full types to delete them.
GameServer::GameServer() : keys_(std::make_unique<Keys>()), http_(std::make_unique<Http>()) {}

// Destroying a std::thread that is still joinable terminates the process, so the threads are
// joined first. After an explicit Stop this returns at once.
GameServer::~GameServer() { Stop(); }

void GameServer::Start() {
    // A key pair of this run: the client is told its public half, no secret leaves the process.
    keys_->pair = EVP_RSA_gen(1024);
    if (!keys_->pair) throw std::runtime_error("cannot make the server's RSA key pair");
    // Left null so that OpenSSL allocates the numbers; they then belong to this function, which
    // frees them below.
    BIGNUM* n = nullptr;
    BIGNUM* e = nullptr;
    if (EVP_PKEY_get_bn_param(keys_->pair, OSSL_PKEY_PARAM_RSA_N, &n) != 1 ||
        EVP_PKEY_get_bn_param(keys_->pair, OSSL_PKEY_PARAM_RSA_E, &e) != 1)
        throw std::runtime_error("cannot read the server's public key");
    // Base64 is applied twice: to each number inside the XML, then to the XML as a whole.
    const std::string xml = "<RSAKeyValue><Modulus>" + Base64(BigNumBytes(n)) + "</Modulus><Exponent>" + Base64(BigNumBytes(e)) +
                            "</Exponent></RSAKeyValue>";
    BN_free(n);
    BN_free(e);
    publicKey_ = Base64(Bytes(xml.begin(), xml.end()));

    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("cannot open the game server's socket");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port stays 0, which asks the system for a free one; getsockname then overwrites addr
    // with the port really bound.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error(std::string("cannot listen on 127.0.0.1: ") + std::strerror(errno));
    port_ = ntohs(addr.sin_port);
    // Started once keys_, publicKey_ and port_ have their final values, so session threads can
    // read the key pair without a lock.
    acceptor_ = std::thread([this] { AcceptLoop(); });

    http_->server.Get("/sdk/notice", [this](const httplib::Request& req, httplib::Response& res) {
        {
            // The handler runs on the HTTP server's own threads while a test may be calling
            // SdkRequests.
            std::lock_guard<std::mutex> lock(mutex_);
            sdkRequests_.push_back(req.path);
        }
        res.set_content(kNoticeAnswer, "application/json");
    });
    // Binding apart from listening makes the port known, and a failure reportable, before the
    // thread starts.
    http_->port = http_->server.bind_to_any_port("127.0.0.1");
    if (http_->port <= 0) throw std::runtime_error("cannot listen for the SDK stand-in on 127.0.0.1");
    http_->thread = std::thread([this] { http_->server.listen_after_bind(); });
}

void GameServer::Stop() {
    // The first call does the work and later ones return. The flag is not reset, so a stopped
    // object cannot serve again: AcceptLoop would leave at once.
    if (stopping_.exchange(true)) return;
    // Shutdown wakes the blocked accept. The descriptor is closed after the join, so its number
    // cannot be reused while AcceptLoop still holds it.
    if (listenFd_ >= 0) ::shutdown(listenFd_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int fd : sessionFds_) ::shutdown(fd, SHUT_RDWR);
    }
    // Joined without holding mutex_, because a session may need it to record a greeting and would
    // otherwise deadlock with this loop. With the acceptor gone, sessions_ no longer changes.
    for (auto& t : sessions_)
        if (t.joinable()) t.join();
    http_->server.stop();
    if (http_->thread.joinable()) http_->thread.join();
}

std::string GameServer::SdkHttpUrl() const { return "http://127.0.0.1:" + std::to_string(http_->port) + "/sdk"; }

std::vector<std::string> GameServer::Greetings() const {
    // Copies under the lock, so the caller's list is a snapshot that later greetings do not alter.
    std::lock_guard<std::mutex> lock(mutex_);
    return greetings_;
}

std::vector<std::string> GameServer::SdkRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sdkRequests_;
}

void GameServer::AcceptLoop() {
    while (!stopping_) {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;  // shut down
        std::lock_guard<std::mutex> lock(mutex_);
        // Stop may have begun between accept and the lock; such a late connection is closed here
        // rather than given a thread.
        if (stopping_) {
            ::close(fd);
            return;
        }
        sessionFds_.push_back(fd);
        sessions_.emplace_back([this, fd] { Serve(fd); });
    }
}

// One client: the plain key message first, then enciphered packets until the client goes.
void GameServer::Serve(int fd) {
    // TCP may split or join what the client sent, so both buffers outlive a single recv: received
    // holds raw bytes, plain holds deciphered bytes not yet forming a whole message.
    Bytes received, plain, body;
    std::unique_ptr<Cipher> cipher;
    // Counts the key message too, so a hello sent right after it is answered with 2.
    uint32_t seen = 0;
    uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        received.insert(received.end(), buf, buf + n);
        uint16_t id = 0;
        // A null cipher means the key has not arrived. Once it has, control falls through, since
        // enciphered packets may have come in the same recv.
        if (!cipher) {
            if (!TakeMessage(received, id, body)) continue;
            ++seen;
            if (id != kKey || body.size() < 4 || body.size() < 4 + U32(body, 0)) break;
            Bytes key = keys_->Unwrap(Bytes(body.begin() + 4, body.begin() + 4 + U32(body, 0)));
            if (key.empty()) break;  // not wrapped under this server's key
            cipher = std::make_unique<Cipher>(key);
        }
        // Whole packets become plaintext; the messages in it are answered.
        while (received.size() >= 3) {
            // The length covers the pad byte and the cipher: 17 means 16 cipher bytes, and 19
            // bytes in all with the length field itself.
            const size_t packet = U16(received, 0);
            if (packet < 1 || received.size() < 2 + packet) break;
            const uint8_t pad = received[2];
            const size_t cipherLength = packet - 1;
            // The cipher must be whole blocks with a pad of 0 to 7. Otherwise the connection is
            // shut down; the break leaves just the packet loop, and the outer one ends when recv
            // reports the close.
            if (cipherLength % 8 != 0 || pad > 7 || pad > cipherLength) {
                ::shutdown(fd, SHUT_RDWR);
                break;
            }
            cipher->Decipher(received.data() + 3, cipherLength);
            // Drops the padding before appending, so a message may span several packets and still
            // join up without gaps.
            plain.insert(plain.end(), received.begin() + 3, received.begin() + static_cast<long>(3 + cipherLength - pad));
            received.erase(received.begin(), received.begin() + static_cast<long>(2 + packet));
        }
        while (TakeMessage(plain, id, body)) {
            ++seen;
            // Other messages are skipped unanswered but have already been counted in seen.
            if (id != kHello) continue;
            // Stops at the first zero, or at the end of the body if the client sent none.
            const std::string name(reinterpret_cast<const char*>(body.data()), strnlen(reinterpret_cast<const char*>(body.data()), body.size()));
            {
                std::lock_guard<std::mutex> lock(mutex_);
                greetings_.push_back(name);
            }
            Bytes answer;
            const std::string text = "welcome, " + name;
            answer.insert(answer.end(), text.begin(), text.end());
            answer.push_back(0);
            PutU32(answer, seen);
            Bytes message;
            PutU16(message, kWelcome);
            PutU16(message, static_cast<uint16_t>(answer.size()));
            message.insert(message.end(), answer.begin(), answer.end());
            // Fills up to a whole block, and the outer % 8 gives 0 when it already is one. For the
            // name "Bo" the body is 11 + 1 + 4 = 16 bytes and the message 20, so 4 are added.
            const uint8_t padding = static_cast<uint8_t>((8 - message.size() % 8) % 8);
            message.resize(message.size() + padding, 0);
            cipher->Encipher(message.data(), message.size());
            Bytes packet;
            // Plus one for the pad byte: 24 cipher bytes are announced as 25.
            PutU16(packet, static_cast<uint16_t>(message.size() + 1));
            packet.push_back(padding);
            packet.insert(packet.end(), message.begin(), message.end());
            if (!SendAll(fd, packet)) break;
        }
    }
    ::close(fd);
}

}  // namespace gameserver

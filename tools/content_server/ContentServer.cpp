/*
 * Serves the files of one folder over HTTP on the loopback address and spoils the answers as the
 * fault table asks. Start binds the port and runs the accept loop on its own thread. Handle copies
 * the path's fault, loads the file, applies truncation, corruption and the range, and leaves the
 * sending to SendPiece, which plays drops, holds and pauses. Waiting answers watch released_ and
 * stopping_ through holdCv_, and Stop wakes them before it joins the thread.
 */
#include "tools/content_server/ContentServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace contentserver {

namespace {

constexpr size_t kPiece = 64 * 1024;
constexpr int kServingThreads = 32;  // more than any test keeps in flight

// Request paths are data: a piece that climbs out of the folder or a byte a file name cannot
// carry is not served.
bool IsServablePath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    // Compares whole path components, so "a..b" is served while "a/../b" is not.
    for (const auto& part : fs::path(path.substr(1)))
        if (part == "..") return false;
    return true;
}

// Works by component and not by text, so "/srv/data" does not contain "/srv/database". Both paths
// must already be canonical.
bool Contains(const fs::path& folder, const fs::path& file) {
    auto f = file.begin();
    for (auto r = folder.begin(); r != folder.end(); ++r, ++f)
        if (f == file.end() || *r != *f) return false;
    return true;
}

std::string StatusBody(int status) {
    // HTTP allows no body with 1xx, 204 and 304.
    if (status == 204 || status == 304 || status < 200) return {};
    return "status " + std::to_string(status) + "\n";
}

}  // namespace

// Shared by Handle and the content provider. The fault is a copy, so later edits of the table do
// not change an answer under way.
struct ContentServer::Body {
    std::string bytes;
    PathFault fault;
    size_t begin = 0;  // first byte sent (a range's start)
};

ContentServer::ContentServer(std::string root) : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {}

ContentServer::~ContentServer() { Stop(); }

int ContentServer::Start(int port) {
    std::error_code ec;
    // The canonical form is stored in root_ because ReadFile compares resolved file paths with it.
    fs::path root = fs::canonical(root_, ec);
    if (ec || !fs::is_directory(root)) throw std::runtime_error("not a folder: " + root_);
    if (thread_.joinable() || stopping_) throw std::runtime_error("the content server starts only once");
    root_ = root.string();
    // An answer occupies its pool thread until it ends, also while held or paused, so this number
    // limits how many can be in flight together.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
    // One request per connection: a connection kept open by a client would hold Stop for the
    // whole keep-alive time.
    server_->set_keep_alive_max_count(1);
    // The library sends HEAD requests to the GET handlers too.
    server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        port_ = 0;
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stop before the accept loop has begun would be lost, so Start returns once it runs.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) {
        Stop();
        throw std::runtime_error("the content server did not start");
    }
    return port_;
}

// The flag is set under the mutex so that a thread about to wait cannot miss the wake-up. The
// waiters must be woken before the join, as the accept loop ends only after its pool threads have
// finished. A second call, such as the destructor's, finds nothing left to join.
void ContentServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(holdMutex_);
        stopping_ = true;
    }
    holdCv_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string ContentServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void ContentServer::SetStatus(const std::string& path, int status) {
    faults_.Edit(path, [&](PathFault& f) { f.status = status; });
}
void ContentServer::SetTruncate(const std::string& path, size_t bytes) {
    faults_.Edit(path, [&](PathFault& f) { f.truncateAt = bytes; });
}
void ContentServer::SetDrop(const std::string& path, size_t bytes) {
    faults_.Edit(path, [&](PathFault& f) { f.dropAt = bytes; });
}
void ContentServer::SetCorrupt(const std::string& path) {
    faults_.Edit(path, [](PathFault& f) { f.corrupt = true; });
}
void ContentServer::SetSlow(const std::string& path, size_t chunkBytes, int delayMs) {
    faults_.Edit(path, [&](PathFault& f) {
        // A slowChunk of 0 means no limit of its own in SendPiece, so the smallest piece is 1
        // byte.
        f.slowChunk = std::max<size_t>(1, chunkBytes);
        f.slowDelayMs = std::max(0, delayMs);
    });
}
void ContentServer::SetHold(const std::string& path, size_t bytes) {
    {
        // Cleared before the fault enters the table; the other way round, a request could see the
        // new hold and run past it on an earlier release.
        std::lock_guard<std::mutex> lock(holdMutex_);
        released_ = false;
    }
    faults_.Edit(path, [&](PathFault& f) { f.holdAt = bytes; });
}
void ContentServer::ReleaseHeld() {
    {
        std::lock_guard<std::mutex> lock(holdMutex_);
        released_ = true;
    }
    holdCv_.notify_all();
}
void ContentServer::ClearFaults() {
    faults_.Clear();
    // Answers already held keep their own copy of the fault, so emptying the table alone would
    // leave them waiting.
    ReleaseHeld();
}

bool ContentServer::ReadFile(const std::string& requestPath, std::string& out) const {
    if (!IsServablePath(requestPath)) return false;
    std::error_code ec;
    // Links are resolved before the Contains check, so a link that leads out of the folder counts
    // as outside and gives a 404.
    fs::path file = fs::weakly_canonical(fs::path(root_) / requestPath.substr(1), ec);
    if (ec || !Contains(fs::path(root_), file) || !fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void ContentServer::Handle(const httplib::Request& req, httplib::Response& res) {
    // Paired with the End in the release callback below, so an answer counts as in flight until
    // its sending is over, not just until Handle returns.
    int inFlight = log_.Begin();
    auto body = std::make_shared<Body>();
    body->fault = faults_.For(req.path);
    int status = body->fault.status;
    if (status != 0) {
        body->bytes = StatusBody(status);
        // Clears the other faults, so a forced status is sent without drop, hold or pause.
        body->fault = PathFault{};
    } else if (!ReadFile(req.path, body->bytes)) {
        status = 404;
        body->bytes = StatusBody(status);
        body->fault = PathFault{};
    } else {
        status = 200;
        // Truncation comes first, so the flipped byte is the middle of what is left: 1000 bytes
        // cut to 10 have byte 5 flipped.
        if (body->fault.truncateAt) body->bytes.resize(std::min(body->bytes.size(), *body->fault.truncateAt));
        if (body->fault.corrupt && !body->bytes.empty()) body->bytes[body->bytes.size() / 2] ^= '\xff';
    }
    std::string rangeHeader = req.get_header_value("Range");
    size_t length = body->bytes.size();
    if (status == 200) status = ApplyRange(ByteRange::Parse(rangeHeader, body->bytes.size()), *body, res, length);
    // The range is answered here, from the faulted bytes; the library must not cut it again.
    const_cast<httplib::Request&>(req).ranges.clear();
    log_.Add({req.method, req.path, rangeHeader, status, inFlight});

    res.status = status;
    res.set_content_provider(
        length, "application/octet-stream",
        [this, body](size_t offset, size_t left, httplib::DataSink& sink) {
            return SendPiece(*body, body->begin + offset, left, sink);
        },
        [this](bool) { log_.End(); });
}

int ContentServer::ApplyRange(const ByteRange& range, Body& body, httplib::Response& res, size_t& length) {
    // Taken before the bytes are cleared, since a 416 answer still reports the full size.
    std::string size = std::to_string(body.bytes.size());
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
        res.set_header("Content-Range", "bytes */" + size);
        body.bytes.clear();
        body.fault = PathFault{};
        length = 0;
        return 416;
    }
    res.set_header("Accept-Ranges", "bytes");
    if (range.kind == ByteRange::Kind::Whole) return 200;
    res.set_header("Content-Range",
                   "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + size);
    // For bytes 100 to 199 of 1000, begin is 100 and length 100; SendPiece gets offsets into the
    // whole body, so drop and hold points count from the file's start, not the range's.
    body.begin = range.first;
    length = range.length();
    return 206;
}

// One piece of the answer per call, at an offset into the whole body; false closes the
// connection (a drop, or the server stopping).
bool ContentServer::SendPiece(const Body& body, size_t offset, size_t length, httplib::DataSink& sink) {
    const PathFault& f = body.fault;
    if (offset >= body.bytes.size()) return false;
    size_t n = std::min({length, body.bytes.size() - offset, f.slowChunk ? f.slowChunk : kPiece});
    if (f.dropAt) {
        if (offset >= *f.dropAt) return false;
        n = std::min(n, *f.dropAt - offset);
    }
    if (f.holdAt) {
        if (offset >= *f.holdAt && !WaitHeld()) return false;
        // Cuts the piece to end right at the hold point: a hold at 100 with pieces of 64 sends 64,
        // then 36, then waits.
        if (offset < *f.holdAt) n = std::min(n, *f.holdAt - offset);
    }
    if (f.slowDelayMs > 0 && offset > body.begin && !Pause(f.slowDelayMs)) return false;
    return sink.write(body.bytes.data() + offset, n);
}

bool ContentServer::WaitHeld() {
    std::unique_lock<std::mutex> lock(holdMutex_);
    holdCv_.wait(lock, [this] { return released_ || stopping_; });
    // Stopping wins over a release, so the caller closes the connection.
    return !stopping_;
}

bool ContentServer::Pause(int ms) {
    std::unique_lock<std::mutex> lock(holdMutex_);
    // A timed wait and not a sleep, so Stop can cut it short. ReleaseHeld also notifies, but the
    // predicate keeps the pause going.
    return !holdCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

}  // namespace contentserver

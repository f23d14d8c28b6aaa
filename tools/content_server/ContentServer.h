#pragma once
// A folder served over HTTP on 127.0.0.1, with the faults that tests need: a status for given
// paths, truncated, dropped, corrupted, slow or held bodies, and a log of what was asked and
// how many answers were in flight. Range requests are answered (206) from the same bytes.
// Used in-process by tests and by the larkmoor-content-server tool.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/content_server/ByteRange.h"
#include "tools/content_server/FaultTable.h"
#include "tools/content_server/RequestLog.h"

namespace httplib {
class Server;
class Request;
class Response;
class DataSink;
}  // namespace httplib

namespace contentserver {

class ContentServer {
public:
    explicit ContentServer(std::string root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Listens on 127.0.0.1 (port 0: one the system picks) and serves on a thread of its own.
    // Returns the port; throws std::runtime_error when the folder or the port is unusable.
    // A server starts once.
    int Start(int port = 0);
    // Ends held and slow answers, stops listening and waits for the serving threads.
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;

    // Faults, by request path ("/a/b.ab" or "a/b.ab"; "*" for every path without its own).
    void SetStatus(const std::string& path, int status);
    void SetTruncate(const std::string& path, size_t bytes);
    void SetDrop(const std::string& path, size_t bytes);
    void SetCorrupt(const std::string& path);
    void SetSlow(const std::string& path, size_t chunkBytes, int delayMs);
    void SetHold(const std::string& path, size_t bytes);
    // Lets every held answer go on (and later ones pass their hold point at once).
    void ReleaseHeld();
    void ClearFaults();

    RequestLog& log() { return log_; }
    std::vector<RequestRecord> Requests() const { return log_.Records(); }
    int InFlight() const { return log_.InFlight(); }
    int MaxInFlight() const { return log_.MaxInFlight(); }

private:
    struct Body;
    void Handle(const httplib::Request& req, httplib::Response& res);
    int ApplyRange(const ByteRange& range, Body& body, httplib::Response& res, size_t& length);
    bool ReadFile(const std::string& requestPath, std::string& out) const;
    bool SendPiece(const Body& body, size_t offset, size_t length, httplib::DataSink& sink);
    bool WaitHeld();
    bool Pause(int ms);

    std::string root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    FaultTable faults_;
    RequestLog log_;
    std::mutex holdMutex_;
    std::condition_variable holdCv_;
    bool released_ = false;
    bool stopping_ = false;
};

}  // namespace contentserver

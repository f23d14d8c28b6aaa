#pragma once
// What the content server was asked, and how many answers were being sent at once.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace contentserver {

struct RequestRecord {
    std::string method;
    std::string path;
    std::string range;   // the Range header as sent, empty without one
    int status = 0;      // the status answered (206 for a served range)
    int inFlight = 0;    // answers being sent when this one began, itself included
};

class RequestLog {
public:
    // A request begins; returns the number in flight, itself included.
    int Begin();
    // Its answer has been sent (or abandoned).
    void End();
    void Add(const RequestRecord& record);

    std::vector<RequestRecord> Records() const;
    int InFlight() const;
    int MaxInFlight() const;
    void Clear();
    // Called for every record, on the server's threads (the tool prints them).
    void SetSink(std::function<void(const RequestRecord&)> sink);

private:
    mutable std::mutex mutex_;
    std::vector<RequestRecord> records_;
    int inFlight_ = 0;
    int maxInFlight_ = 0;
    std::function<void(const RequestRecord&)> sink_;
};

}  // namespace contentserver

#pragma once
// The faults the content server plays on given paths, set by tests and by the tool's switches.
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace contentserver {

struct PathFault {
    int status = 0;                     // answer with this status and a short body, not the file
    std::optional<size_t> truncateAt;   // serve only the first N bytes (the length says N)
    std::optional<size_t> dropAt;       // announce the whole length, close the connection after N bytes
    bool corrupt = false;               // flip every bit of the middle byte
    size_t slowChunk = 0;               // send in pieces of this many bytes...
    int slowDelayMs = 0;                // ...with this pause before each piece after the first
    std::optional<size_t> holdAt;       // send N bytes, then wait until ReleaseHeld (or Stop)
};

class FaultTable {
public:
    // "*" applies to every path that has no fault of its own.
    static constexpr const char* kAnyPath = "*";
    // Paths are the request paths ("/a/b.ab"); a missing leading slash is added.
    static std::string Key(const std::string& path);

    void Edit(const std::string& path, const std::function<void(PathFault&)>& change);
    PathFault For(const std::string& path) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, PathFault> faults_;
};

}  // namespace contentserver

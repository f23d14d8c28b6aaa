#pragma once
// Opens web addresses with the system. Only http and https addresses are accepted, and no shell or
// command is ever involved. On the desktop an accepted address is logged and recorded (the main
// job has no browser); a phone build hands it to the system's URL handler.
#include <string>
#include <vector>

namespace engine {

class UrlLauncher {
public:
    // False (with an engine warning) for an empty address, another scheme, a missing host, or
    // blanks and control characters in the address.
    static bool Open(const std::string& url);
    static bool IsOpenable(const std::string& url);
    // Addresses accepted since the last Engine::Reset, oldest first.
    static std::vector<std::string> Opened();
};

}  // namespace engine

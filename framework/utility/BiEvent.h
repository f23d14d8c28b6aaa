#pragma once
// The analytics hook the scripts call. No analytics service is attached to this client, so an
// event goes nowhere.
#include <string>

namespace GameEx {

class BiEvent {
public:
    static void SendBIEvent(const std::string& /*code*/) {}
};

}  // namespace GameEx

#pragma once
// A reason the content cannot be packed; the message is what the user reads.
#include <stdexcept>
#include <string>

namespace LarkmoorPack {

class PackError : public std::runtime_error {
public:
    explicit PackError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace LarkmoorPack

/*
 * Matches the name exactly, case included: "Test" parses, "test" gives nullopt.
 */
#include "services/channel/ChannelType.h"

namespace GameChannel {

std::optional<ChannelType> ParseChannelType(const std::string& name) {
    if (name == "Test") return ChannelType::Test;
    return std::nullopt;
}

}  // namespace GameChannel

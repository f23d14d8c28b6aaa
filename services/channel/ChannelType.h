#pragma once
// The distribution channels the client can be built for, and their names as the scripts give
// them to ChannelManager::Init.
#include <optional>
#include <string>

namespace GameChannel {

enum class ChannelType { Test = 0 };

// Only a member's own name parses.
std::optional<ChannelType> ParseChannelType(const std::string& name);

}  // namespace GameChannel

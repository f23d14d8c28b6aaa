#pragma once
// Content files whose kind the client reads as JSON (engine clips ".anim", QV animator
// controllers ".qvcontroller", story timelines ".playable") are read once at pack time, so a
// broken file stops the build instead of failing in the game.
#include <string>

namespace LarkmoorPack {

// Throws PackError naming the file when a file of one of these kinds does not read.
void CheckContentKind(const std::string& sourcePath, const std::string& bytes);

}  // namespace LarkmoorPack

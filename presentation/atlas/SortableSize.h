#pragma once
// One size waiting to be placed: the sprite's pixel size, the caller's id and the sprite name
// that decides whether it is a repeat.
#include <string>

namespace DynamicAtlas {

struct SortableSize {
    int width = 0;
    int height = 0;
    int id = 0;
    std::string spriteName;
};

}  // namespace DynamicAtlas

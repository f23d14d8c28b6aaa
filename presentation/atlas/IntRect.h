#pragma once
// Integer rectangle of the atlas records: source rectangles inside textures and placed ones in
// atlases. Made from a planner rectangle by its first four fields.
#include <string>

#include "presentation/atlas/FloatRect.h"
#include "presentation/atlas/PIntRect.h"

namespace DynamicAtlas {

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    IntRect() = default;
    IntRect(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
    explicit IntRect(const PIntRect& r) : x(r.x), y(r.y), width(r.width), height(r.height) {}

    FloatRect ToFloatRect() const {
        return FloatRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height)};
    }
    std::string ToString() const {
        return "x:" + std::to_string(x) + " y:" + std::to_string(y) + " width:" + std::to_string(width) +
               " height:" + std::to_string(height);
    }
    bool operator==(const IntRect&) const = default;
};

}  // namespace DynamicAtlas

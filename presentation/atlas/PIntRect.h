#pragma once
// An integer rectangle of the atlas planner. right and bottom are stored, not derived, because the
// free-area bookkeeping compares edges far more often than it builds rectangles.

namespace DynamicAtlas {

struct PIntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int right = 0;
    int bottom = 0;
    int id = 0;

    PIntRect() = default;
    PIntRect(int x_, int y_, int width_, int height_)
        : x(x_), y(y_), width(width_), height(height_), right(x_ + width_), bottom(y_ + height_), id(0) {}

    bool operator==(const PIntRect&) const = default;
};

}  // namespace DynamicAtlas

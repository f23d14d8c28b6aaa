/*
 * Holds a rectangle in floats; equality compares all four values exactly.
 */
#pragma once

namespace DynamicAtlas {

struct FloatRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const FloatRect&) const = default;
};

}  // namespace DynamicAtlas

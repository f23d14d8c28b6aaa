#pragma once
// Colours of the UI: red, green, blue and alpha as floats from 0 to 1.
#include <glm/glm.hpp>

namespace ui {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Colors

}  // namespace ui

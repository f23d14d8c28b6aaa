#pragma once
// One pointer event as the UI hands it to an element: which finger (0 = the primary one or the
// left mouse button) and where, in the UI's world units.
#include <glm/glm.hpp>

namespace ui {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
};

// The primary pointer's current position, kept by whoever feeds pointer input (the touch layer on
// a device, tests headless); elements that follow a held finger read it every frame.
struct Pointer {
    static inline glm::vec2 primaryPosition{0.0f};
};

}  // namespace ui

#pragma once
// The objects now touching a sensor.
#include <vector>

#include "platform/ui/Event.h"

namespace engine {
class SceneObject;
}

class UIColliderEvent : public ui::Event<const std::vector<engine::SceneObject*>&> {};

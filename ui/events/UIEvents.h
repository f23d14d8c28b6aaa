#pragma once
// The events that the widgets and sensors raise; each keeps its listeners in the order they were
// added, from the layout or from scripts.
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/PointerEventData.h"

namespace engine {
class SceneObject;
}

// The pointer record of the gesture; null when an event has no pointer behind it.
class UIPointerEvent : public ui::Event<const ui::PointerEventData*> {};
// A cell index.
class UIRefreshEvent : public ui::Event<int> {};
// The chosen index.
class UIChoiceEvent : public ui::Event<int> {};
// The objects now touching a sensor.
class UIColliderEvent : public ui::Event<const std::vector<engine::SceneObject*>&> {};
// No argument.
using UIPlainEvent = ui::Event<>;

#pragma once
// Scene-authoring marker of the cloud area's bounds; no behaviour.
#include "platform/core/Component.h"

namespace GameEx {

class CloudBounds : public engine::Component {};

}  // namespace GameEx

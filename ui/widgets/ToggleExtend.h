#pragma once
// Objects shown by a toggle's state: the checked ones while it is on, the unchecked ones while off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Toggle.h"

namespace engine {
class SceneObject;
}

namespace Corvo {

class ToggleExtend : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> CheckedArray;
    std::vector<engine::Ref<engine::SceneObject>> UnCheckArray;

    // Wakes at its start, after its lists have been filled by a template or by code.
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(bool on);

    engine::Ref<ui::Toggle> _target;
    int listener_ = 0;
};

}  // namespace Corvo

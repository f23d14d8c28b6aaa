#include "ui/widgets/ToggleExtend.h"

#include "platform/core/SceneObject.h"

namespace Corvo {

void ToggleExtend::Start() {
    _target = sceneObject()->GetComponent<ui::Toggle>();
    if (!_target) return;
    listener_ = _target->onValueChanged.AddListener([this](bool on) { Apply(on); });
    Apply(_target->isOn());
}

void ToggleExtend::OnDestroy() {
    if (_target) _target->onValueChanged.RemoveListener(listener_);
}

void ToggleExtend::Apply(bool on) {
    for (auto& o : CheckedArray)
        if (o) o->SetActive(on);
    for (auto& o : UnCheckArray)
        if (o) o->SetActive(!on);
}

}  // namespace Corvo

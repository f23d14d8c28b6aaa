/*
 * Hangs a dialog under the first UI layer that is found and resets its layout there. The layer is
 * looked up by path on each call, so no state is kept between calls, and a null instance or a
 * missing layer returns before anything is changed. Parenting comes before the layout steps, since
 * stretch, scale and position are relative to the parent.
 */
#include "framework/update/AttachDialogToUIRoot.h"

#include "framework/log/Logger.h"
#include "framework/screen/AdaptaterManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace {

const char* const kNoLayer = "AttachDialogToUIRoot: no \"UIRoot/TopTopLayer\" or \"UIRoot/LuanchLayer\" for ";

engine::SceneObject* FindLayer() {
    if (auto* top = engine::SceneObject::Find("UIRoot/TopTopLayer")) return top;
    return engine::SceneObject::Find("UIRoot/LuanchLayer");
}

// Adds only the components that are missing, so attaching the same dialog again makes no second
// canvas. The default base of 8000 gives order 8001.
void GiveOwnCanvas(engine::SceneObject* instance, int sortingOrder) {
    auto* canvas = instance->GetComponent<ui::Canvas>();
    if (!canvas) canvas = instance->AddComponent<ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(sortingOrder + 1);
    if (!instance->GetComponent<ui::GraphicRaycaster>()) instance->AddComponent<ui::GraphicRaycaster>();
}

}  // namespace

bool AttachDialogToUIRoot(engine::SceneObject* instance, bool isLoading, int sortingOrder) {
    if (!instance) return false;
    engine::SceneObject* layer = FindLayer();
    if (!layer) {
        Logger::LogError(kNoLayer + instance->name());
        return false;
    }
    // The setting belongs to the layer, so it affects whatever else hangs there too.
    if (auto* scaler = layer->GetComponent<ui::CanvasScaler>())
        scaler->SetMatchWidthOrHeight(AdaptaterManager::Instance()->matchWidthOrHeight);
    instance->SetParent(layer, false);
    if (isLoading) GiveOwnCanvas(instance, sortingOrder);

    auto* rt = ui::RectTransform::Of(instance);
    if (!rt) rt = instance->AddComponent<ui::RectTransform>();
    rt->Stretch();
    instance->transform().SetLocalScale(glm::vec3(1.0f));
    rt->SetAnchoredPosition3D(glm::vec3(0.0f));
    return true;
}

/*
 * Applies the screen adapter's measurement to one window when it starts. Start reads the inset
 * once and hands it to two independent steps, either of which leaves its object alone when the
 * child has no rect transform.
 */
#include "framework/screen/AdaptaterUIRoot.h"

#include <nlohmann/json.hpp>

#include "framework/screen/AdaptaterManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"

void AdaptaterUIRoot::Start() {
    auto* adapter = AdaptaterManager::Instance();
    InsetAroundRoot(adapter->offsetX, adapter->screenWidth);
    OffsetRoot(adapter->offsetX);
}

void AdaptaterUIRoot::InsetAroundRoot(float offsetX, int screenWidth) {
    aroundRoot = sceneObject()->FindChild(aroundRootPath);
    auto* rt = ui::RectTransform::Of(aroundRoot.get());
    if (!rt) return;
    // A screen not measured yet has no width to take the inset from; the template's anchors
    // are better than anchors of NaN.
    if (screenWidth <= 0) return;
    // Anchors are fractions of the parent, so pixels are divided by the screen width: 100 of 2000
    // gives 0.05, and the area spans 0.05 to 0.95, inset equally on both sides.
    float inset = offsetX / float(screenWidth);
    rt->SetAnchorMin({inset, 0.0f});
    rt->SetAnchorMax({1.0f - inset, 1.0f});
}

// The root is looked up and kept even when isOffset is false; only the shift depends on the flag.
void AdaptaterUIRoot::OffsetRoot(float offsetX) {
    root = sceneObject()->FindChild(rootPath);
    auto* rt = ui::RectTransform::Of(root.get());
    if (!rt || !isOffset) return;
    rt->SetAnchoredPosition({offsetX / 2.0f, 0.0f});
}

void AdaptaterUIRoot::ReadFields(AdaptaterUIRoot& a, const nlohmann::json& fields) {
    ui::FieldReader f(fields);
    f.Read("openViewTweenGroupId", a.openViewTweenGroupId);
    f.Read("closeViewTweenGroupId", a.closeViewTweenGroupId);
    f.Read("aroundRootPath", a.aroundRootPath);
    f.Read("rootPath", a.rootPath);
    f.Read("isChangeScale", a.isChangeScale);
    f.Read("isOffset", a.isOffset);
}

/*
 * Registers the picker and its cell as layout components and fills a picker's settings from the
 * template's fields.
 */
#include "ui/picker/UIDatePickerTemplates.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/TemplateFields.h"
#include "ui/picker/UIDatePickerScrollView.h"
#include "ui/picker/UIDragDatePickerView.h"

namespace {

void ReadPicker(UIDatePickerScrollView& p, const engine::TemplateFields& f) {
    p.mContentRectTransform = engine::Ref<ui::RectTransform>(f.ComponentOf<ui::RectTransform>("content"));
    p.mTargetRectTransform = engine::Ref<ui::RectTransform>(f.ComponentOf<ui::RectTransform>("target"));
    f.Read("cellInterval", p.mCellInterval);
    f.Read("maxCount", p.maxCount);
    f.Read("isLoop", p.isLoop);
    f.Read("isSlipMove", p.isSlipMove);
    f.Read("isChangeScale", p.isChangeScale);
    int direction = static_cast<int>(p.mViewDirection);
    // Only 0 means horizontal; any other number gives vertical.
    if (f.Read("direction", direction)) p.mViewDirection = direction == 0 ? ViewDirection::Horizontal : ViewDirection::Vertical;
    int anchors = static_cast<int>(p.mAnchors);
    // The range check keeps the cast within the enum: a layout value of 3 is ignored and the
    // anchors stay as they were.
    if (f.Read("anchors", anchors) && anchors >= 0 && anchors <= 2) p.mAnchors = static_cast<AnchorsType>(anchors);
    // One key of value 1 makes a constant curve. Both curves are replaced here, whatever they held
    // before.
    const engine::AnimationCurve flat({{0.0f, 1.0f, 0.0f, 0.0f}});
    p.curveX = flat;
    p.curveY = flat;
}

}  // namespace

void RegisterDatePickerTemplateTypes() {
    engine::ComponentRegistry::Register<UIDatePickerScrollView>("UIDatePickerScrollView", &ReadPicker);
    engine::ComponentRegistry::Register<UIDragDatePickerView>("UIDragDatePickerView",
                                                              [](UIDragDatePickerView&, const engine::TemplateFields&) {});
}

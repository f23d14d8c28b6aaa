/*
 * Keeps a number within a range and mirrors it in the anchors of two optional rectangles. Changes
 * to the value, the bounds or whole-number mode go through Set, which clamps, redraws and then
 * tells listeners. ReadFields bypasses that path, so its values reach the rectangles at the next
 * UpdateVisuals, for example the one in Start. The rectangles may be known only by path at first
 * and are looked up on use.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace ui {

float Slider::Clamped(float v) const {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // std::clamp would let a NaN through, and since NaN differs from itself, every later Set would
    // report a change. The bounds are ordered above because a minimum above the maximum is
    // accepted.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? engine::Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    bool changed = next != value_;
    value_ = next;
    // Runs even for an unchanged value, because the range may have moved: 5 in 0..10 sits at 0.5,
    // in 0..20 at 0.25. It also comes before the event, so listeners find value and rectangles
    // already up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Fits the current value to the new bound: with 5 held and a minimum of 7 it becomes 7, and
    // listeners hear of it.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    return engine::Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(engine::Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Start() {
    UpdateVisuals();
    // Resolve clears a path once its rectangle is found, so one still set after UpdateVisuals had
    // no match. It is kept, and later lookups try again.
    for (const std::string* path : {&fillPath_, &handlePath_})
        if (!path->empty()) engine::Debug::LogWarning("Slider " + sceneObject()->Path() + " has no rectangle at " + *path);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

RectTransform* Slider::Resolve(engine::Ref<RectTransform>& ref, std::string& path) const {
    // The template's children may not exist yet when the fields are read, so the path waits.
    if (!ref && !path.empty()) {
        ref = RectTransform::Of(sceneObject()->FindChild(path));
        if (ref) path.clear();
    }
    return ref.get();
}

RectTransform* Slider::fillRect() const { return Resolve(fillRect_, fillPath_); }
RectTransform* Slider::handleRect() const { return Resolve(handleRect_, handlePath_); }

void Slider::SetFillRect(RectTransform* rt) {
    fillRect_ = rt;
    fillPath_.clear();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    handleRect_ = rt;
    handlePath_.clear();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = (direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft) ? 0 : 1;
    bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    float n = normalizedValue();
    if (auto* fill = fillRect()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // With n = 0.25 the fill spans 0 to 0.25 along the axis, or 0.75 to 1 when reversed;
        // across it, it spans the full 0 to 1.
        if (reversed) lo[axis] = 1.0f - n;
        else hi[axis] = n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (auto* handle = handleRect()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors pin the handle to one point of the axis, so its size there comes from its
        // sizeDelta alone.
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::ReadFields(Slider& s, const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("minValue", s.minValue_);
    f.Read("maxValue", s.maxValue_);
    f.Read("wholeNumbers", s.wholeNumbers_);
    f.ReadEnum("direction", s.direction_, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    f.Read("interactable", s.interactable_);
    std::string path;
    if (f.Read("fillRect", path)) {
        // Resolve searches only while the reference is empty, so the old one must go for the new
        // path to count.
        s.fillRect_.reset();
        s.fillPath_ = path;
    }
    if (f.Read("handleRect", path)) {
        s.handleRect_.reset();
        s.handlePath_ = path;
    }
    float v = s.value_;
    f.Read("value", v);
    // Comes last because Clamped needs the bounds and whole-number flag read above. No listener is
    // called.
    s.value_ = s.Clamped(v);
}

}  // namespace ui

#pragma once
// A value between a minimum and a maximum, shown by stretching its fill rectangle and moving its
// handle along the slider's direction.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Event.h"

namespace ui {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public engine::Component {
public:
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped into the range (and rounded when whole numbers are asked for); listeners hear of
    // real changes only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rt);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rt);

    void Start() override;

    // Fields: minValue, maxValue, wholeNumbers, value, direction, interactable; fillRect and
    // handleRect as paths below the slider's object ("Fill Area/Fill"), found when first needed.
    static void ReadFields(Slider& s, const nlohmann::json& fields);

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* Resolve(engine::Ref<RectTransform>& ref, std::string& path) const;

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    mutable engine::Ref<RectTransform> fillRect_;
    mutable engine::Ref<RectTransform> handleRect_;
    mutable std::string fillPath_;
    mutable std::string handlePath_;
};

}  // namespace ui

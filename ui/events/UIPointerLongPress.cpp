/*
 * Times a held press frame by frame. OnPointerDown starts the clock, Update fires the long press
 * and then its repeats, and OnPointerUp or OnPointerExit stops it by clearing isPointerDown.
 */
#include "ui/events/UIPointerLongPress.h"

#include "platform/core/Time.h"

namespace {
float Now() { return static_cast<float>(engine::Time::time); }
}  // namespace

void UIPointerLongPress::OnPointerDown(const ui::PointerEventData&) {
    timePressStarted = Now();
    isPointerDown = true;
    longPressTriggered = false;
}

void UIPointerLongPress::OnPointerUp(const ui::PointerEventData&) {
    isPointerDown = false;
    _currInterval = 0;
    onPointerUp.Invoke();
}

void UIPointerLongPress::OnPointerExit(const ui::PointerEventData&) { isPointerDown = false; }

void UIPointerLongPress::OnPointerClick(const ui::PointerEventData&) {
    // longPressTriggered outlives the release, so the click that ends a long press is dropped; the
    // next press clears it.
    if (!longPressTriggered) onClick.Invoke();
}

void UIPointerLongPress::Update() {
    if (!isPointerDown) return;
    float now = Now();
    if (!longPressTriggered) {
        if (now - timePressStarted > durationThreshold) {
            longPressTriggered = true;
            // Both clocks start at the firing, not at the press, so the first repeat waits a full
            // interval from here.
            _longTimes = _timePressStartedContinue = now;
            onLongPress.Invoke();
        }
        // The schedule belongs to the long press: nothing of it runs before it fired.
        if (!longPressTriggered) return;
    }
    if (!longPressInterval.empty()) {
        // Once the steps run out the last interval stays in use: with four entries, index 4 is
        // brought back to 3.
        if (_currInterval >= static_cast<int>(longPressInterval.size()) || _currInterval < 0)
            _currInterval = static_cast<int>(longPressInterval.size()) - 1;
        if (now - _timePressStartedContinue > longPressInterval[size_t(_currInterval)]) {
            onLongPress2.Invoke();
            _timePressStartedContinue = now;
        }
    }
    if (_currInterval < static_cast<int>(longPressIntervalTimes.size()) &&
        longPressIntervalTimes[size_t(_currInterval)] < now - _longTimes)
        ++_currInterval;
}

#pragma once
// A press held longer than `durationThreshold` seconds of game time raises onLongPress once, then
// onLongPress2 repeatedly, faster the longer it is held: the repeat interval is
// longPressInterval[i], and i steps on once the long press is older than longPressIntervalTimes[i].
// Repeats are tested once per frame, so each period lasts a whole number of frames.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/events/UIEvents.h"

class UIPointerLongPress : public engine::Component,
                           public ui::IPointerDownHandler,
                           public ui::IPointerUpHandler,
                           public ui::IPointerExitHandler,
                           public ui::IPointerClickHandler {
public:
    float durationThreshold = 1.0f;
    std::vector<float> longPressInterval{1.0f, 0.5f, 0.2f, 0.1f};
    std::vector<float> longPressIntervalTimes{1.0f, 2.0f, 3.0f, 4.0f};
    int _currInterval = 0;
    float _longTimes = 0.0f;
    UIPlainEvent onLongPress;
    UIPlainEvent onLongPress2;
    UIPlainEvent onClick;
    UIPlainEvent onPointerUp;
    bool isPointerDown = false;
    bool longPressTriggered = false;
    float timePressStarted = 0.0f;
    float _timePressStartedContinue = 0.0f;

    void OnPointerDown(const ui::PointerEventData& e) override;
    void OnPointerUp(const ui::PointerEventData& e) override;
    void OnPointerExit(const ui::PointerEventData& e) override;
    void OnPointerClick(const ui::PointerEventData& e) override;

    void Update() override;
};

#pragma once
// Fits the UI to the device: whether the canvases scale by the width or the height of the
// 1280 by 720 design, and how far windows must be inset to stay clear of a display cut-out.
#include "framework/core/ComponentSingleton.h"
#include "platform/core/Rect.h"

class AdaptaterManager : public ComponentSingleton<AdaptaterManager> {
public:
    static constexpr int designWidth = 1280;
    static constexpr int designHeight = 720;

    // 0 scales the UI by the width, 1 by the height.
    float matchWidthOrHeight = 1.0f;
    // The screen at the last measurement, in pixels.
    int screenWidth = 0;
    int screenHeight = 0;
    engine::Rect screenRect;  // the safe area
    float offsetX = 0.0f;     // horizontal inset, in pixels

    void Init() override;
    // Measures now and once more in the next frame: the safe area can still change after the
    // first frame.
    void InitAdaptater();
    void SetMatchWidthOrHeight();
    float GetDesignWidth() const { return float(designWidth); }
    float GetDesignHeight() const { return float(designHeight); }
    void Dispose() override {}

private:
    engine::Routine MeasureAgainNextFrame();
    engine::RoutineHandle remeasure_;
};

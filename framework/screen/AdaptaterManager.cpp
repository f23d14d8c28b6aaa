#include "framework/screen/AdaptaterManager.h"

#include <cmath>

#include "platform/display/Display.h"

void AdaptaterManager::Init() { InitAdaptater(); }

void AdaptaterManager::InitAdaptater() {
    SetMatchWidthOrHeight();
    // One pending re-measure is enough however often the start-up and the scripts ask.
    if (remeasure_ && !remeasure_->done) StopRoutine(remeasure_);
    remeasure_ = StartRoutine(MeasureAgainNextFrame(), "AdaptaterManager.MeasureAgainNextFrame");
}

engine::Routine AdaptaterManager::MeasureAgainNextFrame() {
    co_await engine::WaitForNextFrame{};
    SetMatchWidthOrHeight();
}

void AdaptaterManager::SetMatchWidthOrHeight() {
    screenRect = engine::Display::safeArea();
    screenWidth = engine::Display::width();
    screenHeight = engine::Display::height();

    float right = screenRect.xMax();
    offsetX = right != float(screenWidth) ? std::fabs(float(screenWidth) - right) : screenRect.xMin();

    // Whole quotients on purpose: most phones give equal ones and so match by the height.
    matchWidthOrHeight = (screenWidth / designWidth) < (screenHeight / designHeight) ? 0.0f : 1.0f;
}

/*
 * Turns a screen size and DPI into one scale factor, using the fields that ReadFields fills from a
 * template. The result is computed afresh on each call and returned, not stored.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Mathf.h"
#include "platform/display/Display.h"
#include "platform/ui/FieldReader.h"

namespace ui {

float CanvasScaler::ComputeScaleFactor() const {
    return ComputeScaleFactor(engine::Display::width(), engine::Display::height(), engine::Display::dpi());
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight, float dpi) const {
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize: return scaleFactor_;
        // With the default of 96, a 192 DPI screen gives 2; an unknown DPI of zero falls back to
        // 1.
        case ScaleMode::ConstantPhysicalSize: return dpi > 0.0f && defaultSpriteDPI_ > 0.0f ? dpi / defaultSpriteDPI_ : 1.0f;
        case ScaleMode::ScaleWithScreenSize: break;
    }
    // Before the screen is measured, or with no reference, there is nothing to scale against.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f)
        return 1.0f;
    // For 1600x600 against 800x600, rw is 2 and rh is 1, so Expand gives 1 and Shrink gives 2.
    float rw = float(screenWidth) / referenceResolution_.x;
    float rh = float(screenHeight) / referenceResolution_.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending on a log scale makes a screen twice as wide and half as tall come out at 1 for 0.5.
    float logWeighted = engine::Mathf::Lerp(std::log2(rw), std::log2(rh), matchWidthOrHeight_);
    // Back from logarithms: ratios 4 and 1 at 0.5 average to 1, giving 2 rather than the linear
    // 2.5.
    return std::exp2(logWeighted);
}

void CanvasScaler::ReadFields(CanvasScaler& s, const nlohmann::json& fields) {
    FieldReader f(fields);
    // The names must stay in the order of the enum's values, since a name's position becomes the
    // value.
    f.ReadEnum("uiScaleMode", s.uiScaleMode_, {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"});
    f.Read("scaleFactor", s.scaleFactor_);
    f.Read("referenceResolution", s.referenceResolution_);
    f.ReadEnum("screenMatchMode", s.screenMatchMode_, {"MatchWidthOrHeight", "Expand", "Shrink"});
    f.Read("matchWidthOrHeight", s.matchWidthOrHeight_);
    f.Read("referencePixelsPerUnit", s.referencePixelsPerUnit_);
    f.Read("defaultSpriteDPI", s.defaultSpriteDPI_);
}

}  // namespace ui

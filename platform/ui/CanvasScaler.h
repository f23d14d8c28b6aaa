#pragma once
// Sets its canvas's scale factor from the screen: a constant factor, a factor that follows the
// screen size against a reference resolution, or one that keeps physical size from the DPI.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace ui {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public engine::Component {
public:
    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode m) { uiScaleMode_ = m; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s; }
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const glm::vec2& r) { referenceResolution_ = r; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; }
    // 0 follows the width, 1 the height, values between blend the two on a log scale.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v) { matchWidthOrHeight_ = v; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
    float defaultSpriteDPI() const { return defaultSpriteDPI_; }

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    float ComputeScaleFactor(int screenWidth, int screenHeight, float dpi) const;

    // Fields: uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight,
    // referencePixelsPerUnit, defaultSpriteDPI.
    static void ReadFields(CanvasScaler& s, const nlohmann::json& fields);

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    glm::vec2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
    float defaultSpriteDPI_ = 96.0f;
};

}  // namespace ui

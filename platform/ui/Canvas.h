#pragma once
// The root of a drawn UI tree. A screen-space canvas covers the screen; its rectangle is the
// screen size divided by its scale factor (set by a canvas scaler when there is one). A canvas
// below another draws inside its parent's order unless it overrides the sorting.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
}

namespace ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public engine::Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name) { sortingLayerName_ = name; }
    int sortingLayerValue() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool pixelPerfect() const { return pixelPerfect_; }
    void SetPixelPerfect(bool on) { pixelPerfect_ = on; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    // The camera of a screen-space-camera or world-space canvas; pointers reach its elements
    // through it. An overlay canvas has none.
    engine::Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(engine::Camera* cam);

    // The canvas scaler's factor when the object has an enabled one, else the one set here.
    float scaleFactor() const;
    void SetScaleFactor(float s) { scaleFactor_ = s; }

    // No canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Draws on its own (root, or overriding the sorting) rather than inside its parent's order.
    bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting_; }

    // Brings the layout of every root canvas of the loaded scenes up to date.
    static void ForceUpdateCanvases();

    void LateUpdate() override;

    // Fields: renderMode, overrideSorting, sortingLayerName, sortingOrder, pixelPerfect,
    // scaleFactor, referencePixelsPerUnit.
    static void ReadFields(Canvas& c, const nlohmann::json& fields);

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool pixelPerfect_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    engine::Ref<engine::Camera> worldCamera_;
};

}  // namespace ui

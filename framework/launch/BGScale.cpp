/*
 * Sizes the background once, in Start, from the display's aspect. Above 2.0 it takes a wide
 * branch; otherwise it resizes only when the UI matches by width, and in the remaining case the
 * template's size stays.
 */
#include "framework/launch/BGScale.h"

#include "framework/screen/AdaptaterManager.h"
#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace {
// The background picture is 1440 units wide at the design's 720 units of height.
constexpr float kPictureWidth = 1440.0f;
constexpr float kWideBleed = 80.0f;
}  // namespace

void BGScale::Start() {
    auto* rt = ui::RectTransform::Of(sceneObject());
    float width = float(engine::Display::width());
    float height = float(engine::Display::height());
    if (!rt || height <= 0.0f) return;
    float aspect = width / height;
    bool byWidth = AdaptaterManager::Instance()->matchWidthOrHeight == 0.0f;
    float designWidth = float(AdaptaterManager::designWidth);
    float designHeight = float(AdaptaterManager::designHeight);

    if (aspect > 2.0f) {
        transform().SetLocalPosition({-9.5367E-05f, 0.0f, 0.0f});
        if (aspect > 2.24f) rt->SetSizeDelta({width, width / kPictureWidth * kWideBleed});
        else rt->SetSizeDelta({1600.0f, kWideBleed});
    } else if (byWidth) {
        // With width matched, designWidth / aspect is the screen's height in design units. For a
        // design of 1280 by 720, an aspect of 1.6 gives 800, so the width is 800 / 720 * 1440 =
        // 1600.
        rt->SetSizeDelta({designWidth / aspect / designHeight * kPictureWidth, 0.0f});
    }
}

void BGScale::ReadFields(BGScale&, const nlohmann::json& fields) { (void)ui::FieldReader(fields); }

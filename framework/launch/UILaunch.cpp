/*
 * Drives the launch screen's background, status line and progress bar. Set-up finds the elements
 * and leaves the content root hidden until the update check shows it. The update's callbacks then
 * pass through OnUpdateBegin, OnUpdateProgress and OnUpdateEnd to SetStatus and SetProgress, which
 * do nothing without their element, so an update can run with no launch screen.
 */
#include "framework/launch/UILaunch.h"

#include <cmath>
#include <exception>

#include "framework/launch/DialogElements.h"
#include "framework/log/Logger.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/core/StringUtil.h"
#include "services/sdk/CorvoQvSdk.h"
#include "ui/localisation/LanaguageTextData.h"

namespace {
std::string Translate(const std::string& key) { return LanaguageTextData::instance()->GetLanguageTranslate(key); }
}  // namespace

void UILaunch::SetUISceneObject(engine::SceneObject* obj) {
    launchui::AdoptDialogObject(
        uiSceneObject_, obj, "UILaunch", [this](engine::SceneObject* o) { SetUp(o); },
        [this] {
            ConentRoot.reset();
            statusText.reset();
            slider.reset();
        });
}

// All lookups that can throw come before the first change, so a template lacking an element is
// left as it was loaded.
void UILaunch::SetUp(engine::SceneObject* obj) {
    engine::SceneObject* content = launchui::RequireChild(obj, "ContentRoot");
    ui::Text* status = launchui::RequireElement<ui::Text>(content, "LoadingDesc", "Text");
    ui::Slider* bar = launchui::RequireElement<ui::Slider>(content, "SliderBar", "Slider");
    engine::SceneObject* idContent = launchui::RequireChild(obj, "BgRoot/IDContent");
    // The results are dropped on purpose: these two calls only make set-up fail when a background
    // is missing, and ShowBackgroundOfArea looks both up again.
    launchui::RequireChild(obj, "BgRoot/BG_EN");
    launchui::RequireChild(obj, "BgRoot/BG_TW");
    ConentRoot = content;
    statusText = status;
    slider = bar;

    SetStatus(engine::text::Format(Translate(kLoadingKey), {}));
    SetProgress(0.0f);
    content->SetActive(false);
    idContent->SetActive(false);
    ShowBackgroundOfArea(Sdk::CorvoQv::CorvoQvSdk::Area());
}

void UILaunch::ShowBackgroundOfArea(const std::string& area) {
    engine::SceneObject* obj = uiSceneObject_.get();
    if (!obj) return;
    engine::SceneObject* en = obj->FindChild("BgRoot/BG_EN");
    engine::SceneObject* tw = obj->FindChild("BgRoot/BG_TW");
    if (en) en->SetActive(false);
    if (tw) tw->SetActive(false);
    // Only "tw" selects BG_TW, and other areas get BG_EN. Both were switched off above, so a call
    // with a new area swaps the pictures.
    engine::SceneObject* shown = area == "tw" ? tw : en;
    if (shown) shown->SetActive(true);
}

void UILaunch::SetContentRootVisible(bool visible) {
    if (auto* root = ConentRoot.get()) root->SetActive(visible);
}

void UILaunch::OnUpdateBegin(float sizeKb) {
    SetProgress(0.0f);
    SetStatus(DownloadText("0", sizeKb));
}

void UILaunch::OnUpdateProgress(float fraction, float sizeKb) {
    SetProgress(fraction);
    // Cut, not rounded, so 100 appears only when the fraction reaches 1: 0.5 gives 50 and 0.999
    // gives 99.
    auto percent = static_cast<long long>(std::trunc(fraction * 100.0f));
    SetStatus(DownloadText(std::to_string(percent), sizeKb));
}

void UILaunch::OnUpdateEnd() { SetStatus(Translate(kLoadingKey)); }

void UILaunch::Dispose() {
    if (auto* obj = uiSceneObject_.get()) engine::SceneObject::Destroy(obj);
    uiSceneObject_.reset();
    ConentRoot.reset();
    statusText.reset();
    slider.reset();
}

void UILaunch::SetStatus(const std::string& text) {
    if (auto* t = statusText.get()) t->SetText(text);
}

void UILaunch::SetProgress(float value) {
    if (auto* s = slider.get()) s->SetValue(value);
}

// Translations of this key receive the percentage first and the size text second.
std::string UILaunch::DownloadText(const std::string& percent, float sizeKb) {
    return engine::text::Format(Translate(kDownloadKey), {percent, AssetbundleUpdater::KBSizeToString(sizeKb)});
}

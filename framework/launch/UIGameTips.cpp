/*
 * Runs one reusable two-button dialog. SetUISceneObject finds its elements and, when none is
 * missing, hides it; Show then activates it, fills in the texts and replaces the click handlers,
 * and Hide deactivates it and drops them. A failed set-up clears the elements together, after
 * which Show only logs.
 */
#include "framework/launch/UIGameTips.h"

#include <exception>

#include "framework/launch/DialogElements.h"
#include "framework/log/Logger.h"

namespace {
const char* const kNotSetUp = "UIGameTips.Show: the tip has no UISceneObject; nothing is shown";
}  // namespace

void UIGameTips::SetUISceneObject(engine::SceneObject* obj) {
    launchui::AdoptDialogObject(
        uiSceneObject_, obj, "UIGameTips", [this](engine::SceneObject* o) { SetUp(o); },
        [this] { ClearElements(); });
}

void UIGameTips::SetUp(engine::SceneObject* obj) {
    using launchui::RequireElement;
    _titleText = RequireElement<ui::Text>(obj, "Root/TipTitle", "Text");
    _contentText = RequireElement<ui::Text>(obj, "Root/TipContent", "Text");
    _confirmBtn = RequireElement<ui::Button>(obj, "BtnGroup/Btn1", "Button");
    _confirmBtnText = RequireElement<ui::Text>(obj, "BtnGroup/Btn1/BtnText1", "Text");
    _cancelBtn = RequireElement<ui::Button>(obj, "BtnGroup/Btn2", "Button");
    _cancelBtnText = RequireElement<ui::Text>(obj, "BtnGroup/Btn2/BtnText2", "Text");
    obj->SetActive(false);
}

void UIGameTips::Show(const std::string& title, const std::string& content, const std::string& confirmBtnStr,
                      const std::string& cancelBtnStr, Callback confirmCB, Callback cancelCB) {
    engine::SceneObject* obj = uiSceneObject_.get();
    // The texts need no test of their own for a failed set-up: when one is missing all six
    // elements are cleared, the buttons included.
    if (!obj || !_confirmBtn || !_cancelBtn) {
        Logger::LogError(kNotSetUp);
        return;
    }
    obj->SetActive(true);
    _titleText->SetText(title);
    _contentText->SetText(content);
    _confirmBtnText->SetText(confirmBtnStr);
    _cancelBtnText->SetText(cancelBtnStr);
    // A tip shown over one still open answers only for itself.
    ClearClickLists();
    // A click only runs the callback and does not close the tip, so a callback that wants it gone
    // has to call Hide itself.
    _confirmBtn->onClick.AddListener(std::move(confirmCB));
    _cancelBtn->onClick.AddListener(std::move(cancelCB));
}

void UIGameTips::Hide() {
    if (auto* obj = uiSceneObject_.get()) obj->SetActive(false);
    ClearClickLists();
}

// Emptying the slot as well lets a later SetUISceneObject set the dialog up again from a new
// object.
void UIGameTips::Dispose() {
    if (auto* obj = uiSceneObject_.get()) engine::SceneObject::Destroy(obj);
    uiSceneObject_.reset();
    ClearElements();
}

void UIGameTips::ClearClickLists() {
    if (auto* b = _confirmBtn.get()) b->onClick.RemoveAllListeners();
    if (auto* b = _cancelBtn.get()) b->onClick.RemoveAllListeners();
}

void UIGameTips::ClearElements() {
    _titleText.reset();
    _contentText.reset();
    _confirmBtn.reset();
    _confirmBtnText.reset();
    _cancelBtn.reset();
    _cancelBtnText.reset();
}

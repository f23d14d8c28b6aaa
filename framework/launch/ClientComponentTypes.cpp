/*
 * Fills the component registry with the types that object templates can name. Types with template
 * data go in with a reader for their fields, the others with a reader that does nothing, and
 * several modules add their own types through the functions called here. GameLaunch::Awake runs
 * this before the launch templates are loaded.
 */
#include "framework/launch/ClientComponentTypes.h"

#include "framework/launch/BGScale.h"
#include "framework/screen/AdaptaterUIRoot.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/camera/CameraTypes.h"
#include "platform/render/WorldComponentTypes.h"
#include "platform/ui/FontAssetKind.h"
#include "platform/ui/WidgetTypes.h"
#include "presentation/anim/AnimationKinds.h"
#include "presentation/PresentationComponentTypes.h"
#include "ui/events/UIPointerClick.h"
#include "ui/localisation/LocalizationInit.h"
#include "ui/localisation/LocalizationText.h"
#include "ui/holders/HolderTypes.h"
#include "ui/picker/UIDatePickerTemplates.h"
#include "ui/scroll/ScrollViewTemplates.h"
#include "ui/texteffects/OutlineEx.h"
#include "ui/texteffects/OutlineShader.h"
#include "ui/texteffects/QVText.h"
#include "ui/tween/TweenTypes.h"
#include "ui/widgets/AnimationForceUpdate.h"
#include "ui/widgets/ButtonEx.h"
#include "ui/widgets/ButtonScale.h"
#include "ui/widgets/ColorTransitionButton.h"
#include "ui/widgets/QVButton.h"
#include "ui/widgets/ToggleExtend.h"
#include "world/border/ColliderSensor.h"

namespace {
// T must have a static ReadFields taking the component and the JSON; the lambda adapts it to the
// reader signature the registry expects.
template <typename T>
void RegisterReading(const char* name) {
    engine::ComponentRegistry::Register<T>(
        name, [](T& c, const engine::TemplateFields& f) { T::ReadFields(c, f.json()); });
}

// The reader is empty, so any fields the template gives for such a component are ignored and it
// keeps its initial values until code sets them.
template <typename T>
void RegisterPlain(const char* name) {
    engine::ComponentRegistry::Register<T>(name, [](T&, const engine::TemplateFields&) {});
}

// The strings are the names by which templates refer to the types. A C++ class can be renamed
// freely, but changing its string here breaks the templates that use it.
void RegisterButtons() {
    RegisterReading<Corvo::QVButton>("QVButton");
    RegisterReading<Corvo::ButtonEx>("ButtonEx");
    RegisterReading<Corvo::ColorTransitionButton>("ColorTransitionButton");
    RegisterReading<GameMain::ButtonScale>("ButtonScale");
    // Their object lists point across the layout and are wired by the window code.
    RegisterPlain<Corvo::ToggleExtend>("ToggleExtend");
    RegisterPlain<Common::UIExtens::AnimationForceUpdate>("AnimationForceUpdate");
    // A click relay: the window code listens to its events.
    RegisterPlain<UIPointerClick>("UIPointerClick");
    RegisterDatePickerTemplateTypes();
    RegisterScrollViewTemplateTypes();
}
}  // namespace

void RegisterClientComponentTypes() {
    ui::RegisterWidgetTypes();
    engine::RegisterWorldComponentTypes();
    engine::RegisterCameraTypes();
    RegisterPresentationComponentTypes();
    RegisterReading<BGScale>("BGScale");
    RegisterReading<AdaptaterUIRoot>("AdaptaterUIRoot");
    LocalizationInit::RegisterTemplateType();
    LocalizationText::RegisterTemplateType();
    ui::RegisterFontAssetKind();
    RegisterButtons();
    UITweens::RegisterTweenTypes();
    RegisterReading<QVText>("QVText");
    // This type is registered with its own reader, which takes the two values straight into the
    // members. The keys must keep the spelling that the templates use, "OutlineSoltness" included.
    engine::ComponentRegistry::Register<OutlineShader>("OutlineShader", [](OutlineShader& o, const engine::TemplateFields& f) {
        f.Read("OutlineWidth", o.OutlineWidth);
        f.Read("OutlineSoltness", o.OutlineSoltness);
    });
    OutlineShader::RegisterShader();
    RegisterReading<Corvo::OutlineEx>("OutlineEx");
    RegisterHolderTypes();
    RegisterAnimationKinds();
    RegisterColliderSensorTypes();
}

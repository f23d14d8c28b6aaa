#include "framework/launch/ClientComponentTypes.h"

#include "framework/launch/BGScale.h"
#include "framework/screen/AdaptaterUIRoot.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/render/WorldComponentTypes.h"
#include "platform/ui/FontAssetKind.h"
#include "platform/ui/WidgetTypes.h"
#include "ui/localisation/LocalizationInit.h"
#include "ui/localisation/LocalizationText.h"

namespace {
template <typename T>
void RegisterReading(const char* name) {
    engine::ComponentRegistry::Register<T>(
        name, [](T& c, const engine::TemplateFields& f) { T::ReadFields(c, f.json()); });
}
}  // namespace

void RegisterClientComponentTypes() {
    ui::RegisterWidgetTypes();
    engine::RegisterWorldComponentTypes();
    RegisterReading<BGScale>("BGScale");
    RegisterReading<AdaptaterUIRoot>("AdaptaterUIRoot");
    LocalizationInit::RegisterTemplateType();
    LocalizationText::RegisterTemplateType();
    ui::RegisterFontAssetKind();
}

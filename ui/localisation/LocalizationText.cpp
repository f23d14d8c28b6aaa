/*
 * Registers the component type with a reader that copies three template fields into it; a plain
 * marker needs no more.
 */
#include "ui/localisation/LocalizationText.h"

#include "platform/assets/ComponentRegistry.h"

void LocalizationText::RegisterTemplateType() {
    engine::ComponentRegistry::Register<LocalizationText>(
        "LocalizationText", [](LocalizationText& c, const engine::TemplateFields& f) {
            c.go = f.Object("go");
            f.Read("languageType", c.languageType);
            f.Read("languageKey", c.languageKey);
        });
}

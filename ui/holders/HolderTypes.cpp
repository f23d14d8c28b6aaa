/*
 * Gives each type visited by ForEachUIParam, and the input shield, a registered name with a reader
 * that fills an instance from template fields.
 */
#include "ui/holders/HolderTypes.h"

#include "platform/assets/ComponentRegistry.h"
#include "ui/holders/InputFieldShield.h"
#include "ui/holders/UIParam.h"

void RegisterHolderTypes() {
    ForEachUIParam([]<typename T>(const char* name) {
        engine::ComponentRegistry::Register<T>(name, [](T& h, const engine::TemplateFields& f) { h.ReadFields(f); });
    });
    engine::ComponentRegistry::Register<InputFieldShield>(
        "InputFieldShield", [](InputFieldShield& s, const engine::TemplateFields& f) { InputFieldShield::ReadFields(s, f); });
}

/*
 * Keeps scene objects in a map by field name, filled from a template and looked up later;
 * FieldNames follows the map's sorted order.
 */
#include "ui/holders/UIParam.h"

#include <nlohmann/json.hpp>

engine::SceneObject* UIParamFields::Get(const std::string& field) const {
    auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : it->second.get();
}

std::vector<std::string> UIParamFields::FieldNames() const {
    std::vector<std::string> names;
    for (auto& [name, ref] : fields_) names.push_back(name);
    return names;
}

// Reading merges into what is held: a field of the same name is replaced, the others stay.
void UIParamFields::ReadFields(const engine::TemplateFields& fields) {
    if (!fields.json().is_object()) return;
    for (auto& [name, value] : fields.json().items())
        if (value.is_string()) fields_[name] = fields.Object(name);
}

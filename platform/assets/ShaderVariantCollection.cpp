#include "platform/assets/ShaderVariantCollection.h"

#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

std::string ShaderVariant::Describe() const {
    std::string out = shader + "|" + passType + "|";
    for (size_t i = 0; i < keywords.size(); ++i) out += (i ? " " : "") + keywords[i];
    return out;
}

std::shared_ptr<ShaderVariantCollection> ShaderVariantCollection::Parse(const std::string& text) {
    auto json = nlohmann::json::parse(text);
    if (!json.is_array()) throw std::runtime_error("shader variants: the file must hold a JSON list");
    auto svc = std::make_shared<ShaderVariantCollection>();
    for (auto& item : json) {
        if (!item.is_object() || !item.contains("shader") || !item["shader"].is_string())
            throw std::runtime_error("shader variants: every entry needs a \"shader\" name");
        ShaderVariant v;
        v.shader = item["shader"].get<std::string>();
        if (item.contains("pass")) v.passType = item["pass"].get<std::string>();
        if (item.contains("keywords")) v.keywords = item["keywords"].get<std::vector<std::string>>();
        svc->Add(std::move(v));
    }
    return svc;
}

int ShaderVariantCollection::shaderCount() const {
    std::set<std::string> names;
    for (auto& v : variants_) names.insert(v.shader);
    return static_cast<int>(names.size());
}

void ShaderVariantCollection::WarmUp() {
    if (IsDestroyed()) return;
    warmed_.clear();
    for (auto& v : variants_) warmed_.push_back(v.Describe());
    warmedUp_ = true;
}

void ShaderVariantCollection::ReleaseData() {
    variants_.clear();
    warmed_.clear();
    warmedUp_ = false;
}

}  // namespace engine

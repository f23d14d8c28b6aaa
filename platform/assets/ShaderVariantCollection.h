#pragma once
// A list of shader variants to prepare before the game needs them. There is no GPU here: the
// warm-up records each variant it prepared, so callers and tests can see what was warmed.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace engine {

struct ShaderVariant {
    std::string shader;
    std::string passType = "Normal";
    std::vector<std::string> keywords;
    // "shader|pass|kw1 kw2": one line per variant in the warm-up record.
    std::string Describe() const;
};

class ShaderVariantCollection : public Asset {
public:
    AssetType type() const override { return AssetType::ShaderVariants; }

    // The file's JSON: a list of {"shader": name, "pass": type, "keywords": [...]}; throws on bad input.
    static std::shared_ptr<ShaderVariantCollection> Parse(const std::string& json);

    const std::vector<ShaderVariant>& variants() const { return variants_; }
    int variantCount() const { return static_cast<int>(variants_.size()); }
    int shaderCount() const;
    bool isWarmedUp() const { return warmedUp_; }

    void Add(ShaderVariant v) { variants_.push_back(std::move(v)); }
    void WarmUp();
    const std::vector<std::string>& warmedVariants() const { return warmed_; }

protected:
    void ReleaseData() override;

private:
    std::vector<ShaderVariant> variants_;
    std::vector<std::string> warmed_;
    bool warmedUp_ = false;
};

}  // namespace engine

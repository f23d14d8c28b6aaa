#pragma once
// A colour over normalised time: colour keys and alpha keys, each blended linearly between
// neighbours and held at the ends. Without keys it is white.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct GradientColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // A gradient of one colour.
    static Gradient Constant(const glm::vec4& c);

    glm::vec4 Evaluate(float time) const;
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
};

}  // namespace engine

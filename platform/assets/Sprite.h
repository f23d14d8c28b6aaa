#pragma once
// A rectangle of a texture drawn as one picture: pivot and pixels per unit place it in the world,
// the border (left, bottom, right, top, in pixels) keeps the corners of a sliced sprite unscaled.
#include <memory>

#include <glm/glm.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/Texture2D.h"

namespace engine {

class Sprite : public Asset {
public:
    // Pixels of the texture; the origin is the texture's bottom-left corner.
    struct Rect {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };

    AssetType type() const override { return AssetType::Sprite; }

    // `pivot` is relative to the rectangle: (0, 0) bottom-left, (0.5, 0.5) centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot,
                                          float pixelsPerUnit = 100.0f, glm::vec4 border = glm::vec4(0.0f));

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec4 border() const { return border_; }
    // Size in world units.
    glm::vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

protected:
    void ReleaseData() override { texture_.reset(); }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100.0f;
    glm::vec4 border_{0.0f};
};

}  // namespace engine

#pragma once
// A rectangle of a texture drawn as one picture: pivot and pixels per unit place it in the world,
// the border (left, bottom, right, top, in pixels) keeps the corners of a sliced sprite unscaled.
#include <memory>

#include <glm/glm.hpp>

#include "platform/assets/Asset.h"
#include "platform/assets/Texture2D.h"

namespace engine {

enum class SpriteMeshType { FullRect = 0, Tight = 1 };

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

    // With the extrusion and mesh type that atlas-made sprites are created with.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot,
                                          float pixelsPerUnit, unsigned extrude, SpriteMeshType meshType,
                                          glm::vec4 border);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // The rectangle of the texture that holds the sprite's pixels and where it sits inside the
    // sprite rectangle: whole sprites keep all of it, so it is the rectangle itself at (0, 0).
    const Rect& textureRect() const { return rect_; }
    glm::vec2 textureRectOffset() const { return glm::vec2(0.0f); }
    SpriteMeshType meshType() const { return meshType_; }
    unsigned extrude() const { return extrude_; }
    // Whether the sprite was packed into an engine atlas, so its texture is a sheet of many.
    bool packed = false;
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
    SpriteMeshType meshType_ = SpriteMeshType::Tight;
    unsigned extrude_ = 1;
};

}  // namespace engine

#pragma once
// Fixture pieces of the animator tests: numbered sprites, and controllers built in a few lines.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/anim/QVAnimatorController.h"

namespace lktest {

// Sprites named "0", "1", ... cut from one texture.
inline std::vector<std::shared_ptr<engine::Sprite>> NumberedSprites(int n) {
    auto texture = std::make_shared<engine::Texture2D>(4 * n, 4);
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int i = 0; i < n; ++i) {
        auto s = engine::Sprite::Create(texture, {4.0f * i, 0.0f, 4.0f, 4.0f}, glm::vec2(0.5f));
        s->name = std::to_string(i);
        out.push_back(s);
    }
    return out;
}

// Frame i shows sprite i.
inline GameEx::QVAnimationClip FrameClip(const std::string& path, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                         float framerate, bool loop) {
    GameEx::QVAnimationClip clip;
    clip.path = path;
    clip.framerate = framerate;
    clip.loop = loop;
    for (size_t i = 0; i < sprites.size(); ++i) clip.qvKeyframeList->push_back({sprites[i], static_cast<int>(i)});
    return clip;
}

inline GameEx::QVAnimationState State(const std::string& name, std::vector<GameEx::QVAnimationClip> clips,
                                      const std::string& next = "") {
    GameEx::QVAnimationState s;
    s.name = name;
    s.qvAnimationClipList = std::move(clips);
    s.transitionsStateName = next;
    return s;
}

// An object with a sprite renderer child for each name.
inline engine::SceneObject* AnimatedObject(const std::string& name, const std::vector<std::string>& children) {
    auto* root = engine::SceneObject::Create(name);
    for (const auto& c : children) engine::SceneObject::Create(c, root)->AddComponent<render::SpriteRenderer>();
    return root;
}

// The name of the sprite the child shows ("" for none).
inline std::string Shown(engine::SceneObject* root, const std::string& child) {
    auto* r = root->FindChild(child)->GetComponent<render::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name : "";
}

}  // namespace lktest

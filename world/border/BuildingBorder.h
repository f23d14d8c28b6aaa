#pragma once
// While the player moves a building: the building outlined, a footprint plate under it and a
// mask on every blocked cell of the footprint, all green while the footprint is free and red
// otherwise. Driven from the scripts: OnBorder when the move starts, OnMove after each step,
// OnClose at the end, which gives the building its own material back.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

class BuildingBorder : public ComponentSingleton<BuildingBorder> {
public:
    static constexpr const char* kOutlineShader = "Custom/Sprites/OutLine";
    static constexpr const char* kLineColor = "_LineColor";

    void OnBorder(render::SpriteRenderer* spriteR, const glm::ivec2& cells);
    void OnMove();
    void OnClose();

    float bgOffsetX = 1.0f, bgOffsetY = 1.0f;
    engine::Ref<render::SpriteRenderer> BottomBorderGObj;
    engine::Ref<render::SpriteRenderer> BottomBorderBackgroundGObj;
    engine::Ref<engine::SceneObject> cellSpriteGObj;
    std::vector<glm::ivec3> obstacle;
    engine::Ref<render::SpriteRenderer> targetSpriteRenderer;
    glm::ivec2 cellNum{0, 0};
    bool isReady = false;
    engine::Ref<render::SpriteRenderer> currSpriteRenderer;
    glm::vec3 cellOffset{0.0f};
    // [x][y]
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> myCellMaskArray;
    std::shared_ptr<render::Material> matBackup;
    std::shared_ptr<render::Material> borderMat;

private:
    const std::shared_ptr<render::Material>& BorderMaterial();
    void CreateCellMasks(const glm::vec3& originTile);
    void Paint(bool free);
    void DestroyCellMasks();
};

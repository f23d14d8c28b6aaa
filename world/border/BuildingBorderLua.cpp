/*
 * Exposes the building border to the scripts: the calls that open, update and close it, and the
 * fields they work from. The two plates and targetSpriteRenderer have to be assigned before
 * OnBorder, which otherwise logs a failure and changes nothing.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/border/BuildingBorder.h"

void BindBuildingBorder(lua::Module& m) {
    using render::SpriteRenderer;
    // Reference fields pass through lambdas that trade in raw pointers, while obstacle and cellNum
    // are bound as plain members. isReady has a getter only, so its value stays in the hands of
    // OnBorder and OnClose.
    ComponentSingletonFace(m.Class<BuildingBorder>("BuildingBorder"))
        .Method("OnBorder", &BuildingBorder::OnBorder)
        .Method("OnMove", &BuildingBorder::OnMove)
        .Method("OnClose", &BuildingBorder::OnClose)
        .Property(
            "BottomBorderGObj", [](const BuildingBorder& b) { return b.BottomBorderGObj.get(); },
            [](BuildingBorder& b, SpriteRenderer* r) { b.BottomBorderGObj = r; })
        .Property(
            "BottomBorderBackgroundGObj", [](const BuildingBorder& b) { return b.BottomBorderBackgroundGObj.get(); },
            [](BuildingBorder& b, SpriteRenderer* r) { b.BottomBorderBackgroundGObj = r; })
        .Property(
            "cellSpriteGObj", [](const BuildingBorder& b) { return b.cellSpriteGObj.get(); },
            [](BuildingBorder& b, engine::SceneObject* o) { b.cellSpriteGObj = o; })
        .Property(
            "targetSpriteRenderer", [](const BuildingBorder& b) { return b.targetSpriteRenderer.get(); },
            [](BuildingBorder& b, SpriteRenderer* r) { b.targetSpriteRenderer = r; })
        .Property("obstacle", &BuildingBorder::obstacle)
        .Property("cellNum", &BuildingBorder::cellNum)
        .Property("isReady", [](const BuildingBorder& b) { return b.isReady; });
}

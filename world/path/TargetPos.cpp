/*
 * Builds the marker that path casts meet at the target and moves it from cell to cell. Init gives
 * the singleton's object its scale, layer, tag and circle, then hangs two edge arms on it, so
 * SetPos needs to move only the parent.
 */
#include "world/path/TargetPos.h"

#include "framework/script/GameExUtility.h"
#include "platform/core/LayerMask.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "world/path/PathGeometry.h"

namespace GameEx {

namespace {
// A negative index means the name is unknown.
int MarkerLayer() {
    const int layer = engine::LayerMask::NameToLayer("TargetPos");
    return layer >= 0 ? layer : TargetPos::kDefaultLayer;
}

engine::SceneObject* Arm(engine::SceneObject* marker, const char* name, const glm::vec3& euler) {
    engine::SceneObject* arm = engine::SceneObject::Create(name);
    arm->transform().SetPosition(glm::vec3(0.0f));
    arm->SetParent(marker, true);
    // Set after the parenting, so the arm takes on the marker's scale of 100.
    arm->transform().SetLocalScale(glm::vec3(1.0f));
    arm->SetLayer(MarkerLayer());
    arm->SetTag("TargetPosChild");
    arm->AddComponent<physics2d::EdgeCollider2D>();
    arm->transform().SetEulerAngles(euler);
    return arm;
}
}  // namespace

void TargetPos::Init() {
    engine::SceneObject* self = sceneObject();
    self->transform().SetLocalScale({100.0f, 100.0f, 1.0f});
    self->SetLayer(MarkerLayer());
    self->SetTag(path::kTargetPosTag);
    self->AddComponent<physics2d::CircleCollider2D>()->SetRadius(0.0002f);
    x = Arm(self, "X", {-60.0f, 0.0f, 45.0f});
    y = Arm(self, "Y", {-60.0f, 0.0f, -45.0f});
}

// Points in the same cell put the marker at the same place; an unusable point leaves it where it
// is.
void TargetPos::SetPos(const glm::vec3& pos) {
    if (!path::IsUsablePoint(pos)) return;
    sceneObject()->transform().SetPosition(
        GameExUtility::TilePos2WorldPos(GameExUtility::WorldPos2TilePos_Floor(pos, true)));
}

}  // namespace GameEx

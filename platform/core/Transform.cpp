/*
 * Works out world position, rotation and scale by walking up the parent chain, and turns world
 * values back into local ones for the setters. Matrices are built on read and cached. A read
 * brings the ancestors up to date first, so whatever lies under a dirty transform is dirty too,
 * and MarkWorldDirty relies on that when it stops early.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved: with position (5,0,0), no rotation and
    // scale 2, the local point (1,0,0) lands at (7,0,0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    m = glm::scale(m, localScale_);
    return m;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    // The inverse has its own flag because localToWorldMatrix clears worldDirty_ without
    // rebuilding the inverse.
    if (worldDirty_ || inverseDirty_) {
        inverseWorld_ = glm::inverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return inverseWorld_;
}

void Transform::MarkWorldDirty() {
    inverseDirty_ = true;
    if (worldDirty_) return;
    worldDirty_ = true;
    // Watchers are told once; further moves stay silent until a read rebuilds the matrix.
    // TransformChanged must not add or remove watchers here, as that would invalidate the loop's
    // iterators.
    for (TransformWatcher* w : watchers_) w->TransformChanged();
    for (size_t i = 0; i < owner_->childCount(); ++i) owner_->GetChild(i)->transform().MarkWorldDirty();
}

void Transform::AddWatcher(TransformWatcher* w) {
    if (std::find(watchers_.begin(), watchers_.end(), w) == watchers_.end()) watchers_.push_back(w);
}

void Transform::RemoveWatcher(TransformWatcher* w) {
    watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), w), watchers_.end());
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    MarkWorldDirty();
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    // Composed from quaternions instead of being taken from the world matrix, so scale cannot
    // distort it.
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
    MarkWorldDirty();
}

glm::vec3 Transform::localEulerAngles() const { return Mathf::QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& deg) { SetLocalRotation(Mathf::EulerToQuat(deg)); }
glm::vec3 Transform::eulerAngles() const { return Mathf::QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& deg) { SetRotation(Mathf::EulerToQuat(deg)); }

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    // A product per axis that leaves rotation out, so it is approximate under unevenly scaled
    // parents.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace engine

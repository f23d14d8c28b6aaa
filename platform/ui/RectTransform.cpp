/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position on
 * the plain transform. Sizes are computed on demand from the parent's rectangle, while positions
 * are stored by Write. Adopt has to run before Write: it folds moves made directly on the
 * transform into the anchored position, which Write would otherwise undo. Both rely on written_,
 * the local position the layout last knew. A root canvas outside world space ignores its anchors
 * and takes its size and place from the display.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FieldReader.h"

namespace ui {

RectTransform* RectTransform::Of(const engine::SceneObject* obj) {
    return obj ? obj->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Create(const std::string& name, engine::SceneObject* parent) {
    auto* obj = engine::SceneObject::Create(name, parent);
    return obj->AddComponent<RectTransform>();
}

bool RectTransform::IsDrivenByCanvas() const {
    auto* canvas = sceneObject()->GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() && canvas->renderMode() != RenderMode::WorldSpace;
}

engine::Rect RectTransform::ParentRect() const {
    auto* parent = RectTransform::Of(sceneObject()->parent());
    return parent ? parent->rect() : engine::Rect();
}

glm::vec2 RectTransform::Size() const {
    if (IsDrivenByCanvas()) {
        float s = sceneObject()->GetComponent<Canvas>()->scaleFactor();
        // On a display 1920 wide with scale factor 2 the canvas is 960 units wide, which the scale
        // set by Write brings back to 1920 pixels.
        return glm::vec2(float(engine::Display::width()), float(engine::Display::height())) / s;
    }
    // The anchors give a share of the parent and the size delta is added: in a parent 400 wide,
    // anchors 0.25 and 0.75 with a delta of 20 give 220.
    return ParentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

engine::Rect RectTransform::rect() const {
    glm::vec2 size = Size();
    // The pivot is the origin of this space: a width of 200 with pivot 0.5 runs from -100 to 100.
    return engine::Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

glm::vec2 RectTransform::sizeDelta() const { return IsDrivenByCanvas() ? Size() : sizeDelta_; }

glm::vec2 RectTransform::anchoredPosition() const {
    glm::vec2 local(transform().localPosition());
    // Includes a move not yet adopted: with 10 stored, 110 written and the transform now at 115,
    // the answer is 15.
    return written_ ? anchoredPosition_ + (local - *written_) : anchoredPosition_;
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    return glm::vec3(anchoredPosition(), transform().localPosition().z);
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetAnchorMin(const glm::vec2& v) { Change([&] { anchorMin_ = v; }); }
void RectTransform::SetAnchorMax(const glm::vec2& v) { Change([&] { anchorMax_ = v; }); }
void RectTransform::SetPivot(const glm::vec2& v) { Change([&] { pivot_ = v; }); }
void RectTransform::SetSizeDelta(const glm::vec2& v) { Change([&] { sizeDelta_ = v; }); }
void RectTransform::SetAnchoredPosition(const glm::vec2& v) { Change([&] { anchoredPosition_ = v; }); }

void RectTransform::SetAnchoredPosition3D(const glm::vec3& v) {
    Change([&] {
        anchoredPosition_ = glm::vec2(v);
        glm::vec3 p = transform().localPosition();
        transform().SetLocalPosition({p.x, p.y, v.z});
    });
}

void RectTransform::SetOffsetMin(const glm::vec2& v) {
    Change([&] {
        // Moves only the lower-left corner. With pivot 0.5, size delta 100 and position 0, going
        // from -50 to -30 gives size delta 80 and position 10, so the upper offset stays at 50.
        glm::vec2 delta = v - (anchoredPosition_ - sizeDelta_ * pivot_);
        sizeDelta_ -= delta;
        anchoredPosition_ += delta * (glm::vec2(1.0f) - pivot_);
    });
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
    Change([&] {
        // The mirror case: the size grows by delta and the position moves by the pivot's share of
        // it, so the lower-left corner stays.
        glm::vec2 delta = v - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_));
        sizeDelta_ += delta;
        anchoredPosition_ += delta * pivot_;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Change([&] {
        int i = static_cast<int>(axis);
        // Takes off what the anchors already give: 300 wanted in a parent 400 wide with anchors 0
        // and 1 stores -100.
        sizeDelta_[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    });
}

void RectTransform::Stretch() {
    Change([&] {
        anchorMin_ = glm::vec2(0.0f);
        anchorMax_ = glm::vec2(1.0f);
        sizeDelta_ = glm::vec2(0.0f);
        anchoredPosition_ = glm::vec2(0.0f);
    });
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    engine::Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    // Lays out the ancestors too, as the world matrix depends on their places.
    UpdateLayout();
    auto corners = GetLocalCorners();
    glm::mat4 m = transform().localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

void RectTransform::Adopt() {
    if (!written_) return;
    glm::vec2 local(transform().localPosition());
    anchoredPosition_ += local - *written_;
    // Remembered at once, so a second call does not add the same move again.
    written_ = local;
}

void RectTransform::Write() {
    engine::Transform& t = transform();
    if (IsDrivenByCanvas()) {
        // The canvas covers the screen: screen pixels are its world units, origin lower-left.
        float s = sceneObject()->GetComponent<Canvas>()->scaleFactor();
        glm::vec3 world(pivot_.x * float(engine::Display::width()), pivot_.y * float(engine::Display::height()), 0.0f);
        engine::Transform* parent = t.parent();
        t.SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(glm::vec3(s));
        // With no written position left, Adopt does not mistake the canvas's place for a move.
        written_.reset();
        return;
    }
    engine::Rect parent = ParentRect();
    // The pivot picks the point between the anchors that the position counts from: in a parent
    // running from -200 to 200, both anchors at 0 and a position of 30 give -170.
    glm::vec2 anchorRef = parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    glm::vec2 local = anchorRef + anchoredPosition_;
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
    written_ = local;
}

void RectTransform::UpdateLayout() {
    std::vector<RectTransform*> chain;
    for (engine::SceneObject* o = sceneObject(); o; o = o->parent())
        if (auto* rt = RectTransform::Of(o)) chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Adopt();
        (*it)->Write();
    }
}

namespace {
// Children below a plain transform still lay out, against a parent of no size.
void LayoutBelow(engine::SceneObject* obj) {
    for (size_t i = 0; i < obj->childCount(); ++i) {
        engine::SceneObject* child = obj->GetChild(i);
        if (auto* rt = RectTransform::Of(child)) rt->UpdateLayoutRecursive();
        else LayoutBelow(child);
    }
}
}  // namespace

void RectTransform::UpdateLayoutRecursive() {
    Adopt();
    Write();
    LayoutBelow(sceneObject());
}

void RectTransform::ReadFields(RectTransform& rt, const nlohmann::json& fields) {
    FieldReader f(fields);
    rt.Change([&] {
        f.Read("anchorMin", rt.anchorMin_);
        f.Read("anchorMax", rt.anchorMax_);
        f.Read("pivot", rt.pivot_);
        f.Read("sizeDelta", rt.sizeDelta_);
        // Three numbers also set the depth, which the other form leaves alone.
        if (auto* v = f.Get("anchoredPosition"); v && v->is_array() && v->size() == 3) {
            glm::vec3 p;
            f.Read("anchoredPosition", p);
            rt.anchoredPosition_ = glm::vec2(p);
            glm::vec3 lp = rt.transform().localPosition();
            rt.transform().SetLocalPosition({lp.x, lp.y, p.z});
        } else {
            f.Read("anchoredPosition", rt.anchoredPosition_);
        }
    });
    glm::vec2 v;
    // Offsets come last because their setters work from the pivot, size delta and position read
    // above, and replace the last two.
    if (f.Read("offsetMin", v)) rt.SetOffsetMin(v);
    if (f.Read("offsetMax", v)) rt.SetOffsetMax(v);
}

}  // namespace ui

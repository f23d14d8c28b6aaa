/*
 * Ties the component names used in templates to functions that fill a component from its JSON
 * fields. RegisterWorldComponentTypes is the entry point: types with their own ReadFields go
 * through RegisterReading, the others get a lambda here that reads field by field. It ends by
 * registering the material asset kind and the clone functions, so one call covers both templates
 * and live copies.
 */
#include "platform/render/WorldComponentTypes.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/core/SceneObjectClone.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2DCloneTypes.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Grid.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"

namespace engine {

namespace {
// Binds a type to its own static ReadFields. Only the raw JSON is passed on, so the template root
// that f carries does not reach T.
template <typename T>
void RegisterReading(const char* name) {
    ComponentRegistry::Register<T>(name, [](T& c, const TemplateFields& f) { T::ReadFields(c, f.json()); });
}

// The fields every 2D collider shares.
void ReadColliderFields(physics2d::Collider2D& c, const TemplateFields& f) {
    // Starts from the current offset and is assigned back only when the read succeeds, so a
    // template without the field never writes to the collider's offset.
    glm::vec2 v = c.offset;
    if (f.Read("offset", v)) c.offset = v;
    f.Read("isTrigger", c.isTrigger);
}

// "points": [[x, y], ...] or [{"x": .., "y": ..}, ...]; anything else leaves the shape as it is.
void ReadPoints(const TemplateFields& f, physics2d::ShapeField<std::vector<glm::vec2>>& points) {
    if (!f.Has("points") || !f.json()["points"].is_array()) return;
    // Points gather here first, so one unreadable entry returns with the collider's old shape
    // whole rather than half replaced. An empty array passes the loop and replaces the points with
    // none.
    std::vector<glm::vec2> read;
    for (const auto& e : f.json()["points"]) {
        // The reader looks values up by field name, so each entry is wrapped under one: [3, 4]
        // becomes {"p": [3, 4]}. The wrapper must be a named local that outlives the reader.
        const nlohmann::json wrapped{{"p", e}};  // the fields are held by reference
        const TemplateFields one(wrapped, f.root());
        glm::vec2 p;
        if (!one.Read("p", p)) return;
        read.push_back(p);
    }
    points = read;
}

void RegisterColliders() {
    ComponentRegistry::Register<physics2d::BoxCollider2D>("BoxCollider2D", [](physics2d::BoxCollider2D& c, const TemplateFields& f) {
        glm::vec2 v = c.size;
        if (f.Read("size", v)) c.size = v;
        ReadColliderFields(c, f);
    });
    ComponentRegistry::Register<physics2d::CircleCollider2D>(
        "CircleCollider2D", [](physics2d::CircleCollider2D& c, const TemplateFields& f) {
            float r = c.radius();
            if (f.Read("radius", r)) c.SetRadius(r);
            ReadColliderFields(c, f);
        });
    ComponentRegistry::Register<physics2d::EdgeCollider2D>("EdgeCollider2D",
                                                           [](physics2d::EdgeCollider2D& c, const TemplateFields& f) {
                                                               ReadPoints(f, c.points);
                                                               ReadColliderFields(c, f);
                                                           });
    ComponentRegistry::Register<physics2d::PolygonCollider2D>(
        "PolygonCollider2D", [](physics2d::PolygonCollider2D& c, const TemplateFields& f) {
            ReadPoints(f, c.points);
            ReadColliderFields(c, f);
        });
}
}  // namespace

void RegisterWorldCloneTypes() {
    // Visibility, its listeners and the registry slot are left out, as they belong to one live
    // renderer: a copied slot would name the source's place in the list.
    SceneObjectClone::Register<render::SpriteRenderer>([](const render::SpriteRenderer& from, render::SpriteRenderer& to) {
        to.sprite = from.sprite;
        to.sortingLayerID = from.sortingLayerID;
        to.sortingOrder = from.sortingOrder;
        to.color = from.color;
        to.drawMode = from.drawMode;
        to.size = from.size;
        to.flipX = from.flipX;
        to.flipY = from.flipY;
        // Copy and source now point at the same Material. The setter also clears the copy's
        // ownership mark, so its first material() call makes a separate one and edits there leave
        // the source alone.
        to.SetSharedMaterial(from.sharedMaterial());
    });
    physics2d::RegisterPhysics2DCloneTypes();
}

void RegisterWorldComponentTypes() {
    RegisterReading<render::SpriteRenderer>("SpriteRenderer");
    RegisterReading<render::TilemapRenderer>("TilemapRenderer");
    RegisterReading<Grid>("Grid");
    ComponentRegistry::Register<engine::Camera>("Camera", [](engine::Camera& c, const TemplateFields& f) {
        f.Read("orthographic", c.orthographic);
        f.Read("orthographicSize", c.orthographicSize);
        f.Read("fieldOfView", c.fieldOfView);
        f.Read("nearClipPlane", c.nearClipPlane);
        f.Read("farClipPlane", c.farClipPlane);
        f.Read("cullingMask", c.cullingMask);
        f.Read("depth", c.depth);
        f.Read("backgroundColor", c.backgroundColor);
        // Values outside 1 to 4 are dropped: 0 or 5 leaves the camera's clear flags as they were.
        int clear = 0;
        if (f.Read("clearFlags", clear) && clear >= 1 && clear <= 4) c.clearFlags = engine::CameraClearFlags(clear);
    });
    RegisterColliders();
    ComponentRegistry::Register<render::SortingGroup>("SortingGroup", [](render::SortingGroup& g, const TemplateFields& f) {
        f.Read("sortingOrder", g.sortingOrder);
    });
    ComponentRegistry::Register<AudioSource>("AudioSource", [](AudioSource& a, const TemplateFields& f) {
        float v = a.volume();
        if (f.Read("volume", v)) a.SetVolume(v);
        f.Read("loop", a.loop);
        f.Read("playOnAwake", a.playOnAwake);
    });
    render::RenderAssets::RegisterMaterialAssetKind();
    RegisterWorldCloneTypes();
}

}  // namespace engine

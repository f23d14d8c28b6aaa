/*
 * Copies a live object tree while the copy is switched off. Instantiate creates the root,
 * deactivates it before it has components, and lets CopyInto rebuild tags, components and
 * children, using the copiers that Table holds by type. Enabled flags are gathered on the way and
 * applied afterwards. The root's active flag is restored last, so that hooks see finished
 * components.
 */
#include "platform/core/SceneObjectClone.h"

#include <unordered_map>
#include <vector>

#include "platform/core/Debug.h"

namespace engine {

namespace {
// Types register once per process; engine resets leave the table alone.
std::unordered_map<std::type_index, SceneObjectClone::Copier>& Table() {
    static std::unordered_map<std::type_index, SceneObjectClone::Copier> table;
    return table;
}

struct Pending {
    Component* copy;
    bool enabled;
};

void CopyInto(const SceneObject& from, SceneObject& to, std::vector<Pending>& pending) {
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    for (auto& c : from.components()) {
        if (!c || c->IsDestroying()) continue;
        // typeid gives the dynamic type of the component, so a subclass needs a registration of
        // its own; one for its base is not found.
        auto it = Table().find(typeid(*c));
        if (it == Table().end()) {
            Debug::LogError("Instantiate " + from.name() + ": component " + c->typeName() +
                            " has no copy and is left out");
            continue;
        }
        if (Component* copy = it->second(*c, to)) pending.push_back({copy, c->enabled()});
    }
    for (size_t i = 0; i < from.childCount(); ++i) {
        const SceneObject* child = from.GetChild(i);
        if (child->IsDestroying()) continue;
        SceneObject* copy = SceneObject::Create(child->name(), &to);
        copy->SetActive(child->activeSelf());
        copy->transform().SetLocalPosition(child->transform().localPosition());
        copy->transform().SetLocalRotation(child->transform().localRotation());
        copy->transform().SetLocalScale(child->transform().localScale());
        CopyInto(*child, *copy, pending);
    }
}
}  // namespace

void SceneObjectClone::RegisterErased(std::type_index type, Copier copier) { Table()[type] = std::move(copier); }

bool SceneObjectClone::IsRegistered(std::type_index type) { return Table().count(type) != 0; }

SceneObject* SceneObjectClone::Instantiate(const SceneObject* original, SceneObject* parent) {
    if (!original || original->IsDestroying()) return nullptr;
    SceneObject* root = SceneObject::Create(original->name() + "(Clone)", parent);
    root->SetActive(false);
    // Position and rotation go through world values because the new parent may differ from the
    // original's; the scale is copied as the local value.
    root->transform().SetPosition(original->transform().position());
    root->transform().SetRotation(original->transform().rotation());
    root->transform().SetLocalScale(original->transform().localScale());
    std::vector<Pending> pending;
    CopyInto(*original, *root, pending);
    // Done before waking: a component disabled here still gets Awake on activation, but no
    // OnEnable.
    for (auto& p : pending)
        if (!p.enabled) p.copy->SetEnabled(false);
    root->SetActive(original->activeSelf());
    return root;
}

}  // namespace engine

/*
 * Keeps the tree of scene objects: who owns whom, which objects count as active, and when
 * component hooks fire. An object is owned by a unique_ptr in its parent's children_ or, without a
 * parent, in its scene's roots_. A move to another owner takes that pointer out with
 * DetachFromOwner and puts it back with AttachTo, which between them keep parent_, scene_ and
 * siblingIndex_ in step. Changes of active state are found by comparing activeInHierarchy before
 * and after, then passed down by ActivationChanged.
 */
#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineState.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() {
    // Children first, then components, so that a component never outlives its object's children.
    children_.clear();
    components_.clear();
}

// The constructor is private and out of reach of std::make_unique, hence the plain new. The caller
// gets a pointer without ownership.
SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(name));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->AttachTo(parent, parent->scene_, std::move(obj));
    } else {
        raw->AttachTo(nullptr, &SceneManager::ActiveScene(), std::move(obj));
    }
    return raw;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroying_) return false;
    return true;
}

// Under an inactive parent this merely stores the flag: before and after are both false, so no
// hook runs. The flag counts later, when the parent wakes and ActivationChanged descends into
// children with active_ set.
void SceneObject::SetActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    bool now = activeInHierarchy();
    if (was != now) ActivationChanged(now);
}

// Hooks may add components or children, so both loops go by index and read size() again; an
// iterator would dangle once the vector grew.
void SceneObject::ActivationChanged(bool nowActive) {
    // Components of this object, then children that are themselves active.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                EngineAccess::GuardHook(c, "Awake", [c] { c->Awake(); });
            }
            // Awake may have disabled the component or switched the object off, so the state is
            // read again here. enabledCalled_ is set before the hook runs, which stops a nested
            // activation change from calling OnEnable twice.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                EngineAccess::GuardHook(c, "OnEnable", [c] { c->OnEnable(); });
                EngineAccess::QueueStart(c);
            }
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                EngineAccess::GuardHook(c, "OnDisable", [c] { c->OnDisable(); });
            }
            c->StopAllRoutines();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->ActivationChanged(nowActive);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, std::string typeName) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->typeName_ = std::move(typeName);
    components_.push_back(std::move(c));
    EngineAccess::Register(raw);
    if (!activeInHierarchy()) return;  // wakes when the object becomes active
    raw->awoken_ = true;
    Engine::Guard(EngineAccess::Where(raw, "Awake"), [raw] { raw->Awake(); });
    // Awake can switch its own object off and on again, in which case ActivationChanged has
    // already called OnEnable; without the enabledCalled_ test it would run twice.
    if (raw->enabled_ && !raw->destroying_ && activeInHierarchy() && !raw->enabledCalled_) {
        raw->enabledCalled_ = true;
        Engine::Guard(EngineAccess::Where(raw, "OnEnable"), [raw] { raw->OnEnable(); });
        EngineAccess::QueueStart(raw);
    }
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Hands ownership to the caller: dropping the result deletes the object and its subtree. The
// object must be in its owner's list. scene_ and siblingIndex_ keep their old values until
// AttachTo sets them.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    const size_t from = static_cast<size_t>(it - list.begin());
    list.erase(it);
    Renumber(list, from, list.size());
    parent_ = nullptr;
    return self;
}

void SceneObject::Renumber(std::vector<std::unique_ptr<SceneObject>>& list, size_t from, size_t to) {
    for (size_t i = from; i < to && i < list.size(); ++i) list[i]->siblingIndex_ = static_cast<int>(i);
}

// Brings both objects to the same depth, climbs until they share a parent, then compares sibling
// positions. For A/B/C against A/D, C climbs to B, and B's index is compared with D's. Equal
// arguments give false, as a strict ordering for sorting needs.
bool SceneObject::InSceneOrder(const SceneObject* a, const SceneObject* b) {
    if (a == b) return false;
    auto depth = [](const SceneObject* o) {
        int d = 0;
        for (; o->parent_; o = o->parent_) ++d;
        return d;
    };
    int da = depth(a), db = depth(b);
    // An ancestor comes before everything below it.
    for (; da > db; --da) {
        a = a->parent_;
        if (a == b) return false;
    }
    for (; db > da; --db) {
        b = b->parent_;
        if (a == b) return true;
    }
    while (a->parent_ != b->parent_) {
        a = a->parent_;
        b = b->parent_;
    }
    if (!a->parent_ && a->scene_ != b->scene_) {
        // The persistent scene is walked last.
        return b->scene_ == &SceneManager::PersistentScene();
    }
    return a->siblingIndex_ < b->siblingIndex_;
}

void SceneObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->SetSceneRecursive(s);
}

// `self` must own this very object. The index is taken before push_back, while size() is still the
// slot the object will get. The world transform is marked dirty because it now depends on another
// parent.
void SceneObject::AttachTo(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self) {
    parent_ = parent;
    SetSceneRecursive(scene);
    auto& list = parent ? parent->children_ : scene->roots_;
    siblingIndex_ = static_cast<int>(list.size());
    list.push_back(std::move(self));
    transform_.MarkWorldDirty();
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("SetParent: cannot parent " + name_ + " under its own child");
            return;
        }
    }
    // World values and the old active state have to be read while the old parent is still
    // attached, since both follow from the parent chain.
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    bool was = activeInHierarchy();
    Scene* targetScene = newParent ? newParent->scene_ : (scene_ ? scene_ : &SceneManager::ActiveScene());
    auto self = DetachFromOwner();
    AttachTo(newParent, targetScene, std::move(self));
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        glm::vec3 ls = scale;
        // The local scale is the wanted world scale divided by the parent's, per axis: 2 under a
        // parent of 4 becomes 0.5. A zero parent axis cannot be divided by, so the value stays
        // undivided.
        for (int i = 0; i < 3; ++i) ls[i] = ps[i] != 0.0f ? scale[i] / ps[i] : scale[i];
        transform_.SetLocalScale(ls);
    }
    bool now = activeInHierarchy();
    if (was != now) ActivationChanged(now);
}

// The cached index counts only if that slot really holds this object; otherwise the answer is -1,
// and SetSiblingIndex does nothing.
int SceneObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const size_t i = static_cast<size_t>(siblingIndex_);
    return siblingIndex_ >= 0 && i < list.size() && list[i].get() == this ? siblingIndex_ : -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // Clamped after the erase, so the highest allowed index means last place. Moving A from 0 to 2
    // in A B C D gives B C A D, and only slots 0 to 2 are renumbered.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    Renumber(list, static_cast<size_t>(std::min(cur, index)), static_cast<size_t>(std::max(cur, index)) + 1);
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (!ch->destroying_ && ch->name_ == part) { next = ch.get(); break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::VisitAll(const std::function<void(SceneObject*)>& fn) {
    fn(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->VisitAll(fn);
}

SceneObject* SceneObject::Find(const std::string& nameOrPath) {
    SceneObject* found = nullptr;
    if (nameOrPath.find('/') != std::string::npos) {
        std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        std::string rest = path.substr(slash + 1);
        auto scan = [&](Scene& s) {
            for (auto& r : s.roots_) {
                if (found) return;
                // Roots may share a name, so one without a matching active descendant does not end
                // the search; the next is tried.
                if (r->name_ != rootName || r->destroying_) continue;
                SceneObject* c = r->FindChild(rest);
                if (c && c->activeInHierarchy()) found = c;
            }
        };
        scan(SceneManager::ActiveScene());
        if (!found) scan(SceneManager::PersistentScene());
        return found;
    }
    SceneManager::ForEachObject([&](SceneObject* o) {
        if (!found && o->name_ == nameOrPath && o->activeInHierarchy()) found = o;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    SceneObject* found = nullptr;
    SceneManager::ForEachObject([&](SceneObject* o) {
        if (!found && o->tag_ == tag && o->activeInHierarchy()) found = o;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    SceneManager::ForEachObject([&](SceneObject* o) {
        if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
    });
    return out;
}

void SceneObject::Destroy(SceneObject* obj) {
    if (!obj || obj->destroying_) return;
    EngineAccess::QueueDestroy(obj);
}

void SceneObject::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    EngineAccess::QueueDestroy(c);
}

// The whole tree moves, not just obj, since only roots sit in a scene's own list. Active states
// cannot change, as the root has no parent before or after, so no hooks are called.
void SceneObject::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    SceneObject* r = obj->root();
    Scene* persistent = &SceneManager::PersistentScene();
    if (r->scene_ == persistent) return;
    auto self = r->DetachFromOwner();
    r->AttachTo(nullptr, persistent, std::move(self));
}

}  // namespace engine

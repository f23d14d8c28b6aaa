// Collection: the map's object groups, each object's renderers in drawing order, and the sprites
// offered to the atlas packer.
#include <algorithm>
#include <cctype>

#include "platform/render/SortingGroup.h"
#include "presentation/anim/QVAnimator.h"
#include "presentation/atlas/MapSpritePacker.h"
#include "presentation/particle/SpriteParticleSystem.h"

using DynamicAtlas::SpritePtr;
using engine::SceneObject;

namespace {

// The lambda takes unsigned char because std::tolower has undefined behaviour for negative values
// other than EOF, which a plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The layer decides first, then the order, then the position in the hierarchy: layer 0 with order
// 5 comes before layer 1 with order 0, whatever their SiblingIndex.
bool SRComparison(const subRendererStruct& a, const subRendererStruct& b) {
    if (a.sortingLayerValue != b.sortingLayerValue) return a.sortingLayerValue < b.sortingLayerValue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.SiblingIndex < b.SiblingIndex;
}

}  // namespace

// Stores the children of each named group, not the groups themselves; CollectSprite takes the
// objects from one level further down. A missing group is skipped, and a null root leaves the list
// empty.
void MapSpritePacker::FeedGroupList(SceneObject* root) {
    groupList.clear();
    if (!root) return;
    for (const std::string& name : GroupNameList) {
        SceneObject* group = root->FindChild("LogicGrid/" + name);
        if (!group) continue;
        for (size_t i = 0; i < group->childCount(); ++i) groupList.emplace_back(group->GetChild(i));
    }
}

void MapSpritePacker::CollectSprite() {
    objList.clear();
    size_t total = 0;
    for (auto& g : groupList)
        if (g) total += g->childCount();
    objList.reserve(total);
    for (auto& g : groupList) {
        if (!g) continue;
        for (size_t i = 0; i < g->childCount(); ++i) {
            SceneObject* obj = g->GetChild(i);
            ObjectToPackStruct rec;
            rec.trans = obj;
            if (auto* animator = obj->GetComponent<GameEx::QVAnimator>()) {
                const std::string& state = animator->CurState();
                // The last underscore counts: "attack_2_left" gives "_left". A state name without
                // one leaves both direction and controller unset, and the animator's states are
                // then neither offered nor swapped.
                const size_t cut = state.rfind('_');
                if (cut != std::string::npos) {
                    rec.direction = state.substr(cut);
                    rec.QVAnimatorScriptableObject = animator->GetRuntimeController();
                }
            }
            const glm::vec3 p = obj->transform().position();
            // A position with y 3 and z 2 gives 3 - 2 * 0.0725 = 2.855. The value is stored
            // because OnCompleted must look sprites up under the key they were offered with, even
            // if the object has moved since.
            rec.y = p.y + p.z * -SortAxisZValue;
            GetSubObjectsInOrder(obj, rec.subRendererList, rec.direction);
            objList.push_back(std::move(rec));
        }
    }
    // Highest y first; objects with equal y keep their hierarchy order.
    std::stable_sort(objList.begin(), objList.end(),
                     [](const ObjectToPackStruct& a, const ObjectToPackStruct& b) { return a.y > b.y; });
}

// Only nodes below "Model" are considered, and an object without it keeps an empty list. The
// counter numbers nodes depth first to break ties in SRComparison; gaps do no harm, as only the
// order matters.
void MapSpritePacker::GetSubObjectsInOrder(SceneObject* object, std::vector<subRendererStruct>& list,
                                           const std::optional<std::string>& direction) const {
    SceneObject* model = object->FindChild("Model");
    if (!model) return;
    int counter = 0;
    for (size_t i = 0; i < model->childCount(); ++i) {
        SceneObject* child = model->GetChild(i);
        ++counter;
        bool found = false;
        const std::string& name = child->name();
        if (name == "Sprites" || name == "Other") {
            SubHierarchyRecursion(child, counter, list, found, false, std::nullopt, false);
        } else if (name == "Effect") {
            // Particles are looked for on the Effect node itself; the nodes below it are searched
            // for renderers.
            SubHierarchyRecursion(child, counter, list, found, false, std::nullopt, true);
        } else if (name == "Shadow") {
            // The shadow's nodes are filtered by direction; shadows that carry no direction in
            // their names are taken whole.
            const size_t mark = list.size();
            // The filtered walk counts on a copy, so the fallback can start again from the
            // untouched counter. The extra step stands for the Shadow node itself: from 4, the
            // node takes 5 and its first child 6 in either walk.
            int c = counter;
            ++c;
            for (size_t k = 0; k < child->childCount(); ++k)
                SubHierarchyRecursion(child->GetChild(k), c, list, found, false, direction, false);
            if (!found) {
                list.resize(mark);
                SubHierarchyRecursion(child, counter, list, found, false, std::nullopt, false);
            } else {
                // Takes over the copy's count so that later children of the model are numbered
                // after the shadow's nodes.
                counter = c;
            }
        }
    }
    std::stable_sort(list.begin(), list.end(), SRComparison);
}

// Adds the node and its subtree to list and sets found with each entry added. A node that fails a
// filter ends the walk there, so its children are not visited either. GetSubObjectsInOrder passes
// skipHidden as false, which means inactive nodes are collected too.
void MapSpritePacker::SubHierarchyRecursion(SceneObject* node, int& counter, std::vector<subRendererStruct>& list,
                                            bool& found, bool skipHidden, const std::optional<std::string>& direction,
                                            bool takeParticles) const {
    ++counter;
    if (skipHidden && !node->activeSelf()) return;
    // Only the node name is lowered, so the direction has to be lower case already: "Shadow_Left"
    // matches "_left".
    if (direction && !Lower(node->name()).ends_with(*direction)) return;
    if (auto* r = node->GetComponent<render::SpriteRenderer>()) {
        subRendererStruct s;
        s.spriteRendererObj = r;
        s.SiblingIndex = counter;
        s.sortingLayerValue = r->sortingLayerID;
        s.sortingOrder = r->sortingOrder;
        auto* anim = node->GetComponent<GameEx::QVAnimation>();
        s.isSequenceFrame = anim != nullptr;
        s.animScriptObj = anim;
        // The leading slash makes the later path tests match a whole node name: "/Body" fits
        // "Model/Body" but not "Model/OldBody".
        s.transName = "/" + node->name();
        list.push_back(std::move(s));
        found = true;
    } else if (takeParticles) {
        if (auto* ps = node->GetComponent<SpriteParticleSystem>()) {
            subRendererStruct s;
            s.SiblingIndex = counter;
            // Without a SortingGroup the layer and order stay 0.
            if (auto* g = node->GetComponent<render::SortingGroup>()) {
                s.sortingLayerValue = g->sortingLayerID;
                s.sortingOrder = g->sortingOrder;
            }
            s.transName = "/" + node->name();
            s.spriteParticleSystemObj = ps;
            list.push_back(std::move(s));
            found = true;
        }
    }
    // The direction is not passed on: once a node matches, its whole subtree belongs to it,
    // whatever the names below.
    for (size_t i = 0; i < node->childCount(); ++i)
        SubHierarchyRecursion(node->GetChild(i), counter, list, found, skipHidden, std::nullopt, false);
}

bool MapSpritePacker::CheckNewSprite(const std::string& sceneName, const SpritePtr& sprite, float y) const {
    return sprite && atlasPackerObj && !atlasPackerObj->ContainsSprite(sceneName, sprite->name, y);
}

// Returns the number that Pack compares with PackThreshold. Renderer and particle sprites count
// one by one, but an animator state adds at most 1 for each sub-renderer: a new renderer sprite
// plus a state with 8 new keyframes gives 2. The packer is used unchecked, because Pack has tested
// it before.
int MapSpritePacker::OfferSprites(const std::string& sceneName) {
    DynamicAtlas::AtlasPacker* packer = atlasPackerObj.get();
    int count = 0;
    // False for a null sprite or one the packer does not take; neither is counted as new.
    auto offer = [&](const SpritePtr& s, float y) { return s && packer->AddTextureToPack(s, y); };
    for (const ObjectToPackStruct& obj : objList) {
        const float y = obj.y;
        for (const subRendererStruct& sub : obj.subRendererList) {
            if (render::SpriteRenderer* r = sub.spriteRendererObj.get()) {
                if (offer(r->sprite, y) && CheckNewSprite(sceneName, r->sprite, y)) ++count;
            } else if (SpriteParticleSystem* ps = sub.spriteParticleSystemObj.get()) {
                for (const SpritePtr& s : ps->textureSheetAnimation.spriteList)
                    if (offer(s, y) && CheckNewSprite(sceneName, s, y)) ++count;
            }
            if (!obj.QVAnimatorScriptableObject || !obj.direction) continue;
            for (const GameEx::QVAnimationState& state : obj.QVAnimatorScriptableObject->StateList) {
                if (!state.name.ends_with(*obj.direction)) continue;
                bool foundNew = false;
                auto offerAsset = [&](const engine::AssetPtr& a) {
                    auto s = engine::AssetAs<engine::Sprite>(a);
                    if (!offer(s, y)) return;
                    // Once one new sprite is found the lookup is skipped, while the offering above
                    // goes on for every remaining asset of the state.
                    if (!foundNew && CheckNewSprite(sceneName, s, y)) foundNew = true;
                };
                for (const GameEx::QVSpriteCurveBinding& b : state.qvSpriteCurveBindingList)
                    if (b.path.ends_with(sub.transName)) offerAsset(b.value);
                for (const GameEx::QVAnimationClip& clip : state.qvAnimationClipList) {
                    if (!clip.path.ends_with(sub.transName) || !clip.qvKeyframeList) continue;
                    for (const GameEx::QVKeyframe& k : *clip.qvKeyframeList) offerAsset(k.value);
                }
                if (foundNew) ++count;
            }
        }
    }
    return count;
}

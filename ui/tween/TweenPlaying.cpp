/*
 * Collects the tween components under an object into groups and plays them by id. The first play
 * or duration query triggers the collection; StopAnim, TweenKill and BindTweenCallback work only
 * on groups that are already collected.
 */
#include "ui/tween/TweenPlaying.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "ui/tween/TweenerSetting.h"

namespace UITweens {

void TweenPlaying::FindTweenerSetting() {
    // Set even if nothing is found, so an object without tweens is not searched on each play.
    // Components added later need an explicit call.
    found_ = true;
    _TweenGroup.clear();
    sceneObject()->VisitAll([this](engine::SceneObject* o) {
        for (auto* s : o->GetComponents<TweenerSetting>()) {
            TweenGroup* g = Group(s->tweenGroup);
            if (!g) {
                _TweenGroup.push_back(TweenGroup{});
                g = &_TweenGroup.back();
                g->GroupID = s->tweenGroup;
            }
            g->TweenerArray.emplace_back(s);
        }
    });
    std::stable_sort(_TweenGroup.begin(), _TweenGroup.end(),
                     [](const TweenGroup& a, const TweenGroup& b) { return a.GroupID < b.GroupID; });
}

// The pointer goes into _TweenGroup and is valid only until the next FindTweenerSetting.
TweenGroup* TweenPlaying::Group(int id) {
    for (auto& g : _TweenGroup)
        if (g.GroupID == id) return &g;
    return nullptr;
}

// The layout's children exist only once the whole template is built, so the first use collects.
void TweenPlaying::Play(int id, bool stopLastAnim, Callback callback, bool forward) {
    if (!found_) FindTweenerSetting();
    TweenGroup* g = Group(id);
    if (!g) {
        // Runs the callback anyway, so a caller waiting for the end of the animation is not left
        // hanging.
        if (callback) engine::Engine::Guard("TweenPlaying callback", callback);
        return;
    }
    // This stops the last sequence played here, whichever group it belongs to. The group's own
    // earlier run is killed by TweenGroup::Play in either case.
    if (stopLastAnim) _sequence.Kill();
    _sequence = g->Play(std::move(callback), forward);
}

void TweenPlaying::TweenPlay(int groudID, bool stopLastAnim, Callback callback) {
    Play(groudID, stopLastAnim, std::move(callback), true);
}

void TweenPlaying::TweenPlayReverse(int groudID, bool stopLastAnim, Callback callback) {
    Play(groudID, stopLastAnim, std::move(callback), false);
}

// Ids without a group are skipped. These sequences are not stored in _sequence, so a later
// stopLastAnim does not reach them. A repeated id such as {2, 2} restarts the group, as its second
// Play kills the first.
void TweenPlaying::TweenPlayByArray(const std::vector<int>& groupIds) {
    if (!found_) FindTweenerSetting();
    for (auto& s : _sequenceArray) s.Kill();
    _sequenceArray.clear();
    for (int id : groupIds)
        if (TweenGroup* g = Group(id)) _sequenceArray.push_back(g->Play(nullptr));
}

void TweenPlaying::StopAnim() {
    for (auto& g : _TweenGroup) g.Kill();
}

void TweenPlaying::TweenKill(int groudID) {
    if (TweenGroup* g = Group(groudID)) g->Kill();
}

void TweenPlaying::BindTweenCallback(int groudID, Callback callback) {
    TweenGroup* g = Group(groudID);
    if (g) g->_Sequence.OnComplete(std::move(callback));
}

float TweenPlaying::GetTweenGroupMaxDuration(int groudID) {
    if (!found_) FindTweenerSetting();
    TweenGroup* g = Group(groudID);
    return g ? g->GetTweenGroupMaxDuration() : 0.0f;
}

void TweenPlaying::ReadFields(TweenPlaying&, const nlohmann::json&) {}

}  // namespace UITweens

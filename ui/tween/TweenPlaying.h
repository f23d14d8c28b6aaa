#pragma once
// A window's tween-group player: collects the tween components below it into groups by their
// group number and plays a whole group at once, with an optional completion callback.
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "ui/tween/TweenGroup.h"

namespace UITweens {

class TweenPlaying : public engine::Component {
public:
    using Callback = std::function<void()>;

    std::vector<TweenGroup> _TweenGroup;  // sorted by GroupID
    ui::Sequence _sequence;
    std::vector<ui::Sequence> _sequenceArray;

    // Rebuilds the groups from every tween component on and below this object, inactive included.
    void FindTweenerSetting();
    // Plays group `groudID`; with `stopLastAnim` the last played sequence is killed first.
    // Without such a group the callback runs at once.
    void TweenPlay(int groudID, bool stopLastAnim = false, Callback callback = nullptr);
    // The same, each member from its end value back to its start value.
    void TweenPlayReverse(int groudID, bool stopLastAnim = false, Callback callback = nullptr);
    void TweenPlayByArray(const std::vector<int>& groupIds);
    void StopAnim();
    void TweenKill(int groudID);
    // Sets the completion callback of the group's running sequence; nothing when the group has
    // none running (never played, killed, or finished and gone).
    void BindTweenCallback(int groudID, Callback callback);
    float GetTweenGroupMaxDuration(int groudID);

    // Nothing to read: the groups come from the tween components below.
    static void ReadFields(TweenPlaying& p, const nlohmann::json& fields);

private:
    TweenGroup* Group(int id);
    void Play(int id, bool stopLastAnim, Callback callback, bool forward);
    bool found_ = false;
};

}  // namespace UITweens

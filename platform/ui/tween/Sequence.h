#pragma once
// Tweens played together on one clock: each member starts at its insertion time; the sequence
// completes when every member has (members killed on their own no longer count).
#include <vector>

#include "platform/ui/tween/Tween.h"

namespace ui {

class Sequence : public Tween {
public:
    Sequence();

    // Takes the tween over from the runner (its own clock stops); it starts `atTime` seconds in.
    Sequence& Insert(float atTime, const TweenPtr& tween);
    Sequence& Append(const TweenPtr& tween);
    size_t memberCount() const { return members_.size(); }

    double FullDuration() const override;
    void Goto(double elapsed) override;

protected:
    void OnKilled() override;

private:
    double MembersDuration() const;
    struct Member {
        double at;
        TweenPtr tween;
    };
    std::vector<Member> members_;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace ui

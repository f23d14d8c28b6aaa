/*
 * Drives a list of member tweens from the sequence's own elapsed time, passing each member the
 * time since its insertion point. With a delay of 1 and a member inserted at 2, Goto(3.5) gives
 * the member Goto(0.5).
 */
#include "platform/ui/tween/Sequence.h"

#include <algorithm>

namespace ui {

Sequence::Sequence() : Tween(0.0f, nullptr) {}

Sequence& Sequence::Insert(float atTime, const TweenPtr& tween) {
    if (!tween || tween.get() == this) return *this;
    // The link back is weak because the sequence already owns its members; a strong one would form
    // a cycle that is never freed.
    tween->sequence_ = weak_from_this();
    members_.push_back({std::max(0.0, double(atTime)), tween});
    return *this;
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    double end = MembersDuration();
    // An endless member makes the end negative, and the new tween then starts at 0.
    return Insert(float(end < 0 ? 0.0 : end), tween);
}

double Sequence::MembersDuration() const {
    double end = 0.0;
    for (auto& m : members_) {
        double d = m.tween->FullDuration();
        if (d < 0) return -1.0;
        end = std::max(end, m.at + d);
    }
    return end;
}

double Sequence::FullDuration() const {
    double d = MembersDuration();
    return d < 0 ? -1.0 : double(delay()) + d;
}

void Sequence::OnKilled() {
    for (auto& m : members_) m.tween->Kill();
}

void Sequence::Goto(double elapsed) {
    if (!IsPlaying()) return;
    double t = elapsed - double(delay());
    if (t < 0.0) return;
    // A member may complete, and its callback kill the sequence, in the middle of this walk.
    auto members = members_;
    for (auto& m : members) {
        if (!IsPlaying()) return;
        if (m.tween->IsPlaying() && t >= m.at) m.tween->Goto(t - m.at);
    }
    // An empty list counts as done, so a sequence without members completes as soon as its delay
    // has passed.
    bool done = std::all_of(members.begin(), members.end(), [](const Member& m) { return !m.tween->IsPlaying(); });
    if (done) Complete();
}

}  // namespace ui

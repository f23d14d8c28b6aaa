/*
 * Runs tweens out of a pool of reusable slots, which handles address by index and generation so
 * that a stale handle finds nothing. Creating a tween fills a slot and lists it in the walk; Tick
 * then adds the frame time to playing tweens outside sequences, and GotoSlot turns elapsed time
 * into a loop, an eased progress and a written value. A sequence drives its members from its own
 * clock instead. Killing frees the slot, and so does completion unless auto-kill is off. User
 * callbacks can run in the middle of a walk, so the sequence code looks its slots up again after
 * each member.
 */
#include "platform/ui/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

// The kind decides which property Read and Write touch, and so which class As may cast the target
// to. Custom passes its eased value to a setter and Sequence only drives members; neither holds an
// object.
enum class Kind : uint8_t {
    Custom, Sequence, GraphicColor, GraphicAlpha, GroupAlpha, ImageFill, AnchorPos3D, Move, LocalMove, LocalMoveX,
    LocalRotate, Scale
};
// A tween rests in Complete only with auto-kill off; otherwise CompleteSlot passes through it and
// frees the slot before the callback runs.
enum class Status : uint8_t { Free, Playing, Complete };

struct Member {
    // Start time on the sequence's clock, which begins after the sequence's own delay.
    double at;
    Tween tween;
};

struct Slot {
    // Goes up with each Free, so a handle made for generation 1 stops matching once the slot moves
    // on to 2. It starts at 1 because Find rejects 0.
    uint32_t generation = 1;
    Status status = Status::Free;
    Kind kind = Kind::Custom;
    bool started = false;  // the start value has been read
    bool autoKill = true;
    bool ignoreTimeScale = false;
    LoopType loopType = LoopType::Restart;
    bool inSequence = false;
    // Negative means for ever; SetLoops never stores 0.
    int loops = 1;
    int id = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    int64_t target = 0;
    long long madeInFrame = -1;  // the frame it was made in; -1 between frames
    // Includes the delay, which GotoSlot subtracts. For a sequence member it is set from the
    // sequence's clock on each step, not summed up.
    double elapsed = 0.0;
    engine::Ref<engine::Object> object;
    // Single-number properties fill all four components, and Write then uses x alone.
    glm::vec4 from{0.0f}, to{0.0f};
    std::shared_ptr<const engine::AnimationCurve> ease;
    std::function<void(float)> setter;
    Tween::Callback onComplete;
    std::vector<Member> members;  // sequences; the capacity stays with the slot for reuse
};

struct EngineState {
    std::deque<Slot> slots;  // a deque: slots keep their address while callbacks make new ones
    std::vector<uint32_t> freeList;
    std::vector<Tween> walk;  // top-level tweens and sequences, in the order they were made
    bool hooked = false;
};

EngineState& State() {
    static bool resetHooked = false;
    static EngineState s;
    // The flag stays outside s so that clearing s does not register the reset hook again. `hooked`
    // inside s does fall back to false, which makes the next Allocate add the update hook anew.
    if (!resetHooked) {
        resetHooked = true;
        // Reset drops the frame hooks and destroys every target: start again from nothing.
        engine::Engine::AddResetHook([] { s = EngineState{}; });
    }
    return s;
}

Slot* Find(uint32_t index, uint32_t generation) {
    auto& s = State();
    // Null is the ordinary answer for a tween that has ended: the slot is free or carries a later
    // generation. Callers have to expect it at any point after a callback has run.
    if (generation == 0 || index >= s.slots.size()) return nullptr;
    Slot& slot = s.slots[index];
    return slot.generation == generation && slot.status != Status::Free ? &slot : nullptr;
}

// The slot goes back to the free list; its callbacks (which may hold script functions) go now.
void Free(uint32_t index) {
    auto& s = State();
    Slot& slot = s.slots[index];
    slot.status = Status::Free;
    ++slot.generation;
    // Counting past the largest 32-bit value gives 0, which Find takes for no tween, so that
    // number is skipped.
    if (slot.generation == 0) slot.generation = 1;
    slot.object.reset();
    slot.ease.reset();
    slot.setter = nullptr;
    slot.onComplete = nullptr;
    slot.members.clear();
    s.freeList.push_back(index);
}

void EnsureHooked() {
    auto& s = State();
    if (s.hooked) return;
    s.hooked = true;
    engine::Engine::AddUpdateHook([] { TweenEngine::Tick(); });
}

// Takes the most recently freed slot, or adds one at the end, and lists it in the walk as playing.
// The caller fills in the rest and builds the handle from the index and the slot's generation.
uint32_t Allocate(Kind kind, float duration) {
    auto& s = State();
    EnsureHooked();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& slot = s.slots[index];
    uint32_t generation = slot.generation;
    // The reset below would lose the generation and the members' buffer, so both are carried
    // across it. With the generation lost, old handles could match the new tween.
    std::vector<Member> members = std::move(slot.members);
    slot = Slot{};
    slot.generation = generation;
    slot.members = std::move(members);
    slot.status = Status::Playing;
    slot.kind = kind;
    slot.duration = duration;
    slot.madeInFrame = engine::Engine::InFrame() ? engine::Time::frameCount : -1;
    s.walk.emplace_back(index, generation);
    return index;
}

// The cast is unchecked. It holds because the calls to MakeValue pair each kind with a target of
// the matching class, so a new kind needs its case in Read and Write to agree with its factory
// method.
template <typename T>
T* As(const Slot& slot) {
    return static_cast<T*>(slot.object.get());
}

// The target's current value, as the start of the tween.
glm::vec4 Read(const Slot& slot) {
    engine::Object* o = slot.object.get();
    if (!o) return slot.from;
    switch (slot.kind) {
        case Kind::GraphicColor: return As<Graphic>(slot)->color();
        case Kind::GraphicAlpha: return glm::vec4(As<Graphic>(slot)->color().a);
        case Kind::GroupAlpha: return glm::vec4(As<CanvasGroup>(slot)->alpha());
        case Kind::ImageFill: return glm::vec4(As<Image>(slot)->fillAmount());
        case Kind::AnchorPos3D: return glm::vec4(As<RectTransform>(slot)->anchoredPosition3D(), 0.0f);
        case Kind::Move: return glm::vec4(As<engine::SceneObject>(slot)->transform().position(), 0.0f);
        case Kind::LocalMove: return glm::vec4(As<engine::SceneObject>(slot)->transform().localPosition(), 0.0f);
        case Kind::LocalMoveX: return glm::vec4(As<engine::SceneObject>(slot)->transform().localPosition().x);
        case Kind::LocalRotate: return glm::vec4(As<engine::SceneObject>(slot)->transform().localEulerAngles(), 0.0f);
        case Kind::Scale: return glm::vec4(As<engine::SceneObject>(slot)->transform().localScale(), 0.0f);
        default: return slot.from;
    }
}

// A target that is gone skips only the write: the tween still runs to its end and calls
// onComplete.
void Write(Slot& slot, const glm::vec4& v, float eased) {
    if (slot.kind == Kind::Custom) {
        if (slot.setter) slot.setter(eased);
        return;
    }
    engine::Object* o = slot.object.get();
    if (!o) return;
    switch (slot.kind) {
        case Kind::GraphicColor: As<Graphic>(slot)->SetColor(v); break;
        case Kind::GraphicAlpha: {
            Graphic* g = As<Graphic>(slot);
            // The colour is read afresh at each step, so changes to red, green and blue made
            // during the fade survive it.
            ui::Color c = g->color();
            c.a = v.x;
            g->SetColor(c);
            break;
        }
        case Kind::GroupAlpha: As<CanvasGroup>(slot)->SetAlpha(v.x); break;
        case Kind::ImageFill: As<Image>(slot)->SetFillAmount(v.x); break;
        case Kind::AnchorPos3D: As<RectTransform>(slot)->SetAnchoredPosition3D(glm::vec3(v)); break;
        case Kind::Move: As<engine::SceneObject>(slot)->transform().SetPosition(glm::vec3(v)); break;
        case Kind::LocalMove: As<engine::SceneObject>(slot)->transform().SetLocalPosition(glm::vec3(v)); break;
        case Kind::LocalMoveX: {
            auto& t = As<engine::SceneObject>(slot)->transform();
            // y and z come from the object at each step, which leaves those axes free for other
            // code or another tween.
            glm::vec3 p = t.localPosition();
            p.x = v.x;
            t.SetLocalPosition(p);
            break;
        }
        case Kind::LocalRotate: As<engine::SceneObject>(slot)->transform().SetLocalEulerAngles(glm::vec3(v)); break;
        case Kind::Scale: As<engine::SceneObject>(slot)->transform().SetLocalScale(glm::vec3(v)); break;
        default: break;
    }
}

double FullDuration(const Slot& slot);

// When the last member ends on the sequence's clock, or -1 if one of them loops for ever. Members
// at 0 lasting 1.5 and at 1 lasting 2 give max(1.5, 3) = 3.
double MembersDuration(const Slot& seq) {
    double end = 0.0;
    for (const Member& m : seq.members) {
        const Slot* ms = Find(m.tween.index(), m.tween.generation());
        if (!ms) continue;
        double d = FullDuration(*ms);
        if (d < 0) return -1.0;
        end = std::max(end, m.at + d);
    }
    return end;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. A result of -1
// means no end, so callers test for a negative value before using it as a time.
double FullDuration(const Slot& slot) {
    if (slot.kind == Kind::Sequence) {
        double d = MembersDuration(slot);
        return d < 0 ? -1.0 : double(slot.delay) + d;
    }
    if (slot.loops < 0) return -1.0;
    return double(slot.delay) + double(slot.duration) * double(slot.loops);
}

void KillSlot(uint32_t index);

// Marks the tween complete and runs its callback after the slot is settled, so that the callback
// may kill, make or restart anything (this tween's slot included) without disturbing the engine.
void CompleteSlot(uint32_t index) {
    auto& s = State();
    Slot& slot = s.slots[index];
    // Several paths can lead here for the same tween; this check lets the callback run only for
    // the first.
    if (slot.status != Status::Playing) return;
    slot.status = Status::Complete;
    // Moved to the stack because Free clears the slot's callback, and because a new tween may take
    // over the slot while this one runs.
    Tween::Callback cb = std::move(slot.onComplete);
    slot.onComplete = nullptr;
    if (slot.autoKill) Free(index);
    if (cb) engine::Engine::Guard("tween completion", cb);
}

void GotoSlot(uint32_t index, double elapsed);

// Places each member by the sequence's time instead of adding frame time to it. With a delay of
// 0.5 and elapsed 2, the clock reads 1.5, so a member at 1 is sent to 0.5 and a member at 1.8 is
// left alone. The sequence completes when no member is playing any more, which for an empty one is
// the first step after its delay.
void GotoSequence(uint32_t index, double elapsed) {
    auto& s = State();
    const uint32_t generation = s.slots[index].generation;
    double t = elapsed - double(s.slots[index].delay);
    if (t < 0.0) return;
    // Members' callbacks may kill this sequence or add to it; re-read the slot after each.
    const size_t count = s.slots[index].members.size();
    for (size_t i = 0; i < count; ++i) {
        Slot* seq = Find(index, generation);
        if (!seq || seq->status != Status::Playing) return;
        if (i >= seq->members.size()) break;
        // A copy, since a callback that inserts a member can reallocate the vector.
        Member m = seq->members[i];
        Slot* ms = Find(m.tween.index(), m.tween.generation());
        if (ms && ms->status == Status::Playing && t >= m.at) {
            ms->elapsed = t - m.at;
            GotoSlot(m.tween.index(), ms->elapsed);
        }
    }
    Slot* seq = Find(index, generation);
    if (!seq || seq->status != Status::Playing) return;
    // Members added during the loop above are checked here too, so a new one keeps the sequence
    // from completing before it has played.
    for (const Member& m : seq->members) {
        const Slot* ms = Find(m.tween.index(), m.tween.generation());
        if (ms && ms->status == Status::Playing) return;
    }
    CompleteSlot(index);
}

void GotoSlot(uint32_t index, double elapsed) {
    auto& s = State();
    Slot& slot = s.slots[index];
    if (slot.status != Status::Playing) return;
    if (slot.kind == Kind::Sequence) return GotoSequence(index, elapsed);
    double t = elapsed - double(slot.delay);
    if (t < 0.0) return;
    // Reading waits until the delay is over, so a tween that follows another on the same property
    // starts from where that one left it. Later loops reuse the same start value.
    if (!slot.started) {
        slot.started = true;
        if (slot.kind != Kind::Custom) slot.from = Read(slot);
    }
    const glm::vec4 change = slot.to - slot.from;
    double loopIndex = 0.0, local = 0.0;
    bool finished;
    // Without length there is nothing to divide by, so the tween jumps to the end of its last loop
    // and finishes in one step, even when it is set to loop for ever.
    if (slot.duration <= 0.0f) {
        finished = true;
        loopIndex = slot.loops < 0 ? 0.0 : double(slot.loops - 1);
        local = 1.0;
    } else {
        finished = slot.loops >= 0 && t >= double(slot.duration) * double(slot.loops);
        if (finished) {
            loopIndex = double(slot.loops - 1);
            local = 1.0;
        } else {
            // With duration 2 and 3 loops, t = 5 gives loop 2 and local 0.5.
            loopIndex = std::floor(t / double(slot.duration));
            local = (t - loopIndex * double(slot.duration)) / double(slot.duration);
            // Exactly on a loop's end shows that end, not the next loop's start.
            if (local == 0.0 && loopIndex > 0.0) {
                loopIndex -= 1.0;
                local = 1.0;
            }
        }
    }
    float progress = float(local);
    // Odd loops run backwards, so two yoyo loops end on loop 1 with progress 0, back at the start
    // value. The mirroring comes before the curve, which is therefore retraced in reverse.
    if (slot.loopType == LoopType::Yoyo && std::fmod(loopIndex, 2.0) == 1.0) progress = 1.0f - progress;
    float eased = slot.ease ? slot.ease->Evaluate(progress) : progress;
    glm::vec4 v = slot.from + change * eased;
    // Each finished loop adds the whole change once: from 0 to 10, halfway through loop 2 without
    // a curve, gives 5 + 20 = 25.
    if (slot.loopType == LoopType::Incremental) v += change * float(loopIndex);
    Write(slot, v, eased);
    if (finished) CompleteSlot(index);
}

// Frees a tween and, for a sequence, its members down through nested sequences. No onComplete runs
// on this path.
void KillSlot(uint32_t index) {
    auto& s = State();
    if (s.slots[index].status == Status::Free) return;
    // The members go first, their handles read from the slot before it is freed.
    std::vector<Member> members;
    members.swap(s.slots[index].members);
    // The Find test matters because a member may have finished and its slot gone to an unrelated
    // tween, which must not be killed by index.
    for (const Member& m : members)
        if (Find(m.tween.index(), m.tween.generation())) KillSlot(m.tween.index());
    members.clear();
    members.swap(s.slots[index].members);  // give the capacity back
    Free(index);
}

// Takes a playing tween straight to its end value and completes it, callback included. One that is
// already complete is left as it is.
void CompleteNow(uint32_t index) {
    auto& s = State();
    Slot& slot = s.slots[index];
    if (slot.status != Status::Playing) return;
    const uint32_t generation = slot.generation;
    double end = FullDuration(slot);
    if (end < 0) {
        // For ever: finish the current loop.
        double d = slot.kind == Kind::Sequence ? 0.0 : double(slot.duration);
        // Delay 1, duration 2 and elapsed 6 give floor(5 / 2) + 1 = 3 loops, so the end is at 1 +
        // 3 * 2 = 7. The maximum with 0 covers a tween still in its delay, which finishes its
        // first loop.
        double loops = d > 0 ? std::floor(std::max(0.0, slot.elapsed - slot.delay) / d) + 1.0 : 1.0;
        slot.loops = int(loops);
        end = FullDuration(slot);
    }
    if (slot.kind == Kind::Sequence) {
        // Every member to its own end, in order, then the sequence itself.
        const size_t count = slot.members.size();
        for (size_t i = 0; i < count; ++i) {
            // Completing the previous member may have run a callback that killed this sequence, so
            // it is looked up again before its members are read.
            Slot* seq = Find(index, generation);
            if (!seq) return;
            Tween m = seq->members[i].tween;
            if (Find(m.index(), m.generation())) CompleteNow(m.index());
        }
        if (Find(index, generation)) CompleteSlot(index);
        return;
    }
    slot.elapsed = end;
    GotoSlot(index, end);
    // Covers GotoSlot stopping just short of the finish, for instance when adding and then
    // subtracting the delay rounds. A tween that completed there and was kept drops out at the
    // status check in CompleteSlot.
    if (Find(index, generation)) CompleteSlot(index);
}

template <typename T>
Tween MakeValue(Kind kind, T& target, int64_t targetId, const glm::vec4& to, float duration) {
    uint32_t index = Allocate(kind, duration);
    Slot& slot = State().slots[index];
    // The handle is kept as the base Object for all kinds; As casts it back by kind.
    slot.object = engine::Ref<engine::Object>(static_cast<engine::Object*>(&target));
    slot.target = targetId;
    slot.to = to;
    return Tween(index, slot.generation);
}

Slot* Live(const Tween& t) { return Find(t.index(), t.generation()); }

}  // namespace

// ---- handles ----

Tween& Tween::SetDelay(float seconds) {
    // Like the other setters, this does nothing on a stale handle and still returns it, so chains
    // need no checks. Negative delays become 0.
    if (Slot* s = Live(*this)) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Slot* s = Live(*this)) {
        // 0 becomes 1 and any negative count becomes -1, so -5 loops for ever just as -1 does.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::SetEase(const engine::AnimationCurve& curve) {
    // Wraps a copy of the curve, so the caller's own may change or go away. An empty curve clears
    // the ease, which leaves the progress linear.
    if (Live(*this)) SetEase(curve.length() > 0 ? std::make_shared<const engine::AnimationCurve>(curve) : nullptr);
    return *this;
}
Tween& Tween::SetEase(std::shared_ptr<const engine::AnimationCurve> curve) {
    if (Slot* s = Live(*this)) s->ease = curve && curve->length() > 0 ? std::move(curve) : nullptr;
    return *this;
}
Tween& Tween::SetId(int id) {
    if (Slot* s = Live(*this)) s->id = id;
    return *this;
}
Tween& Tween::SetTarget(int64_t instanceId) {
    if (Slot* s = Live(*this)) s->target = instanceId;
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (Slot* s = Live(*this)) s->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (Slot* s = Live(*this)) s->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    if (Slot* s = Live(*this)) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    Slot* s = Live(*this);
    if (!s) return;
    // Completing leaves a tween without auto-kill complete and kept, as a normal end does.
    if (complete && s->status == Status::Playing) return CompleteNow(index_);
    // Also reached with `complete` set when the tween had already completed and was kept; it is
    // then simply freed.
    KillSlot(index_);
}

bool Tween::IsActive() const { return Live(*this) != nullptr; }
bool Tween::IsPlaying() const {
    const Slot* s = Live(*this);
    return s && s->status == Status::Playing;
}
bool Tween::IsComplete() const {
    const Slot* s = Live(*this);
    // With auto-kill on, the slot is freed on completion and this reads false afterwards;
    // SetAutoKill(false) is needed to see true.
    return s && s->status == Status::Complete;
}
float Tween::duration() const {
    const Slot* s = Live(*this);
    return s ? s->duration : 0.0f;
}
float Tween::delay() const {
    const Slot* s = Live(*this);
    return s ? s->delay : 0.0f;
}
int Tween::loops() const {
    const Slot* s = Live(*this);
    return s ? s->loops : 0;
}
int Tween::id() const {
    const Slot* s = Live(*this);
    return s ? s->id : 0;
}
int64_t Tween::target() const {
    const Slot* s = Live(*this);
    return s ? s->target : 0;
}
bool Tween::ignoreTimeScale() const {
    const Slot* s = Live(*this);
    return s && s->ignoreTimeScale;
}
double Tween::FullDuration() const {
    const Slot* s = Live(*this);
    // The qualifier is needed because the member's name hides the free function. Negative means
    // endless; 0 is also the answer for a stale handle.
    return s ? ui::FullDuration(*s) : 0.0;
}
double Tween::elapsed() const {
    const Slot* s = Live(*this);
    return s ? s->elapsed : 0.0;
}
bool Tween::inSequence() const {
    const Slot* s = Live(*this);
    return s && s->inSequence;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    Slot* seq = Live(*this);
    Slot* member = Live(tween);
    // A tween belongs to one sequence at most and cannot join itself, and a sequence that has
    // completed takes no more members. Refused calls leave both tweens unchanged.
    if (!seq || !member || seq == member || member->inSequence || seq->status != Status::Playing) return *this;
    // This flag makes Tick pass the tween over; without it the tween would advance on its own
    // clock as well as the sequence's.
    member->inSequence = true;
    seq->members.push_back({std::max(0.0, double(atTime)), tween});
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    Slot* seq = Live(*this);
    if (!seq) return *this;
    // Starts the tween where the latest member ends: members ending at 1.5 and 3 put it at 3.
    // After an endless member there is no such time, so it starts at 0 alongside the others.
    double end = MembersDuration(*seq);
    return Insert(float(end < 0 ? 0.0 : end), tween);
}

int Sequence::memberCount() const {
    const Slot* s = Live(*this);
    return s ? int(s->members.size()) : 0;
}

// ---- the engine ----

Tween TweenEngine::To(float duration, std::function<void(float eased)> setter) {
    uint32_t index = Allocate(Kind::Custom, duration);
    Slot& slot = State().slots[index];
    slot.setter = std::move(setter);
    return Tween(index, slot.generation);
}

Sequence TweenEngine::CreateSequence() {
    // The duration stays 0 because a sequence's length comes from its members; FullDuration works
    // it out.
    uint32_t index = Allocate(Kind::Sequence, 0.0f);
    return Sequence(index, State().slots[index].generation);
}

Tween TweenEngine::Color(Graphic& graphic, const ui::Color& to, float duration) {
    return MakeValue(Kind::GraphicColor, graphic, graphic.GetInstanceID(), to, duration);
}
Tween TweenEngine::Fade(Graphic& graphic, float toAlpha, float duration) {
    return MakeValue(Kind::GraphicAlpha, graphic, graphic.GetInstanceID(), glm::vec4(toAlpha), duration);
}
Tween TweenEngine::Fade(CanvasGroup& group, float toAlpha, float duration) {
    return MakeValue(Kind::GroupAlpha, group, group.GetInstanceID(), glm::vec4(toAlpha), duration);
}
Tween TweenEngine::FillAmount(Image& image, float to, float duration) {
    return MakeValue(Kind::ImageFill, image, image.GetInstanceID(), glm::vec4(to), duration);
}
// Transform tweens are kept under their scene object, whichever transform kind it has.
Tween TweenEngine::AnchorPos3D(RectTransform& rect, const glm::vec3& to, float duration) {
    return MakeValue(Kind::AnchorPos3D, rect, rect.sceneObject()->GetInstanceID(), glm::vec4(to, 0.0f), duration);
}
Tween TweenEngine::Move(engine::SceneObject& obj, const glm::vec3& to, float duration) {
    return MakeValue(Kind::Move, obj, obj.GetInstanceID(), glm::vec4(to, 0.0f), duration);
}
Tween TweenEngine::LocalMove(engine::SceneObject& obj, const glm::vec3& to, float duration) {
    return MakeValue(Kind::LocalMove, obj, obj.GetInstanceID(), glm::vec4(to, 0.0f), duration);
}
Tween TweenEngine::LocalMoveX(engine::SceneObject& obj, float to, float duration) {
    return MakeValue(Kind::LocalMoveX, obj, obj.GetInstanceID(), glm::vec4(to), duration);
}
Tween TweenEngine::LocalRotate(engine::SceneObject& obj, const glm::vec3& toEuler, float duration) {
    return MakeValue(Kind::LocalRotate, obj, obj.GetInstanceID(), glm::vec4(toEuler, 0.0f), duration);
}
Tween TweenEngine::Scale(engine::SceneObject& obj, const glm::vec3& to, float duration) {
    return MakeValue(Kind::Scale, obj, obj.GetInstanceID(), glm::vec4(to, 0.0f), duration);
}

namespace {
template <typename F>
int KillWhere(F&& match, bool complete) {
    auto& s = State();
    // Handles are collected before the first kill, because completion callbacks may free slots,
    // reuse them or add new ones during the second loop.
    std::vector<Tween> hits;
    for (uint32_t i = 0; i < s.slots.size(); ++i) {
        const Slot& slot = s.slots[i];
        if (slot.status != Status::Free && match(slot)) hits.emplace_back(i, slot.generation);
    }
    int n = 0;
    for (Tween& t : hits) {
        // When a sequence and its member both match, the count depends on slot order: with the
        // sequence in the lower slot the member goes along with it and 1 is counted, otherwise 2.
        if (!t.IsActive()) continue;  // went with a sequence killed before it
        t.Kill(complete);
        ++n;
    }
    return n;
}
}  // namespace

int TweenEngine::Kill(int id, bool complete) {
    // 0 is the id of a tween that was never given one, so Kill(0) matches all of those.
    return KillWhere([id](const Slot& s) { return s.id == id; }, complete);
}

int TweenEngine::KillTarget(int64_t instanceId, bool complete) {
    if (instanceId == 0) return 0;  // no target: never every untargeted tween at once
    return KillWhere([instanceId](const Slot& s) { return s.target == instanceId; }, complete);
}

int TweenEngine::playingCount() {
    auto& s = State();
    int n = 0;
    for (const Slot& slot : s.slots) n += slot.status == Status::Playing && !slot.inSequence;
    return n;
}

int TweenEngine::activeCount() {
    auto& s = State();
    int n = 0;
    for (const Slot& slot : s.slots) n += slot.status != Status::Free;
    return n;
}

void TweenEngine::Tick() {
    auto& s = State();
    const long long frame = engine::Time::frameCount;
    // Tweens made by callbacks during the walk join the list and first move next frame.
    const size_t count = s.walk.size();
    // Goes by index, not iterator, because a tween made in a callback appends to the walk and can
    // reallocate it.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = s.walk[i].index();
        Slot& slot = s.slots[index];
        // The generation test skips entries whose slot was freed, and perhaps reused, earlier in
        // this same walk.
        if (slot.generation != s.walk[i].generation() || slot.status != Status::Playing || slot.inSequence ||
            slot.madeInFrame == frame)
            continue;
        double dt = slot.ignoreTimeScale ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
        slot.elapsed += dt;
        const double elapsed = slot.elapsed;
        // An exception from a setter is logged here so that the tweens after it still move this
        // frame.
        try {
            GotoSlot(index, elapsed);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e, "tween");
        }
    }
    // Keep the playing ones; a slot freed and reused since is listed again under its new generation.
    size_t w = 0;
    for (size_t i = 0; i < s.walk.size(); ++i) {
        // Completed tweens that are kept and members of sequences leave the walk too; their
        // handles still work, since those look at the slots and not at this list.
        const Slot* slot = Live(s.walk[i]);
        if (slot && slot->status == Status::Playing && !slot->inSequence) s.walk[w++] = s.walk[i];
    }
    s.walk.resize(w);
}

}  // namespace ui

/*
 * Turns elapsed time into a frame number and puts that frame's sprite on a sprite renderer or UI
 * image. OnInit must run after the frames and framerate are set, since it caches the draw target,
 * the frame count and the length in seconds that the time is divided by. DoUpdate then adds clock
 * time to cumulativeTime, derives currentFrameIndex from it, raises FinishEvent when a cycle
 * completes and draws through ShowFrame. Stepping goes the other way: it picks the index and
 * derives the time. lastPlayedCount holds the cycles already reported, so setting the time by hand
 * updates it too.
 */
#include "presentation/anim/QVAnimation.h"

#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteFromAsset.h"

namespace GameEx {

namespace {
constexpr float kSmallestPositive = std::numeric_limits<float>::denorm_min();
}

// The time is rounded to float before it is widened. Both ends of a step must come from one clock,
// so ignoreTimeScale has to be set before Play or Reset stores the start.
double QVAnimation::Clock() const {
    const float now = ignoreTimeScale ? static_cast<float>(engine::Time::unscaledTime) : static_cast<float>(engine::Time::time);
    return static_cast<double>(now);
}

size_t QVAnimation::ActiveCount() const {
    if (aniMode == QVAnimationMode::Keyframe) return keyframes ? keyframes->size() : 0;
    return frames.size();
}

void QVAnimation::OnInit() {
    if (mode == QVSpriteMode::SPrite)
        spriteRenderer = sceneObject()->GetComponent<render::SpriteRenderer>();
    else
        image = sceneObject()->GetComponent<ui::Image>();
    const size_t count = ActiveCount();
    if (count == 0) {
        // Only Clear sets isEnable again, so a player found empty must be cleared before it is
        // refilled and initialized.
        isEnable = false;
        return;
    }
    framesLength = static_cast<int>(count);
    // 12 frames at 24 per second give 0.5 seconds; a negative framerate gives a negative length.
    length = static_cast<float>(framesLength) / framerate;
    reciprocalOfFramesLength = 1.0f / static_cast<float>(framesLength);
}

int QVAnimation::PlayedCount() const {
    if (length == 0.0f) return 0;
    return static_cast<int>(std::floor(static_cast<float>(cumulativeTime) / length));
}

float QVAnimation::NormalizedTime() const {
    if (length == 0.0f) return 0.0f;
    return static_cast<float>(std::fmod(cumulativeTime, static_cast<double>(length)) / length);
}

void QVAnimation::SetNormalizedTime(float value) {
    cumulativeTime = static_cast<double>(length * value);
    // Cycles skipped by the jump count as reported, so it raises no FinishEvent by itself. The
    // sprite changes only when a later DoUpdate draws it.
    lastPlayedCount = static_cast<float>(PlayedCount());
}

void QVAnimation::SetProgressTime(float value) {
    cumulativeTime = value;
    lastPlayedCount = static_cast<float>(PlayedCount());
}

float QVAnimation::NormalizedFrameIndex() const {
    return framesLength == 0 ? 0.0f : static_cast<float>(currentFrameIndex) / static_cast<float>(framesLength);
}

// Shows currentFrameIndex when it is a frame of the list; a key frame that names no entry of
// the list, or whose entry is not a sprite, leaves the drawn sprite as it is.
void QVAnimation::ShowFrame() {
    const size_t count = ActiveCount();
    if (currentFrameIndex < 0 || static_cast<size_t>(currentFrameIndex) >= count) return;
    std::shared_ptr<engine::Sprite> sprite;
    const engine::Asset* raw = nullptr;
    if (aniMode == QVAnimationMode::SPriteFrame) {
        // A null entry is passed on and clears the target's sprite, unlike a key frame without a
        // value.
        sprite = frames[currentFrameIndex];
        raw = sprite.get();
    } else {
        const int k = (*keyframes)[currentFrameIndex].keywordIndex;
        if (k < 0 || static_cast<size_t>(k) >= count) return;
        const engine::AssetPtr& value = (*keyframes)[k].value;
        raw = value.get();
        if (!raw || raw->IsDestroyed()) return;
        // Unchanged: nothing to cast or assign.
        if (render::SpriteRenderer* r = spriteRenderer.get(); mode == QVSpriteMode::SPrite && r && r->sprite.get() == raw) return;
        if (mode == QVSpriteMode::UI && imageShown == raw && image) return;
        auto* asSprite = dynamic_cast<engine::Sprite*>(const_cast<engine::Asset*>(raw));
        if (!asSprite) return;
        // The aliasing constructor shares ownership with the asset pointer, so holding the sprite
        // keeps the asset alive.
        sprite = std::shared_ptr<engine::Sprite>(value, asSprite);
    }
    if (mode == QVSpriteMode::SPrite) {
        if (render::SpriteRenderer* r = spriteRenderer.get()) r->sprite = std::move(sprite);
    } else if (ui::Image* img = image.get()) {
        img->SetSprite(sprite ? ui::SpriteFromAsset(*sprite) : ui::SpriteRef{});
        imageShown = raw;
    }
}

void QVAnimation::Reset() {
    const size_t count = ActiveCount();
    if (count > 0) {
        currentFrameIndex = framerate < 0.0f ? static_cast<int>(count) - 1 : 0;
        ShowFrame();
    }
    lastNexaTimetime = Clock();
    cumulativeTime = 0.0;
    lastPlayedCount = static_cast<float>(PlayedCount());
}

void QVAnimation::Play(bool isReset) {
    if (isReset) Reset();
    // Resuming keeps the time but forgets the reported cycles: a resumed animation that had
    // completed cycles reports one at its next advance.
    if (!isPlaying) {
        // Without a fresh start time the whole pause would be added to the next step.
        lastNexaTimetime = Clock();
        lastPlayedCount = 0.0f;
    }
    isPlaying = true;
}

void QVAnimation::Pause(bool) { isPlaying = false; }

void QVAnimation::Stop(bool) {
    Reset();
    isPlaying = false;
}

void QVAnimation::DoUpdate() {
    if (!isEnable || !isPlaying || framerate == 0.0f) return;
    const double now = Clock();
    cumulativeTime += (now - lastNexaTimetime) * speed;
    lastNexaTimetime = now;
    if (framesLength <= 0 || length == 0.0f) return;

    const float cycleTime = std::fmod(static_cast<float>(cumulativeTime), length);
    // With 12 frames, length 0.5 and time 0.6, the cycle time is 0.1 and the index floor(2.4) = 2.
    currentFrameIndex = static_cast<int>(std::floor(cycleTime / length / reciprocalOfFramesLength));

    const int played = PlayedCount();
    if (static_cast<float>(played) > lastPlayedCount) {
        lastPlayedCount = static_cast<float>(played);
        const uint32_t clears = clearCount;
        if (!loop) {
            // Set before the event so that a handler may start the player again. This step draws
            // nothing more, even though the index has already wrapped.
            isPlaying = false;
            FinishEvent.Invoke();
            return;
        }
        FinishEvent.Invoke();
        if (clears != clearCount) return;
    }
    // A negative rate or time gives negative frame numbers: they count back from the end.
    currentFrameIndex %= framesLength;
    // The remainder keeps its sign: -3 of 12 becomes 9.
    if (currentFrameIndex < 0) currentFrameIndex += framesLength;
    ShowFrame();
}

void QVAnimation::SetFrame() {
    const int count = static_cast<int>(ActiveCount());
    if (count == 0) return;
    int index = currentFrameIndex;
    if (index < 0) index = count - 1;
    currentFrameIndex = index % count;
    ShowFrame();
}

void QVAnimation::StepTo(int index) {
    isPlaying = false;
    currentFrameIndex = index;
    // Frame 3 of 12 at length 0.5 gives 0.125 seconds. The time uses the index before SetFrame
    // wraps it, so index 12 stores 0.5 and shows frame 0.
    const float fraction = framesLength == 0 ? 0.0f : static_cast<float>(currentFrameIndex) / static_cast<float>(framesLength);
    cumulativeTime = static_cast<double>(length * fraction);
    lastPlayedCount = static_cast<float>(PlayedCount());
    SetFrame();
}

void QVAnimation::NextStep() { StepTo(currentFrameIndex + 1); }

void QVAnimation::BackStep() {
    int index = currentFrameIndex - 1;
    if (index < 0) index = framesLength - 1;
    StepTo(index);
}

void QVAnimation::GotoFrame(uint32_t index) { StepTo(static_cast<int>(index)); }

void QVAnimation::OnBecameVisible() {
    if (framerate <= kSmallestPositive) return;
    if (!isPlaying) BecameVisibleEvent.Invoke();
    isBecameVisible = true;
    isBecameInvisible = false;
}

void QVAnimation::OnBecameInvisible() {
    if (framerate <= kSmallestPositive) return;
    // The flags are set before the event because QVAnimator::OnFrameInvisible asks the players for
    // them.
    isBecameVisible = false;
    isBecameInvisible = true;
    if (isPlaying && sceneObject()->activeSelf()) BecameInvisibleEvent.Invoke();
}

void QVAnimation::Clear() {
    image.reset();
    spriteRenderer.reset();
    imageShown = nullptr;
    currentFrameIndex = 0;
    isPlaying = false;
    speed = 1.0;
    isEnable = true;
    cumulativeTime = 0.0;
    lastNexaTimetime = 0.0;
    // Counted up and never reset, so DoUpdate can tell that a handler cleared the player.
    ++clearCount;
}

void QVAnimation::OnDestroy() {
    Clear();
    FinishEvent.Clear();
    BecameVisibleEvent.Clear();
    BecameInvisibleEvent.Clear();
}

}  // namespace GameEx

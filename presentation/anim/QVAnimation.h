#pragma once
// The frame player of the QV sprite animator: steps the sprite of its object's sprite renderer
// (or UI image) through a list of frames at a frame rate. It does not advance by itself: the
// animator fills it, calls OnInit, and calls DoUpdate once per late update while it plays.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "presentation/anim/QVAnimationTypes.h"

namespace render {
class SpriteRenderer;
}
namespace ui {
class Image;
}

namespace GameEx {

class QVAnimation : public engine::Component {
public:
    QVSpriteMode mode = QVSpriteMode::SPrite;
    QVAnimationMode aniMode = QVAnimationMode::Keyframe;
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    // Shared with the clip record the animator filled it from.
    std::shared_ptr<QVKeyframeList> keyframes = std::make_shared<QVKeyframeList>();
    float framerate = 24.0f;
    bool ignoreTimeScale = false;
    bool loop = false;
    uint32_t frameIndex = 0;
    double speed = 1.0;

    QVAnimationEvent FinishEvent;
    QVAnimationEvent BecameVisibleEvent;
    QVAnimationEvent BecameInvisibleEvent;

    // Caches the draw target and the frame count; no frames disables advancing.
    void OnInit();
    void Reset();
    void Play(bool isReset);
    void Pause(bool playing = false);
    void Stop(bool playing = false);
    void NextStep();
    void BackStep();
    void GotoFrame(uint32_t index);
    // The advance step; allocates nothing.
    void DoUpdate();
    // Forgets the draw target and the playback state; the events stay.
    void Clear();

    bool IsBecameVisible() const { return isBecameVisible; }
    bool IsBecameInvisible() const { return isBecameInvisible; }
    int FramesLength() const { return framesLength; }
    float Length() const { return length; }
    bool IsPlaying() const { return isPlaying; }
    bool IsEnable() const { return isEnable; }
    int CurrentFrameIndex() const { return currentFrameIndex; }
    int PlayedCount() const;
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    float ProgressTime() const { return static_cast<float>(cumulativeTime); }
    void SetProgressTime(float value);
    float NormalizedFrameIndex() const;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnDestroy() override;

private:
    double Clock() const;
    size_t ActiveCount() const;
    void ShowFrame();
    void SetFrame();
    void StepTo(int index);

    engine::Ref<ui::Image> image;
    engine::Ref<render::SpriteRenderer> spriteRenderer;
    int currentFrameIndex = 0;
    bool isPlaying = false;
    bool isEnable = true;
    double cumulativeTime = 0.0;
    double lastNexaTimetime = 0.0;
    float reciprocalOfFramesLength = 0.0f;
    float lastPlayedCount = 0.0f;
    bool isBecameVisible = false;
    bool isBecameInvisible = false;
    int framesLength = 0;
    float length = 0.0f;
    // What the image shows in key-frame mode, so an unchanged frame is not converted again.
    const engine::Asset* imageShown = nullptr;
    // Counts Clear calls: a finish handler that reuses this player ends the step that raised it.
    uint32_t clearCount = 0;
};

}  // namespace GameEx

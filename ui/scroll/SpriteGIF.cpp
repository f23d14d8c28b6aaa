/*
 * Steps through sprites by elapsed time: Update adds the delta to time, spends it on the frames
 * passed and has Show put the result on the image. index is the frame reached, and total is the
 * sum of the frame times, which Refresh works out.
 */
#include "ui/scroll/SpriteGIF.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void SpriteGIF::Awake() {
    // The image must be found before Refresh, whose Show(0) does nothing without one.
    image = sceneObject()->GetComponent<ui::Image>();
    rt = ui::RectTransform::Of(sceneObject());
    Refresh();
    playing = AutoPlay;
}

void SpriteGIF::Refresh() {
    total = 0.0f;
    for (const Frame& f : frames) total += f.time;
    Reset();
}

void SpriteGIF::Play() {
    index = 0;
    playing = true;
}

void SpriteGIF::Reset() {
    if (!frames.empty()) Show(0);
    index = 0;
    time = 0.0f;
}

void SpriteGIF::SetFrame(int i) {
    if (i < 0 || i >= int(frames.size())) return;
    playing = false;
    Show(i);
    index = i;
}

void SpriteGIF::Show(int i) {
    if (!image) return;
    const ui::SpriteRef& s = frames[size_t(i)].sprite;
    image->SetOverrideSprite(s);
    if (!s || !rt) return;
    if (UseSpriteSize) rt->SetSizeDelta({s.rect.width, s.rect.height});
    if (UseSpritePivot) rt->SetPivot(s.pivot);
}

void SpriteGIF::Update() {
    if (!playing) return;
    time += engine::Time::deltaTime;
    if (frames.size() < 2 || total <= 0.0f) return;
    int i = (index >= 0 && index < int(frames.size())) ? index : 0;
    const int start = i;
    // Bounded: at most one pass over the frames per frame time, plus the time left over.
    for (size_t guard = 0; time > frames[size_t(i)].time && guard < frames.size() * 64; ++guard) {
        // Subtracting keeps the remainder: with 0.1 s frames, a time of 0.25 moves on two frames
        // and leaves 0.05.
        time -= frames[size_t(i)].time;
        if (i + 1 < int(frames.size())) {
            ++i;
        } else if (Loop) {
            i = 0;
        } else {
            playing = false;
            break;
        }
    }
    // Frames passed over within one update are not shown, only the one reached.
    if (i != start) {
        Show(i);
        index = i;
    }
}

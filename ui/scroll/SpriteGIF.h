#pragma once
// A frame animation of sprites on the image of its object, each frame shown for its own time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRef.h"

class SpriteGIF : public engine::Component {
public:
    struct Frame {
        ui::SpriteRef sprite;
        float time = 0.0f;
    };

    bool UseSpriteSize = true;
    bool UseSpritePivot = false;
    bool Loop = true;
    bool AutoPlay = true;
    std::vector<Frame> frames;

    void Awake() override;
    void Update() override;

    void Play();
    void Stop() { playing = false; }
    // Stops and shows frame i; an index outside the frames is ignored.
    void SetFrame(int i);
    void Reset();

    bool isPlaying() const { return playing; }
    int frameIndex() const { return index; }
    // For frames set after the component woke.
    void Refresh();

private:
    void Show(int i);

    engine::Ref<ui::Image> image;
    engine::Ref<ui::RectTransform> rt;
    int index = 0;
    float time = 0.0f;
    float total = 0.0f;
    bool playing = false;
};

#pragma once
// Plays tweens. Once per frame, right after the components' Update, every playing tween that is
// not inside a sequence moves on by the frame time (the unscaled time for tweens that ignore the
// time scale). A tween made during a frame first moves in the next one, so its start value shows
// for a frame.
//
// Time mode of a sequence: a sequence is a tween of its own and runs on game time (scaled)
// unless it is told to ignore the time scale (SetUpdate(true)); its members move on the
// sequence's clock whatever their own time mode says. A tween group plays its members in a
// sequence that ignores the time scale when every member does.
//
// The value tweens read their start value when they first play (after their delay) and write
// through an engine handle: a target destroyed meanwhile is simply no longer written. Rotation
// mode: the local Euler angles run component-wise from the angles the transform reports to the end
// angles, so (0, 0, 0) to (0, 0, 360) turns once around; there is no shortest-path wrapping.
//
// Slots are reused and their per-frame walk allocates nothing.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/ui/Color.h"
#include "platform/ui/tween/Tween.h"

namespace engine {
class SceneObject;
}

namespace ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class TweenEngine {
public:
    // A tween that hands the eased progress (0..1, beyond with overshooting curves) to `setter`.
    static Tween To(float duration, std::function<void(float eased)> setter);
    static Sequence CreateSequence();

    // Value tweens; the target is the graphic, group or image, or the scene object for moves.
    static Tween Color(Graphic& graphic, const ui::Color& to, float duration);
    static Tween Fade(Graphic& graphic, float toAlpha, float duration);
    static Tween Fade(CanvasGroup& group, float toAlpha, float duration);
    static Tween FillAmount(Image& image, float to, float duration);
    static Tween AnchorPos3D(RectTransform& rect, const glm::vec3& to, float duration);
    static Tween Move(engine::SceneObject& obj, const glm::vec3& to, float duration);
    static Tween LocalMove(engine::SceneObject& obj, const glm::vec3& to, float duration);
    static Tween LocalMoveX(engine::SceneObject& obj, float to, float duration);
    static Tween LocalRotate(engine::SceneObject& obj, const glm::vec3& toEuler, float duration);
    static Tween Scale(engine::SceneObject& obj, const glm::vec3& to, float duration);

    // Kill every active tween with this id, or on this target (sequences included); returns how
    // many were killed.
    static int Kill(int id, bool complete = false);
    static int KillTarget(int64_t instanceId, bool complete = false);
    // Playing tweens that are not inside a sequence (sequences count as one).
    static int playingCount();
    // Slots in use (playing, kept complete, or inside sequences).
    static int activeCount();

    // Advances every playing tween; run by the frame's update hook.
    static void Tick();

private:
    friend class Tween;
    friend class Sequence;
};

}  // namespace ui

/*
 * Exposes the frame player to scripts by binding its fields and methods directly, so script calls
 * need the same order as the animator's: Framerate first, then OnInit, which derives Length from
 * it, then Play and DoUpdate.
 */
#include "platform/lua/LuaModule.h"
#include "presentation/anim/QVAnimation.h"

// The frame player as scripts see it: its settings, its position, and stepping by hand.
void BindQVAnimation(lua::Module& m) {
    using GameEx::QVAnimation;
    // Properties bound with a lone getter function have no setter; setting NormalizedTime or
    // ProgressTime also updates the reported cycles. Lambdas wrap Play, Pause and Stop so that
    // scripts may leave out the argument: Play without one resumes instead of resetting, and a
    // value given to Pause or Stop is dropped.
    m.Class<QVAnimation, engine::Component>("GameEx.QVAnimation")
        .Property("Framerate", &QVAnimation::framerate)
        .Property("IgnoreTimeScale", &QVAnimation::ignoreTimeScale)
        .Property("Loop", &QVAnimation::loop)
        .Property("FrameIndex", &QVAnimation::frameIndex)
        .Property("Speed", &QVAnimation::speed)
        .Property("IsBecameVisible", &QVAnimation::IsBecameVisible)
        .Property("IsBecameInvisible", &QVAnimation::IsBecameInvisible)
        .Property("FramesLength", &QVAnimation::FramesLength)
        .Property("Length", &QVAnimation::Length)
        .Property("PlayedCount", &QVAnimation::PlayedCount)
        .Property("NormalizedFrameIndex", &QVAnimation::NormalizedFrameIndex)
        .Property("NormalizedTime", &QVAnimation::NormalizedTime, &QVAnimation::SetNormalizedTime)
        .Property("ProgressTime", &QVAnimation::ProgressTime, &QVAnimation::SetProgressTime)
        .Method("OnInit", &QVAnimation::OnInit)
        .Method("Reset", &QVAnimation::Reset)
        .Method("Play", [](QVAnimation& a, std::optional<bool> isReset) { a.Play(isReset.value_or(false)); })
        .Method("Pause", [](QVAnimation& a, std::optional<bool>) { a.Pause(); })
        .Method("Stop", [](QVAnimation& a, std::optional<bool>) { a.Stop(); })
        .Method("NextStep", &QVAnimation::NextStep)
        .Method("BackStep", &QVAnimation::BackStep)
        .Method("GotoFrame", &QVAnimation::GotoFrame)
        .Method("DoUpdate", &QVAnimation::DoUpdate)
        .Method("Clear", &QVAnimation::Clear);
}

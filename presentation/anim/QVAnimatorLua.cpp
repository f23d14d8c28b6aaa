/*
 * Registers the controller and the animator as script classes, mapping script names to the C++
 * members. Most entries forward straight to a member; lambdas stand in where a member is
 * overloaded, has default arguments or is a plain field. Assigning controllerAsset from a script
 * changes just that field and does not itself rebuild the running copy, which GetRuntimeController
 * returns.
 */
#include "platform/lua/LuaModule.h"
#include "presentation/anim/QVAnimator.h"

// What scripts drive of an animator: states by name, parameters, playing and stepping.
void BindQVAnimator(lua::Module& m) {
    using GameEx::QVAnimator;
    using GameEx::QVAnimatorController;
    m.Class<QVAnimatorController, engine::Asset>("GameEx.QVAnimatorController")
        .Property("name", [](const QVAnimatorController& c) { return c.name; })
        .Method("Clone", &QVAnimatorController::Clone)
        .Method("GetStateNames", [](const QVAnimatorController& c) {
            // Names come in list order and duplicates are kept, so positions match those in
            // StateList.
            std::vector<std::string> names;
            for (const auto& s : c.StateList) names.push_back(s.name);
            return names;
        });
    // Play is overloaded in C++, so each form gets a lambda that picks one overload; a bare member
    // pointer would be ambiguous.
    m.Class<QVAnimator, engine::Component>("GameEx.QVAnimator")
        .Method("IsPlaying", &QVAnimator::IsPlaying)
        .Method("GetClip", &QVAnimator::GetClip)
        .Method("GetRuntimeController", [](QVAnimator& a) { return a.GetRuntimeController(); })
        .Method("Play", [](QVAnimator& a) { a.Play(); })
        .Method("Play", [](QVAnimator& a, const std::string& state) { a.Play(state); })
        .Method("GetClipTimeLength", &QVAnimator::GetClipTimeLength)
        .Method("GetBool", &QVAnimator::GetBool)
        .Method("GetFloat", &QVAnimator::GetFloat)
        .Method("GetInteger", &QVAnimator::GetInteger)
        .Method("SetBool", &QVAnimator::SetBool)
        .Method("SetFloat", [](QVAnimator& a, const std::string& name, float v, std::optional<bool> change) {
            // Default arguments are not part of a function's type, so the default is repeated
            // here: a script that leaves out the flag also has the state chosen again. It must
            // stay equal to the default in the class declaration.
            a.SetFloat(name, v, change.value_or(true));
        })
        .Method("SetInteger", [](QVAnimator& a, const std::string& name, int v, std::optional<bool> change) {
            a.SetInteger(name, v, change.value_or(true));
        })
        .Method("Pause", &QVAnimator::Pause)
        .Method("Stop", [](QVAnimator& a, std::optional<bool> playing) { a.Stop(playing.value_or(false)); })
        .Method("NextStep", &QVAnimator::NextStep)
        .Method("BackStep", &QVAnimator::BackStep)
        .Method("GotoFrame", &QVAnimator::GotoFrame)
        .Property("Ani", [](const QVAnimator& a) { return a.Ani(); })
        .Property("FrameIndex", &QVAnimator::FrameIndex, &QVAnimator::SetFrameIndex)
        .Property("Framerate", &QVAnimator::Framerate, &QVAnimator::SetFramerate)
        .Property("speed", &QVAnimator::speed, &QVAnimator::SetSpeed)
        .Property("controllerAsset", [](const QVAnimator& a) { return a.controllerAsset; },
                  [](QVAnimator& a, std::shared_ptr<QVAnimatorController> c) { a.controllerAsset = std::move(c); })
        .Property("curState", &QVAnimator::CurState, &QVAnimator::SetCurState);
}

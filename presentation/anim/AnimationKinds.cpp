/*
 * Connects file extensions, component names and story clips to the code that loads them, and gives
 * engine clips a way to write values into objects. RegisterAnimationKinds is the entry: decoders,
 * clip kinds and the property writer are set up once per process, the component types on each
 * call. Controllers are decoded under the general Data kind, so whoever resolves one has to ask
 * for that kind, as QVAnimator::ReadFields does.
 */
#include "presentation/anim/AnimationKinds.h"

#include <mutex>

#include "framework/utility/GameUtility.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/assets/AssetDecoders.h"
#include "platform/assets/ComponentRegistry.h"
#include "presentation/anim/QVAnimator.h"
#include "presentation/story/StoryClipKinds.h"
#include "presentation/story/StoryController.h"

namespace {

template <engine::AssetType Kind, typename Parse>
engine::AssetDecoders::Decoder JsonDecoder(Parse parse) {
    // A request for another kind gets null instead of an asset of the wrong type, so the parser
    // runs only for its own kind. It is copied into the returned closure.
    return [parse](const engine::AssetSource& s) -> engine::AssetPtr {
        if (s.requested != Kind) return nullptr;
        return parse(s.bytes);
    };
}

void RegisterAssetKinds() {
    engine::AssetDecoders::Register(".anim", engine::AssetType::AnimationClip,
                                    JsonDecoder<engine::AssetType::AnimationClip>(&engine::AnimationClip::Parse));
    engine::AssetDecoders::Register(".qvcontroller", engine::AssetType::Data,
                                    JsonDecoder<engine::AssetType::Data>(&GameEx::QVAnimatorController::Parse));
    engine::AssetDecoders::Register(".playable", engine::AssetType::Timeline,
                                    JsonDecoder<engine::AssetType::Timeline>(&engine::TimelineAsset::Parse));
}

void RegisterComponentTypes() {
    using engine::ComponentRegistry;
    using engine::TemplateFields;
    ComponentRegistry::Register<engine::Animation>("Animation", [](engine::Animation& a, const TemplateFields& f) {
        f.Read("playAutomatically", a.playAutomatically);
    });
    ComponentRegistry::Register<GameEx::QVAnimator>("QVAnimator", &GameEx::QVAnimator::ReadFields);
    // The reader is empty because the animator, not the template, fills the player.
    ComponentRegistry::Register<GameEx::QVAnimation>("QVAnimation", [](GameEx::QVAnimation&, const TemplateFields&) {});
    ComponentRegistry::Register<engine::PlayableDirector>("PlayableDirector", &engine::PlayableDirector::ReadFields);
    ComponentRegistry::Register<StoryController>("StoryController", [](StoryController&, const TemplateFields&) {});
}

}  // namespace

void RegisterAnimationKinds() {
    static std::once_flag once;
    // call_once also holds back a second thread until the first has finished this block.
    std::call_once(once, [] {
        RegisterAssetKinds();
        RegisterStoryClipKinds();
        engine::AnimationClip::SetPropertyWriter([](engine::SceneObject& target, const engine::ClipCurve& c, float v) {
            GameUtility::SetKeyFrameValue(&target, c.propertyName, v, c.type);
        });
    });
    // Registered each time: tests may unregister template types.
    RegisterComponentTypes();
}

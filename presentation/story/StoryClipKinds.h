#pragma once
// The 31 story clip kinds, one row each: the kind's prefix, its StoryClipType code, and its
// authored fields in the order their values are sent to Lua. Each row makes a
// <Prefix>StoryAsset holding the fields and a <Prefix>StoryBehaviour sending them.
// Timeline files name a kind's asset by its class name ("CameraMoveStoryAsset") and give its
// fields by name: numbers, booleans, texts, vectors as [x, y, ...], the ease as its name
// ("OutQuad") or number, a path as the name of the director's exposed reference.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/ui/tween/Ease.h"
#include "presentation/story/StoryClip.h"

// A Bezier path of the scene, authored as an exposed reference of the director.
struct StoryExposedPath {
    std::string exposedName;
    engine::Ref<engine::SceneObject> resolved;
};

using StoryFieldInt = int;
using StoryFieldFloat = float;
using StoryFieldBool = bool;
using StoryFieldText = std::string;
using StoryFieldVector2 = glm::vec2;
using StoryFieldVector3 = glm::vec3;
using StoryFieldVector4 = glm::vec4;
using StoryFieldEase = ui::Ease;
using StoryFieldPath = StoryExposedPath;

#define LK_STORY_ActorFlashStaticID(F) F(Int, actorStaticId) F(Int, actorType) F(Vector3, tilePos)
#define LK_STORY_ActorFlashUID(F) F(Text, actorUID) F(Vector3, tilePos)
#define LK_STORY_ActorBezierPathMoveStaticID(F) F(Int, actorStaticId) F(Int, actorType) F(Path, path) F(Float, timeCount)
#define LK_STORY_ActorBezierPathMoveUID(F) F(Text, actorUID) F(Path, path) F(Float, timeCount)
#define LK_STORY_ActorDisableStaticID(F) F(Int, actorStaticId) F(Int, actorType) F(Int, timeCount)
#define LK_STORY_ActorDisableUID(F) F(Text, actorUID) F(Int, timeCount)
#define LK_STORY_ActorEnableStaticID(F) F(Int, actorStaticId) F(Int, actorType) F(Vector3, birthTilePos) F(Int, timeCount)
#define LK_STORY_ActorEnableUID(F) F(Text, actorUID) F(Vector3, birthTilePos) F(Int, timeCount)
#define LK_STORY_ActorPathFinderStaticID(F) \
    F(Int, actorStaticId) F(Int, actorType) F(Vector3, targetTilePos) F(Float, endHorizontalDirection)
#define LK_STORY_ActorPathFinderUID(F) F(Text, actorUID) F(Vector3, targetTilePos) F(Float, endHorizontalDirection)
#define LK_STORY_ActorPlayAnimStaticID(F) F(Int, actorStaticId) F(Int, actorType) F(Int, specialAnimID) F(Int, loopCount)
#define LK_STORY_ActorPlayAnimUID(F) F(Text, actorUID) F(Int, specialAnimID) F(Int, loopCount)
#define LK_STORY_ActorTalkBoxStaticID(F) \
    F(Int, actorStaticId) F(Int, actorType) F(Int, talkContextID) F(Int, direction) F(Bool, finishNode)
#define LK_STORY_ActorTalkBoxUID(F) F(Text, actorUID) F(Int, actorType) F(Int, talkContextID) F(Int, direction) F(Bool, finishNode)
#define LK_STORY_AreaUnlock(F) F(Text, areaUID)
#define LK_STORY_BaseObjectActivateOrgan(F) F(Text, baseObjectUID) F(Int, EMapObjectType)
#define LK_STORY_BaseObjectDisable(F) F(Text, baseObjectUID) F(Int, EMapObjectType) F(Int, timeCount)
#define LK_STORY_BaseObjectEnable(F) F(Text, baseObjectUID) F(Int, EMapObjectType) F(Int, timeCount)
#define LK_STORY_CameraMove(F) F(Vector3, targetTilePoint) F(Float, viewHeight) F(Float, timeCount) F(Ease, easeType)
#define LK_STORY_StoryMaskDisable(F)
#define LK_STORY_StoryMaskEnable(F)
#define LK_STORY_BaseObjectPlayEffect(F) F(Text, baseObjectUID) F(Int, EMapObjectType)
#define LK_STORY_ActorBustTalk(F) F(Int, talkContextID) F(Bool, finishNode)
#define LK_STORY_GameEvent(F) F(Int, gameEventUID)
#define LK_STORY_CameraFollowActorStaticID(F) F(Int, actorStaticId) F(Int, actorType) F(Int, timeCount)
#define LK_STORY_CameraFollowActorUID(F) F(Text, actorUID) F(Int, timeCount)
#define LK_STORY_StoryMaskChangeMask(F)                                                                   \
    F(Int, initRadius) F(Int, targetRadius) F(Float, changeTime) F(Float, transparentRange) F(Vector4, offsetValue) \
    F(Float, maskAlphaValue)
#define LK_STORY_StoryMaskChangeMaskAnim(F) F(Int, animState)
#define LK_STORY_BaseObjectTalkBoxUID(F) F(Text, baseObjectUID) F(Int, talkContextID) F(Int, direction) F(Bool, finishNode)
#define LK_STORY_StoryMaskChangeMaskContext(F)                                                                \
    F(Int, context) F(Int, anchors) F(Int, alignment) F(Vector2, offsetValue) F(Float, enableTimes) F(Float, displayTimes) \
    F(Float, disableTime)
#define LK_STORY_StoryMaskChangeMaskVague(F) F(Int, vagueState) F(Float, durationTime)

// K(prefix, code): every kind in code order.
#define LK_STORY_CLIP_KINDS(K)                                                                                   \
    K(ActorFlashStaticID, 1) K(ActorFlashUID, 2) K(ActorBezierPathMoveStaticID, 3) K(ActorBezierPathMoveUID, 4) \
    K(ActorDisableStaticID, 5) K(ActorDisableUID, 6) K(ActorEnableStaticID, 7) K(ActorEnableUID, 8)             \
    K(ActorPathFinderStaticID, 9) K(ActorPathFinderUID, 10) K(ActorPlayAnimStaticID, 11) K(ActorPlayAnimUID, 12) \
    K(ActorTalkBoxStaticID, 13) K(ActorTalkBoxUID, 14) K(AreaUnlock, 15) K(BaseObjectActivateOrgan, 16)         \
    K(BaseObjectDisable, 17) K(BaseObjectEnable, 18) K(CameraMove, 19) K(StoryMaskDisable, 20)                  \
    K(StoryMaskEnable, 21) K(BaseObjectPlayEffect, 22) K(ActorBustTalk, 23) K(GameEvent, 24)                    \
    K(CameraFollowActorStaticID, 25) K(CameraFollowActorUID, 26) K(StoryMaskChangeMask, 27)                     \
    K(StoryMaskChangeMaskAnim, 28) K(BaseObjectTalkBoxUID, 29) K(StoryMaskChangeMaskContext, 30)                \
    K(StoryMaskChangeMaskVague, 31)

#define LK_STORY_FIELD_DECLARE(Kind, name) StoryField##Kind name{};

#define LK_STORY_DECLARE_KIND(Prefix, Code)                                                                \
    static_assert(static_cast<int>(StoryClipType::Prefix) == (Code));                                      \
    class Prefix##StoryAsset final : public BaseStoryAsset {                                                \
    public:                                                                                                 \
        Prefix##StoryAsset() { clipType_ = StoryClipType::Prefix; }                                         \
        StoryClipType ClipType() const override { return StoryClipType::Prefix; }                           \
        LK_STORY_##Prefix(LK_STORY_FIELD_DECLARE)                                                           \
        /* The info array sent to Lua: the fields in row order. */                                          \
        StoryInfo Info() const;                                                                             \
        void ReadFields(const nlohmann::json& fields);                                                      \
        engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::SceneObject* owner) override; \
    };                                                                                                      \
    class Prefix##StoryBehaviour final : public TypedStoryBehaviour<Prefix##StoryAsset> {};

LK_STORY_CLIP_KINDS(LK_STORY_DECLARE_KIND)

// A command clip: a free-form list of named parameters. It reports the ActorDisableUID type and
// makes that kind's behaviour, whose cast of this asset fails, so a command clip sends nothing.
class CommandStoryAsset final : public BaseStoryAsset {
public:
    struct StoryType {
        std::string name;
        std::string defaultValue;
    };
    int storyAssetType = 0;
    std::vector<StoryType> paramArray;
    StoryExposedPath serializedObjectData;

    CommandStoryAsset() { clipType_ = StoryClipType::ActorDisableUID; }
    StoryClipType ClipType() const override { return StoryClipType::ActorDisableUID; }
    void ReadFields(const nlohmann::json& fields);
    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::SceneObject* owner) override;
};

// Registers every "<Prefix>StoryAsset" and "CommandStoryAsset" with the timeline files (idempotent).
void RegisterStoryClipKinds();

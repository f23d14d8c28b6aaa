/*
 * Fixes the numbers by which C++ and Lua name clip kinds, actors and layout choices. The Lua
 * binding of StoryController turns a script's int into a StoryClipType with a plain cast, so the
 * values are the contract: renumbering a member changes what an existing script's number means.
 */
#pragma once
// The numbers story clips and the scripts exchange. Enumerations travel to Lua as ints.

enum class StoryClipType {
    None = 0,
    ActorFlashStaticID = 1,
    ActorFlashUID = 2,
    ActorBezierPathMoveStaticID = 3,
    ActorBezierPathMoveUID = 4,
    ActorDisableStaticID = 5,
    ActorDisableUID = 6,
    ActorEnableStaticID = 7,
    ActorEnableUID = 8,
    ActorPathFinderStaticID = 9,
    ActorPathFinderUID = 10,
    ActorPlayAnimStaticID = 11,
    ActorPlayAnimUID = 12,
    ActorTalkBoxStaticID = 13,
    ActorTalkBoxUID = 14,
    AreaUnlock = 15,
    BaseObjectActivateOrgan = 16,
    BaseObjectDisable = 17,
    BaseObjectEnable = 18,
    CameraMove = 19,
    StoryMaskDisable = 20,
    StoryMaskEnable = 21,
    BaseObjectPlayEffect = 22,
    ActorBustTalk = 23,
    GameEvent = 24,
    CameraFollowActorStaticID = 25,
    CameraFollowActorUID = 26,
    StoryMaskChangeMask = 27,
    StoryMaskChangeMaskAnim = 28,
    BaseObjectTalkBoxUID = 29,
    StoryMaskChangeMaskContext = 30,
    StoryMaskChangeMaskVague = 31,
};

enum class StoryActorType { None = 0, Role = 1, Monster = 2, Owl = 3, Animal = 4, Train = 5, TrainContainer = 6, CargoShip = 7, Merchant = 8, PostMan = 9 };
// Signed, with no member for 0: a zero-initialised StoryDirection is neither Left nor Right.
enum class StoryDirection { Left = -1, Right = 1 };
enum class StoryAnchors { Upper = 0, Middle = 1, Lower = 2 };
enum class StoryTextAlignment { Left = 0, Center = 1, Right = 2 };
// Runs against the usual bool: 0 is Enable, so casting true to this type gives Disable.
enum class StoryVagueDisplay { Enable = 0, Disable = 1 };

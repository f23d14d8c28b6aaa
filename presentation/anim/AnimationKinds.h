#pragma once
// Makes the animation and story content loadable: the asset kinds ".anim" (engine clips),
// ".qvcontroller" (QV animator controllers) and ".playable" (timelines of story clips), the
// component types templates may hold ("Animation", "QVAnimator", "QVAnimation",
// "PlayableDirector", "StoryController"), the story clip kinds, and the writer through which
// engine clips pose objects (the key-frame value paths). Idempotent.
void RegisterAnimationKinds();

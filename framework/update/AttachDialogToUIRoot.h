#pragma once
// Places a dialog instance under the UI root: on its top layer ("UIRoot/TopTopLayer", else
// "UIRoot/LuanchLayer"), scaled like the screen adapter says, stretched over the layer. A loading
// dialog gets its own canvas on the "UI" sorting layer, drawn over everything at sortingOrder + 1,
// and takes its own pointer hits.
namespace engine {
class SceneObject;
}

// The updater's drawing order base while a check runs.
constexpr int kNoticeSortingOrder = 8000;

// False (with an error line) when there is no UI root layer; the instance then stays where it is.
bool AttachDialogToUIRoot(engine::SceneObject* instance, bool isLoading, int sortingOrder = kNoticeSortingOrder);

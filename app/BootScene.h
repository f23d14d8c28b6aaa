#pragma once
// The boot scene the application starts with: the UI root and the start-up component.
class GameLaunch;
namespace engine {
class SceneObject;
}

namespace app {

engine::SceneObject* BuildUIRoot();
GameLaunch* BuildBootScene();

}  // namespace app

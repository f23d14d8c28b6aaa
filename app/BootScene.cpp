#include "app/BootScene.h"

#include "framework/launch/ClientComponentTypes.h"
#include "framework/launch/GameLaunch.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/events/EventSystem.h"
#include "services/net/PellMain.h"

namespace app {

namespace {
// The UI root of the boot scene: the launch layer and the top layer above it. It ships with the
// application, not with the content, because the launch screen is placed under it before any
// content has been checked.
const char* const kUIRootTemplate = R"json({
 "name": "UIRoot",
 "components": [],
 "children": [
  {
   "name": "LuanchLayer",
   "components": [
    {
     "type": "RectTransform"
    },
    {
     "type": "Canvas",
     "fields": {
      "renderMode": "ScreenSpaceOverlay",
      "sortingLayerName": "UI",
      "sortingOrder": 0
     }
    },
    {
     "type": "CanvasScaler",
     "fields": {
      "uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": [
       1280,
       720
      ],
      "screenMatchMode": "MatchWidthOrHeight",
      "matchWidthOrHeight": 1
     }
    },
    {
     "type": "GraphicRaycaster"
    }
   ]
  },
  {
   "name": "TopTopLayer",
   "components": [
    {
     "type": "RectTransform"
    },
    {
     "type": "Canvas",
     "fields": {
      "renderMode": "ScreenSpaceOverlay",
      "sortingLayerName": "UI",
      "sortingOrder": 100
     }
    },
    {
     "type": "CanvasScaler",
     "fields": {
      "uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": [
       1280,
       720
      ],
      "screenMatchMode": "MatchWidthOrHeight",
      "matchWidthOrHeight": 1
     }
    },
    {
     "type": "GraphicRaycaster"
    }
   ]
  }
 ]
})json";
}  // namespace

engine::SceneObject* BuildUIRoot() {
    RegisterClientComponentTypes();
    return engine::ObjectTemplate::Parse(kUIRootTemplate)->Instantiate(nullptr);
}

GameLaunch* BuildBootScene() {
    BuildUIRoot();
    // Pointers reach the UI through the one event system of the process.
    engine::SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    // Drains the game-server socket's events on the main thread.
    engine::SceneObject::Create("PellMain")->AddComponent<Pellnet::clientApp>();
    return engine::SceneObject::Create("GameLaunch")->AddComponent<GameLaunch>();
}

}  // namespace app

#include "framework/core/ComponentSingletonLua.h"
#include "services/sdk/SdkSceneObject.h"

void BindSdkSceneObject(lua::Module& m) {
    ComponentSingletonFace(m.Class<Sdk::CorvoQv::SdkSceneObject>("Sdk.CorvoQv.SdkSceneObject"));
}

#include "framework/lua/LuaBindings.h"

#include "platform/lua/LuaModule.h"

// Each class's script face is one function in the file beside it, FooLua.cpp:
//     void BindFoo(lua::Module& m) { m.Class<Foo>("Namespace.Foo").Method(...)...; }
// and one line here. The list is explicit on purpose: a self-registering static object in a
// file of a static library is left out by the linker when nothing else refers to that file,
// and a derived class must be declared after its base, which this order states plainly.
//
void BindSceneObject(lua::Module& m);
void BindCamera(lua::Module& m);
void BindVirtualCamera(lua::Module& m);
void BindRectTransform(lua::Module& m);
void BindRawImage(lua::Module& m);
void BindTween(lua::Module& m);
void BindHttpResult(lua::Module& m);
void BindLogger(lua::Module& m);
void BindLoggerHelper(lua::Module& m);
void BindURLSetting(lua::Module& m);
void BindGameLaunch(lua::Module& m);
void BindGameUtility(lua::Module& m);
void BindNexaUtil(lua::Module& m);
void BindCoroutineTool(lua::Module& m);
void BindSimpleHttp(lua::Module& m);
void BindBiEvent(lua::Module& m);
void BindMergeSdkCode(lua::Module& m);
void BindMergeSdkConfig(lua::Module& m);
void BindMergeSdkBridge(lua::Module& m);
void BindSdkSceneObject(lua::Module& m);
void BindCorvoQvSdk(lua::Module& m);
void BindPlatformSdkCodes(lua::Module& m);
void BindGoods(lua::Module& m);
void BindChannelManager(lua::Module& m);
void BindAssetbundleUpdater(lua::Module& m);

void BindAsset(lua::Module& m);
void BindMaterial(lua::Module& m);
void BindQV2DLightSystem(lua::Module& m);
void BindAtlasPacker(lua::Module& m);
void BindScreenTools(lua::Module& m);
void BindSpriteParticleSystem(lua::Module& m);
void BindVideoClip(lua::Module& m);
void BindAssetBundleManager(lua::Module& m);
void BindLuaScriptManager(lua::Module& m);
void BindAdaptaterManager(lua::Module& m);
void BindResolutionQuality(lua::Module& m);
void BindLanaguageTextData(lua::Module& m);
void BindTextFontLoadManager(lua::Module& m);
void BindBaseLocalization(lua::Module& m);
void BindLocalizationInit(lua::Module& m);
void BindClientDB(lua::Module& m);
void BindZAgentLDB(lua::Module& m);
void BindGameExUtility(lua::Module& m);
void BindGameDataCache(lua::Module& m);
void BindBuildingData(lua::Module& m);
void BindLogicCloud(lua::Module& m);
void BindTargetPos(lua::Module& m);
void BindPathFinder(lua::Module& m);
void BindPathFinder2(lua::Module& m);
void BindBuildingBorder(lua::Module& m);
void BindColliderSensors(lua::Module& m);
void BindPhysicsTool(lua::Module& m);
void BindMemoryStream(lua::Module& m);
void BindNetworkInterface(lua::Module& m);
void BindPellLuaUtil(lua::Module& m);
void BindContactFilter2D(lua::Module& m);
void BindAutomaticZAgent(lua::Module& m);
void BindDynamicZ(lua::Module& m);
void BindMapEditorConst(lua::Module& m);
void BindMapEditorAssets(lua::Module& m);
void BindTreasureGrid(lua::Module& m);
void BindTreasureColumn(lua::Module& m);
void BindTreasureMap(lua::Module& m);
void BindQVButton(lua::Module& m);
void BindColorTransitionButton(lua::Module& m);
void BindButtonScale(lua::Module& m);
void BindTweenComponents(lua::Module& m);
void BindGameAnimations(lua::Module& m);
void BindHolders(lua::Module& m);
void BindScrollViews(lua::Module& m);
void BindTextEffects(lua::Module& m);
void BindAnimation(lua::Module& m);
void BindPlayableDirector(lua::Module& m);
void BindQVAnimation(lua::Module& m);
void BindQVAnimator(lua::Module& m);
void BindStoryController(lua::Module& m);
void BindUIEvents(lua::Module& m);
void BindTouchProxy(lua::Module& m);
void BindUIGuideMask(lua::Module& m);
void BindUIDatePickerScrollView(lua::Module& m);

void RegisterAllBindings(lua::LuaEnv& env) {
    lua::Module m(env);
    BindSceneObject(m);  // first: other classes hand scene objects over
    BindCamera(m);
    BindVirtualCamera(m);
    BindRectTransform(m);
    BindRawImage(m);  // after the component, its base
    BindTween(m);  // before the tween components and the script utilities, which hand tweens over
    BindHttpResult(m);  // before SimpleHttp, whose callback hands one over
    BindLogger(m);
    BindLoggerHelper(m);
    BindURLSetting(m);
    BindGameLaunch(m);
    BindGameUtility(m);
    BindNexaUtil(m);
    BindCoroutineTool(m);
    BindSimpleHttp(m);
    BindBiEvent(m);
    BindMergeSdkCode(m);
    BindMergeSdkConfig(m);
    BindMergeSdkBridge(m);
    BindSdkSceneObject(m);
    BindCorvoQvSdk(m);
    BindPlatformSdkCodes(m);
    BindGoods(m);
    BindChannelManager(m);
    BindAsset(m);
    BindMaterial(m);  // after the assets: a material is one
    BindQV2DLightSystem(m);
    BindSpriteParticleSystem(m);
    BindVideoClip(m);  // after the asset, its base
    BindAssetBundleManager(m);
    BindLuaScriptManager(m);
    BindAdaptaterManager(m);
    BindResolutionQuality(m);
    BindAssetbundleUpdater(m);
    BindLanaguageTextData(m);
    BindTextFontLoadManager(m);
    BindBaseLocalization(m);
    BindLocalizationInit(m);
    BindClientDB(m);
    BindZAgentLDB(m);
    BindGameExUtility(m);
    BindGameDataCache(m);
    BindBuildingData(m);
    BindLogicCloud(m);
    BindTargetPos(m);
    BindPathFinder(m);
    BindPathFinder2(m);
    BindBuildingBorder(m);
    BindColliderSensors(m);
    BindPhysicsTool(m);
    BindMemoryStream(m);  // before the socket client, whose sends take streams
    BindNetworkInterface(m);
    BindPellLuaUtil(m);
    BindContactFilter2D(m);  // before the building depth, whose filter it is
    BindAutomaticZAgent(m);
    BindDynamicZ(m);
    BindMapEditorConst(m);
    BindMapEditorAssets(m);
    BindTreasureGrid(m);  // before the column and the map, which hand cells over
    BindTreasureColumn(m);
    BindTreasureMap(m);
    BindQVButton(m);
    BindColorTransitionButton(m);
    BindButtonScale(m);
    BindTweenComponents(m);
    BindGameAnimations(m);
    BindHolders(m);
    BindScrollViews(m);
    BindTextEffects(m);
    BindAnimation(m);  // before the QV animator, which hands its clip over
    BindPlayableDirector(m);
    BindQVAnimation(m);
    BindQVAnimator(m);
    BindStoryController(m);
    BindUIEvents(m);
    BindTouchProxy(m);
    BindUIGuideMask(m);
    BindUIDatePickerScrollView(m);
    BindAtlasPacker(m);
    BindScreenTools(m);
}

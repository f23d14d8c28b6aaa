// Services bind their Lua globals from the host's environment, as the start-up and the scripts
// ask them to.
#include "framework/assets/AssetBundleManager.h"
#include "framework/lua/LuaScriptManager.h"
#include "framework/screen/ResolutionQuality.h"
#include "platform/core/Application.h"
#include "services/sdk/SdkSceneObject.h"
#include "tests/support/PackedContent.h"
#include "tests/support/ReportCapture.h"
#include "ui/localisation/LanaguageTextData.h"

using namespace engine;
using AssetBundles::AssetBundleManager;

namespace {

class LuaWiringTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The raw string needs the "lua" delimiter: GetLanguageTranslate contains a quoted closing
        // bracket, which would end a plain raw string early. Each callback adds one entry to Seen,
        // apart from GetLanguageTranslate, which answers its caller directly.
        content.Add("Lua/Common/Main.lua", R"lua(
Seen = {}
function LoadCallBack(id, asset, kind) Seen[#Seen + 1] = id .. ":" .. kind .. ":" .. asset.text end
function OnRefreshScreenWidthAndHeight(w, h) Seen[#Seen + 1] = "size " .. w .. "x" .. h end
function OnAndroidExitGame() Seen[#Seen + 1] = "exit" end
function GetLanguageTranslate(key) return "T(" .. key .. ")" end
)lua")
            .Add("Texts/hello.txt", "hello");
        content.Pack();
        Application::streamingAssetsPath = (content.root().path() / "out").string();
        Application::persistentDataPath = (content.root().path() / "persistent").string();
        auto* manager = AssetBundleManager::Instance();
        auto init = Engine::StartRoutine(manager->Initialize());
        for (int i = 0; i < 100 && !init->done; ++i) StepFrames(1);
        host = LuaScriptManager::Instance();
        // Just the script bundle is preloaded; Texts/hello.txt is left for the script to request.
        auto loader = manager->LoadAssetBundleAsync(host->AssetbundleName);
        for (int i = 0; i < 100 && !loader->IsDone(); ++i) StepFrames(1);
        loader->Dispose();
        host->OnInit();
    }
    std::string Seen() {
        auto r = host->GetLuaEnv()->Eval<std::string>("return table.concat(Seen, ',')");
        EXPECT_TRUE(r.ok()) << r.error.message;
        return r.value;
    }
    lktest::PackedContent content;
    LuaScriptManager* host = nullptr;
};

TEST_F(LuaWiringTest, AssetsLoadedByAScriptComeBackThroughLoadCallBack) {
    // The callback is looked up in the host's environment, so this comes after OnInit and before
    // the script's request.
    AssetBundleManager::Instance()->InitLuaCallbacks();
    host->SafeDoString(
        "Client.AssetBundles.AssetBundleManager.Instance:LoadAssetAsync('Texts/hello.txt', Client.AssetType.Text, 7)");
    for (int i = 0; i < 50 && Seen().empty(); ++i) StepFrames(1);
    // The entry is id:kind:text. The 7 is the id the script passed in, which lets it match an
    // answer to its request.
    EXPECT_EQ(Seen(), "7:1:hello");
    EXPECT_TRUE(reportMessages().empty()) << reportMessages()[0];
}

TEST_F(LuaWiringTest, ScreenSizeLocalisationAndBackKeyReachTheScripts) {
    auto* quality = GameEx::ResolutionQuality::Instance();
    // Binding from the script side has to come before the scale is set, or the size report would
    // have no listener.
    host->SafeDoString("Client.GameEx.ResolutionQuality.Instance:InitLuaCallbacks()");
    quality->SetDesignContentScale(2);
    LanaguageTextData::instance()->OnInit();
    EXPECT_EQ(LanaguageTextData::instance()->GetLanguageTranslate("Dic_OK"), "T(Dic_OK)");
    auto* sdk = Sdk::CorvoQv::SdkSceneObject::Instance();
    sdk->OnInit();
    // Fatal on purpose of the next line, which calls the function: an empty std::function would
    // throw.
    ASSERT_TRUE(sdk->onAndroidExitGame);
    sdk->onAndroidExitGame();
    EXPECT_FALSE(sdk->isLuaGameStarted());
    host->StartGame();
    EXPECT_TRUE(sdk->isLuaGameStarted());
    std::string seen = Seen();
    // Only the prefix is compared, as the numbers depend on the display. The size comes first
    // because it was set before the exit call.
    EXPECT_EQ(seen.rfind("size ", 0), 0u) << seen;
    EXPECT_NE(seen.find(",exit"), std::string::npos) << seen;
    // A rebuilt environment leaves the old bindings neutral until they are bound again.
    host->Restart();
    EXPECT_EQ(LanaguageTextData::instance()->GetLanguageTranslate("Dic_OK"), "");
    sdk->onAndroidExitGame();
    // Restart ran the common script again, so Seen exists but is empty: the exit call reached
    // neither environment's list.
    EXPECT_EQ(Seen(), "");
}

}  // namespace

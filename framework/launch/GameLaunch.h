#pragma once
// The boot scene's start-up component: brings the services up in a fixed order over frames,
// then hands over to the channel SDK and the hot update.
#include <string>

#include "framework/update/RetryBackoff.h"
#include "platform/assets/Asset.h"
#include "platform/core/Component.h"

class GameLaunch : public engine::Component {
public:
    static inline const std::string launchPrefabPath = "UI/Prefabs/View/UILaunch.prefab";
    static inline const std::string gameTipsPrefabPath = "UI/Prefabs/View/UIGameSystemTip3.prefab";

    // Marked by the scripts once the first login of this process has happened.
    static inline bool IsHadFirstLogin = false;

    void Awake() override;
    void Start() override;

    void InitialMergeSdk();
    void OnInitialSuccess(const std::string& msg);
    void OnInitialGetParamFailed(const std::string& msg);
    void OnInitialNetError(const std::string& msg);
    void StartCheckUpdate();

    // A way on from every failed SDK initialisation: the retry/quit dialog when it can be shown,
    // otherwise a new initialisation after a pause that grows with each failure.
    void OfferSdkRetry();

    // Reads the content server's address out of the start parameters; throws std::runtime_error
    // with the reason when they are not what the SDK promises.
    static std::string ContentServerOf(const std::string& msg, std::string& serverList);

    // The start-up state now running (0 to 5), 6 once the routine has ended.
    int startupState() const { return state_; }
    const engine::AssetPtr& launchPrefab() const { return launchPrefab_; }

private:
    engine::Routine StartUp();
    engine::Routine CheckInstalledVersion();
    engine::Routine InitUIPrefabs();
    engine::Routine RetryMergeSdkAfter(float seconds);
    engine::AssetPtr launchPrefab_;
    int state_ = -1;
    RetryBackoff sdkRetryBackoff_;
};

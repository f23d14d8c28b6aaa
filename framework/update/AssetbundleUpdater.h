#pragma once
// Keeps the device's content equal to the content server's. This first form holds the
// versions that the start-up fills and the launch-screen callbacks it is given.
#include <functional>
#include <string>

#include "framework/core/ComponentSingleton.h"
#include "platform/assets/Asset.h"

class AssetbundleUpdater : public ComponentSingleton<AssetbundleUpdater> {
public:
    using BeginCallBack = std::function<void(float)>;
    using EndCallBack = std::function<void()>;
    using DownProcessCallBack = std::function<void(float, float)>;

    std::string clientAppVersion, serverAppVersion;
    std::string clientResVersion, serverResVersion;
    std::string clientbuildVersion, serverbuildVersion;

    void StartCheckUpdate(BeginCallBack beginCallBack, EndCallBack endCallBack, DownProcessCallBack downProcess);
    // Creates a dialog from its template under the UI root; null while there is no UI root.
    engine::SceneObject* InstantiateSceneObject(const engine::AssetPtr& templateAsset, bool isLoading);
    // 1024 KB and above: megabytes with one decimal and "M"; below: shortest decimal and "K".
    static std::string KBSizeToString(float kbSize);

    BeginCallBack BeginUpdate;
    EndCallBack UpdateEnd;
    DownProcessCallBack DownProcess;
    bool checkStarted = false;
};

#include "framework/update/AssetbundleUpdater.h"

#include <cstdio>

#include "platform/core/StringUtil.h"

void AssetbundleUpdater::StartCheckUpdate(BeginCallBack beginCallBack, EndCallBack endCallBack,
                                          DownProcessCallBack downProcess) {
    BeginUpdate = std::move(beginCallBack);
    UpdateEnd = std::move(endCallBack);
    DownProcess = std::move(downProcess);
    checkStarted = true;
}

engine::SceneObject* AssetbundleUpdater::InstantiateSceneObject(const engine::AssetPtr&, bool) { return nullptr; }

std::string AssetbundleUpdater::KBSizeToString(float kbSize) {
    if (kbSize >= 1024.0f) {
        char buf[64];
        // Always "." as the decimal point, whatever the device's locale.
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(kbSize / 1024.0f));
        return std::string(buf) + "M";
    }
    return engine::text::ShortestFloat(kbSize) + "K";
}

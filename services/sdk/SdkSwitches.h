#pragma once
// The build switches of the SDK layers. Services that start before the bridges (logger, screen
// quality, depth ordering, the launch screen) read them here; each bridge re-exports its own
// switches under its own name (MergeSdkBridge::IsMergeSdk, CorvoQvSdk::IsSdk) from this one place.
struct SdkSwitches {
    // The start-up takes the channel ("merge") SDK path.
    static constexpr bool IsMergeSdk = true;
    // Release build: the depth ordering and a few utilities keep their error lines to themselves.
    static constexpr bool IsReleaseMode = true;
    // The maker's platform SDK; off, so every facade operation answers with its default.
    static constexpr bool IsSdk = false;
};

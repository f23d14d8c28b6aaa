#pragma once
// Fetches one file into memory: "http://" and "https://" URLs through the platform's HTTP
// client, "file://" URLs and plain local paths (the packaged and persistent copies) through the
// file reader, never the network stack. Either way the answer is in at the first update after
// Start. A stall watch ends a download that gains no more than nTimeSize bytes in a window of
// nTimeOut seconds of unscaled frame time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/assets/AssetOperationPool.h"
#include "framework/assets/BaseAssetRequester.h"
#include "platform/net/HttpHandle.h"

namespace AssetBundles {

class ResourceWebRequester : public BaseAssetRequester {
public:
    static constexpr float nTimeOut = 20.0f;
    static constexpr uint64_t nTimeSize = 81920;

    static std::shared_ptr<ResourceWebRequester> Get() { return AssetOperationPool<ResourceWebRequester>::Get(); }
    static void Recycle(std::shared_ptr<ResourceWebRequester> obj) {
        AssetOperationPool<ResourceWebRequester>::Recycle(std::move(obj));
    }

    void Init(const std::string& name, const std::string& url, bool noCache = true);
    void Start() override;
    void Update() override;
    bool IsDone() const override { return isOver; }
    float Progress() const override;
    void Dispose() override;

    // The body received (empty before the answer is in).
    const std::string& bytes() const;
    // Moves the body out (bytes() is empty afterwards): for a caller that keeps the file.
    std::string TakeBytes();
    // The body as text; nothing when no answer was received (not started, running, timed out,
    // or the transfer failed).
    std::optional<std::string> text() const;
    // Why the request failed, nothing on success; see the .cpp for the order of the reasons.
    std::optional<std::string> error() const;
    const std::string& URL() const { return url; }
    // The answer grew past maxBytes and was cut off (it then fails as a network error).
    bool BodyCutOff() const;

    // The local file that `url` names ("file://" stripped), or nothing when it goes to the
    // HTTP client.
    static std::optional<std::string> LocalPathOf(const std::string& url);

    engine::net::HttpHandle www;
    bool isOver = false;
    bool isTimeOut = false;
    std::string url;
    double startTime = 0.0;
    float curTime = 0.0f;
    uint64_t changeByte = 0;
    uint64_t curchangeByte = 0;
    // Set before the request starts: the most body bytes accepted (0: any length).
    uint64_t maxBytes = 0;

private:
    // True when this frame's check ended the request for stalling.
    bool WatchForStall();
    void ReadLocalFile();

    // A local read: started, its body (nothing when it failed) and why it failed.
    struct LocalRead {
        bool started = false;
        bool read = false;
        std::optional<std::string> body;
        std::string error;
        bool cutOff = false;
    };
    LocalRead local_;
};

}  // namespace AssetBundles

#include "services/sdk/MergeSdkPlatform.h"

#include "platform/core/Engine.h"
#include "services/sdk/MergeSdkImpAndroid.h"

struct MergeSdkPlatformReset {
    static void Run() { MergeSdkPlatform::_mergeSdkInterface.reset(); }
};

namespace {
// The back end opens the activity class by the name set at its making; tests start over.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { MergeSdkPlatformReset::Run(); });
    return true;
}();
}  // namespace

MergeSdkInterface& MergeSdkPlatform::Sdk() {
    if (!_mergeSdkInterface) _mergeSdkInterface = std::make_unique<MergeSdkImpAndroid>();
    return *_mergeSdkInterface;
}

#pragma once
// Holds the channel SDK's back end, made on first use and kept to the end of the process.
#include <memory>

#include "services/sdk/MergeSdkInterface.h"

class MergeSdkPlatform {
public:
    static MergeSdkInterface& Sdk();

private:
    static inline std::unique_ptr<MergeSdkInterface> _mergeSdkInterface;
    friend struct MergeSdkPlatformReset;
};

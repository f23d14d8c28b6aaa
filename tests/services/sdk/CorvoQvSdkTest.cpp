#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "services/sdk/CorvoQvSdk.h"

using Sdk::CorvoQv::CorvoQvSdk;

namespace {

TEST(CorvoQvSdkTest, WithTheSdkOffTheDeviceQueriesGiveTheShippedAnswers) {
    ASSERT_FALSE(CorvoQvSdk::IsSdk);
    EXPECT_EQ(CorvoQvSdk::Area(), "default");  // the launch screen shows the background of every area but "tw"
    EXPECT_EQ(CorvoQvSdk::GetSystemLanguage(), "zh_Hans");
    EXPECT_EQ(CorvoQvSdk::FreeSpace(), std::numeric_limits<std::int64_t>::max());
}

TEST(CorvoQvSdkTest, WithTheSdkOffADownloadOfAnySizeFitsInTheFreeSpace) {
    for (std::int64_t kb : {std::int64_t{0}, std::int64_t{1} << 20, std::int64_t{1} << 40,
                            std::numeric_limits<std::int64_t>::max()})
        EXPECT_LE(kb, CorvoQvSdk::FreeSpace()) << kb;
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/core/Debug.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through listeners; the console stays quiet unless asked for.
    if (!std::getenv("LK_TEST_LOG")) engine::Debug::SetConsoleOutput(false);
    return RUN_ALL_TESTS();
}

/*
 * Shared entry point of the test executables, which clears the captured log before each test runs.
 */
#include <gtest/gtest.h>

#include "kst_test_log.h"

namespace
{
// Each test starts with an empty log.
class ClearLogBetweenTests : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { kestrune::test::LogCapture::clear(); }
};
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The listener list takes ownership and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new ClearLogBetweenTests);
    return RUN_ALL_TESTS();
}

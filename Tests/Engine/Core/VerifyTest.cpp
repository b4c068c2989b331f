/*
 * Checks that ENGINE_VERIFY is silent while its condition holds, and otherwise logs the
 * condition's text with its file and ends the process.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Verify.h"

using namespace Engine;

TEST(VerifyTest, AHoldingConditionIsEvaluatedOnceAndSaysNothing) {
    LogCapture log;
    int evaluations = 0;
    // The condition has a side effect on purpose: a second evaluation would raise the counter to
    // 2.
    ENGINE_VERIFY(++evaluations == 1);
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(log.Entries().empty());
}

using VerifyDeathTest = ::testing::Test;

TEST_F(VerifyDeathTest, ABrokenInvariantIsLoggedWithItsPlaceAndStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int count = 2;
    EXPECT_DEATH(ENGINE_VERIFY(count < 1), "error: Invariant failed: count < 1 \\(VerifyTest.cpp:.+\\)");
}

TEST_F(VerifyDeathTest, ANullOrDestroyedReferenceStopsWhereItIsUsed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<Object> empty;
    // The check sits in the arrow operator, so the message names Ref.h and not this file.
    EXPECT_DEATH((void)empty->Life(), "error: Invariant failed: object != nullptr \\(Ref.h:.+\\)");
}

/*
 * Checks a type that holds either a value or the text of a failure. Half and Boxed return both
 * kinds; the truth of the result tells which one came back, and error() is empty on success.
 * Reading the value of a failure ends the process, so a caller has to test first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Result.h"

using namespace Engine;

namespace {

Result<int> Half(int value) {
    if (value % 2 != 0) return Failure("odd");
    return value / 2;
}

Result<std::unique_ptr<std::string>> Boxed(bool succeed) {
    if (!succeed) return Failure("no box");
    return std::make_unique<std::string>("boxed");
}

}  // namespace

TEST(ResultTest, HoldsTheValueOrTheReason) {
    Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.error(), "");

    Result<int> odd = Half(3);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.error(), "odd");

    // A text value is a value, never taken for the reason.
    Result<std::string> text = std::string("value");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 5u);
    text = Failure("why");
    EXPECT_FALSE(text);
    EXPECT_EQ(text.error(), "why");
}

TEST(ResultTest, VoidSaysOnlyWhetherItWorked) {
    Result<void> done;
    EXPECT_TRUE(done);
    EXPECT_EQ(done.error(), "");
    Result<void> failed = Failure("disk full");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "disk full");
    // An empty reason is still a failure.
    EXPECT_FALSE(Result<void>(Failure("")));
}

TEST(ResultTest, AMoveOnlyValueMovesOut) {
    Result<std::unique_ptr<std::string>> box = Boxed(true);
    ASSERT_TRUE(box);
    EXPECT_EQ(**box, "boxed");
    // A unique_ptr cannot be copied, so the result has to be an rvalue here for its value to be
    // moved out.
    std::unique_ptr<std::string> taken = *std::move(box);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, "boxed");

    Result<std::unique_ptr<std::string>> none = Boxed(false);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.error(), "no box");
}

using ResultDeathTest = ::testing::Test;

TEST_F(ResultDeathTest, ReadingTheValueOfAFailureStopsNamingThePlace) {
    // In this style the child process runs the test binary afresh up to the death statement,
    // instead of continuing from a fork, which is safer when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Result<std::vector<int>> failed = Failure("empty");
    // The pattern is matched against the child's stderr. The place named is the check inside
    // Result.h, not the calling line.
    EXPECT_DEATH((void)failed->size(), "error: Invariant failed: state.index\\(\\) == 0 \\(Result.h:.+\\)");
}

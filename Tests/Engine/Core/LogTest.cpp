/*
 * Checks that a LogCapture collects what is logged while it lives. Captures nest: the innermost
 * receives an entry first, and the one around it sees that entry only if the inner one forwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"

using namespace Engine;

TEST(LogTest, ACaptureKeepsEntriesWithTheirPlaceAndForwardsOnlyWhenAsked) {
    LogCapture outer;
    {
        LogCapture quiet;
        Log::Warning("kept here only", SourceLocation{"Scripts/a", 3});
        EXPECT_EQ(quiet.Lines(), std::vector<std::string>{"warning: kept here only"});
        EXPECT_EQ(quiet.Entries().front().location, (SourceLocation{"Scripts/a", 3}));
    }
    {
        LogCapture forwarding({.forward = true});
        Log::Error("kept and passed on");
        // Take hands the entries over and leaves the capture empty; the copy already forwarded to
        // outer is unaffected.
        EXPECT_EQ(forwarding.Take().size(), 1u);
        EXPECT_TRUE(forwarding.Entries().empty());
    }
    EXPECT_EQ(outer.Lines(), std::vector<std::string>{"error: kept and passed on"});
    EXPECT_FALSE(outer.Entries().front().location);
}

TEST(LogTest, ACaptureWithAMinimumLevelIgnoresTheLevelsBelowIt) {
    LogCapture outer;
    LogCapture problems({.forward = true, .minimumLevel = LogLevel::Warning});
    Log::Info("progress");
    Log::Warning("odd");
    Log::Error("broken");
    EXPECT_EQ(problems.Lines(), (std::vector<std::string>{"warning: odd", "error: broken"}));
    // Outer sets no minimum level, so the absence of "progress" here shows that an ignored entry
    // is not forwarded either.
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"warning: odd", "error: broken"}));
}

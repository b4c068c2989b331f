/*
 * Checks numbered placeholders, which may repeat and come in any order; {2} without a matching
 * argument and braces without a number stay as written.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Format.h"

using namespace Engine;

TEST(FormatTest, FillsNumberedPlaceholders) {
    EXPECT_EQ(Format("Unknown galgame command at line {0}: {1}", 12, "@x"),
              "Unknown galgame command at line 12: @x");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{2} {x} {", 1), "{2} {x} {");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 2.0f), "2");
}

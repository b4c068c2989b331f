#include <gtest/gtest.h>

#include <vector>

#include "Engine/UI/LayoutAxis.h"

using namespace Engine;

namespace {

void ExpectPlacements(const std::vector<LayoutPlacement>& actual,
                      const std::vector<LayoutPlacement>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].position, expected[i].position, 1e-3) << "child " << i;
        EXPECT_NEAR(actual[i].size, expected[i].size, 1e-3) << "child " << i;
    }
}

}  // namespace

TEST(LayoutAxisTest, ExpandedChildrenShareTheRowLessPaddingAndSpacing) {
    // The dialogue action row: 1680 wide, padding 260 / 90, spacing 110, four buttons with no size of
    // their own that the row expands.
    std::vector<LayoutSizes> buttons(4, LayoutSizes{0, 0, 1});
    LayoutAxisSettings row{260, 90, 110, 0.5f, true};
    ExpectPlacements(PlaceAlongAxis(1680, buttons, row), {{260, 250}, {620, 250}, {980, 250}, {1340, 250}});
    // Across the 46-unit row each button is stretched to the full height.
    ExpectPlacements(PlaceAlongAxis(46, buttons, {0, 0, 0, 0.5f, false}),
                     {{0, 46}, {0, 46}, {0, 46}, {0, 46}});
}

TEST(LayoutAxisTest, FixedChildrenAreCentredAndOverflowEvenly) {
    // The choice column: 360 high, spacing 12, buttons of 64 that keep their size.
    LayoutAxisSettings column{0, 0, 12, 0.5f, true};
    std::vector<LayoutSizes> three(3, LayoutSizes{64, 64, 0});
    ExpectPlacements(PlaceAlongAxis(360, three, column), {{72, 64}, {148, 64}, {224, 64}});
    std::vector<LayoutSizes> six(6, LayoutSizes{64, 64, 0});
    auto placed = PlaceAlongAxis(360, six, column);
    EXPECT_NEAR(placed.front().position, -42, 1e-3);  // 6 × 64 + 5 × 12 = 444 in 360
    EXPECT_NEAR(placed.back().position + 64, 360 + 42, 1e-3);
}

TEST(LayoutAxisTest, ShortSpaceMovesFromMinimumTowardsPreferred) {
    std::vector<LayoutSizes> children{{10, 30, 0}, {20, 20, 0}, {0, 40, 2}};
    LayoutAxisSettings settings{5, 5, 0, 0, true};
    // Minimum total 30, preferred total 90; 60 of inner space is half way.
    ExpectPlacements(PlaceAlongAxis(70, children, settings), {{5, 20}, {25, 20}, {45, 20}});
    // Less than the minimum: minimum sizes, overflowing at the end for a start alignment.
    ExpectPlacements(PlaceAlongAxis(20, children, settings), {{5, 10}, {15, 20}, {35, 0}});
    // More than preferred: the flexible child takes the rest.
    ExpectPlacements(PlaceAlongAxis(200, children, settings), {{5, 30}, {35, 20}, {55, 140}});
}

TEST(LayoutAxisTest, CrossAxisClampsToPreferredUnlessFlexible) {
    std::vector<LayoutSizes> children{{10, 30, 0}, {10, 30, 1}, {80, 90, 0}};
    LayoutAxisSettings settings{0, 0, 99, 1, false};  // end alignment; spacing has no effect across
    ExpectPlacements(PlaceAlongAxis(50, children, settings), {{20, 30}, {0, 50}, {-30, 80}});
}

TEST(LayoutAxisTest, TotalsAddUpAlongAndTakeTheLargestAcross) {
    std::vector<LayoutSizes> children{{10, 30, 0}, {20, 10, 2}};
    LayoutSizes along = TotalLayoutSizes(children, {1, 2, 4, 0, true});
    EXPECT_FLOAT_EQ(along.min, 10 + 20 + 4 + 3);
    EXPECT_FLOAT_EQ(along.preferred,
                    30 + 20 + 4 + 3);  // a preferred size below the minimum counts as the minimum
    EXPECT_FLOAT_EQ(along.flexible, 2);
    LayoutSizes across = TotalLayoutSizes(children, {1, 2, 4, 0, false});
    EXPECT_FLOAT_EQ(across.min, 20 + 3);
    EXPECT_FLOAT_EQ(across.preferred, 30 + 3);
}

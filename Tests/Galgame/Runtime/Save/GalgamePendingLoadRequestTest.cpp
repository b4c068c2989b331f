#include <gtest/gtest.h>

#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"

using namespace GalgameFramework;

TEST(GalgamePendingLoadRequestTest, RequestIsConsumedOnceWithNegativeSlotsRaisedToZero) {
    std::int32_t slot = 99;
    GalgamePendingLoadRequest::TryConsumeLoadSlot(slot);  // start from no request, whatever ran before

    EXPECT_FALSE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, -1);

    GalgamePendingLoadRequest::RequestLoadSlot(-2);
    EXPECT_TRUE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, 0);
    EXPECT_FALSE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, -1);

    GalgamePendingLoadRequest::RequestLoadSlot(3);
    GalgamePendingLoadRequest::RequestLoadSlot(5);
    EXPECT_TRUE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, 5);
    EXPECT_FALSE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
}

/*
 * Checks the single pending request that carries a save slot from the code asking for a load to
 * the code performing it. The request is static and therefore shared by the tests, so each one
 * empties it first. Consuming hands over the slot and clears the request.
 */
#include <gtest/gtest.h>

#include "Galgame/Runtime/Save/GalgamePendingLoadRequest.h"
#include "Galgame/Runtime/Save/GalgameSaveService.h"

using namespace GalgameFramework;

TEST(GalgamePendingLoadRequestTest, RequestIsConsumedOnceWithNegativeSlotsRaisedToZero) {
    std::int32_t slot = 99;
    GalgamePendingLoadRequest::TryConsumeLoadSlot(slot);  // start from no request, whatever ran before

    EXPECT_FALSE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, -1);

    // A negative slot is still a valid request: -2 is raised to 0 and delivered.
    GalgamePendingLoadRequest::RequestLoadSlot(-2);
    EXPECT_TRUE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, 0);
    // A failed consume overwrites the output with -1, so the slot from the previous call does not
    // linger.
    EXPECT_FALSE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, -1);

    GalgamePendingLoadRequest::RequestLoadSlot(3);
    // Requests do not queue. The second replaces the first, and slot 3 is lost.
    GalgamePendingLoadRequest::RequestLoadSlot(5);
    EXPECT_TRUE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, 5);
    EXPECT_FALSE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
}

TEST(GalgamePendingLoadRequestTest, NamedRequestsCarryTheQuickAndAutoSlotsAndNothingElseBelowZero) {
    std::int32_t slot = 99;
    GalgamePendingLoadRequest::TryConsumeLoadSlot(slot);
    // The named form lets the auto and quick slots through unchanged, while another negative
    // number such as -5 is still raised to 0.
    const struct {
        std::int32_t asked;
        std::int32_t carried;
    } cases[] = {{GalgameSaveService::AutoSlot, GalgameSaveService::AutoSlot},
                 {GalgameSaveService::QuickSlot, GalgameSaveService::QuickSlot},
                 {-5, 0},
                 {4, 4}};
    for (const auto& c : cases) {
        GalgamePendingLoadRequest::RequestLoadNamedSlot(c.asked);
        EXPECT_TRUE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot)) << c.asked;
        EXPECT_EQ(slot, c.carried) << c.asked;
        EXPECT_FALSE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot)) << "consumed once: " << c.asked;
    }
    // A plain request after a named one is plain again.
    GalgamePendingLoadRequest::RequestLoadNamedSlot(GalgameSaveService::AutoSlot);
    // Replaces the named request before it is consumed, and -2 again becomes 0, so the named
    // form's exception does not carry over.
    GalgamePendingLoadRequest::RequestLoadSlot(-2);
    EXPECT_TRUE(GalgamePendingLoadRequest::TryConsumeLoadSlot(slot));
    EXPECT_EQ(slot, 0);
}

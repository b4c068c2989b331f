/*
 * Checks a scope object that makes a service the current one for its type while it lives.
 * Installations form a chain: Installed gives the innermost, and Outer gives the one around a
 * given scope. Addresses are compared, since the object itself is installed and not a copy.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/ScopedCurrent.h"

using Engine::ScopedCurrent;

namespace {

struct Service {
    int id = 0;
};

}  // namespace

TEST(ScopedCurrentTest, InnermostWinsAndEachEndRestoresTheOneAroundIt) {
    Service outer{1};
    Service inner{2};
    EXPECT_EQ(ScopedCurrent<Service>::Installed(), nullptr);
    {
        ScopedCurrent<Service> first(outer);
        EXPECT_EQ(ScopedCurrent<Service>::Installed(), &outer);
        {
            ScopedCurrent<Service> second(inner);
            EXPECT_EQ(ScopedCurrent<Service>::Installed(), &inner);
            EXPECT_EQ(second.Outer(), &outer);
            EXPECT_EQ(first.Outer(), nullptr);
        }
        EXPECT_EQ(ScopedCurrent<Service>::Installed(), &outer);
    }
    EXPECT_EQ(ScopedCurrent<Service>::Installed(), nullptr);
}

// Owners that end out of order (a world destroyed while a newer one lives) leave the others installed.
TEST(ScopedCurrentTest, AnInstallationThatEndsEarlyIsUnlinked) {
    Service a{1}, b{2}, c{3};
    // Held by pointer so that they can end in any order; block scope would force the reverse of
    // construction.
    auto first = std::make_unique<ScopedCurrent<Service>>(a);
    auto second = std::make_unique<ScopedCurrent<Service>>(b);
    auto third = std::make_unique<ScopedCurrent<Service>>(c);
    second.reset();
    EXPECT_EQ(ScopedCurrent<Service>::Installed(), &c);
    // The third was linked to b and must now skip to a; otherwise its end would make b current
    // again although b's installation is gone.
    EXPECT_EQ(third->Outer(), &a);
    third.reset();
    EXPECT_EQ(ScopedCurrent<Service>::Installed(), &a);
    first.reset();
    EXPECT_EQ(ScopedCurrent<Service>::Installed(), nullptr);
}

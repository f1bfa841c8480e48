// The tuning and the route are read once and then only looked up: the pilot and the
// builders ask for them as often as they like, and a frame that asks allocates nothing.
#include <gtest/gtest.h>

#include "content/route_data.h"
#include "content/tuning.h"
#include "tests/support/allocation_counter.h"

namespace {

TEST(ContentLookup, AskingForTheLoadedTuningAndRouteAllocatesNothing) {
  const float speed = content::GameTuning().route.numEditSpeed;
  ASSERT_NE(content::FindBarrierKind("fence"), nullptr);
  ASSERT_FALSE(content::CityRoute().segments.empty());
  const long before = testing_support::Allocations();
  float sum = 0;
  for (int i = 0; i < 100; ++i) {
    sum += content::GameTuning().route.numEditSpeed;
    sum += content::FindBarrierKind("fence") ? 1.0f : 0.0f;
    sum += static_cast<float>(content::CityRoute().segments.size());
  }
  EXPECT_EQ(testing_support::Allocations() - before, 0);
  EXPECT_GT(sum, 100 * speed);
}

}  // namespace

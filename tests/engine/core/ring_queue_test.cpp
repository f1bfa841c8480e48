// The queue keeps its order across growth and wrap-around.
#include "engine/core/ring_queue.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/core/random.h"

namespace {

TEST(RingQueue, MatchesADequeThroughGrowthAndWrapping) {
  engine::RingQueue<int> q;
  std::deque<int> ref;
  engine::Random r(5);
  int next = 0;
  for (int step = 0; step < 5000; ++step) {
    // Bursts of pushes grow it; pops wrap the head around the buffer.
    if (ref.empty() || r.Range(0, 100) < 55) {
      q.push_back(next);
      ref.push_back(next++);
    } else {
      ASSERT_EQ(q.front(), ref.front());
      q.pop_front();
      ref.pop_front();
    }
    ASSERT_EQ(q.size(), ref.size());
  }
  while (!ref.empty()) {
    ASSERT_EQ(q.front(), ref.front());
    q.pop_front();
    ref.pop_front();
  }
  EXPECT_TRUE(q.empty());
  q.push_back(7);
  q.clear();
  EXPECT_TRUE(q.empty());
}

}  // namespace

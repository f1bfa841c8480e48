// Log levels and capture.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/allocation_counter.h"

// Captures nest. The inner one takes the lines while it lives, and its end gives the sink back to
// the outer one.
TEST(Log, CaptureSeesBothLevelsAndRestoresTheSinkAfterwards) {
  {
    engine::LogCapture outer;
    {
      engine::LogCapture inner;
      engine::Log::Info("hello");
      engine::Log::Error(engine::LogLine("bad value ", 3));
      EXPECT_TRUE(inner.Contains("hello", engine::LogLevel::Normal));
      EXPECT_FALSE(inner.Contains("hello", engine::LogLevel::Error));
      EXPECT_TRUE(inner.Contains("bad value 3", engine::LogLevel::Error));
      EXPECT_EQ(inner.CountErrors(), 1);
    }
    engine::Log::Info("after");
    // A count of one shows that the inner lines never reached the outer capture. It is an ASSERT
    // because the next line reads the first element.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
  }
}

TEST(Log, ALineFromPartsIsBuiltOnlyWhenItGoesSomewhere) {
  const float seconds = 1.25f;
  engine::Log::SetQuiet(true);
  // The text is too long for a string's own small buffer, so joining the parts would show up in
  // this count.
  const long before = testing_support::Allocations();
  engine::Log::Info("a line long enough to need the heap, after ", seconds, " s of play");
  EXPECT_EQ(testing_support::Allocations() - before, 0) << "a quiet log builds no line";
  {
    engine::LogCapture capture;
    // Still quiet here, but a capture counts as a destination, so the line is built.
    engine::Log::Info("a line long enough to need the heap, after ", seconds, " s of play");
    EXPECT_TRUE(
        capture.Contains("a line long enough to need the heap, after 1.25 s of play", engine::LogLevel::Normal));
  }
  // The switch is shared by the whole program, so it is put back for later tests.
  engine::Log::SetQuiet(false);
  EXPECT_TRUE(engine::Log::Enabled(engine::LogLevel::Normal));
  EXPECT_TRUE(engine::Log::Enabled(engine::LogLevel::Error));
}

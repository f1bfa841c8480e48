// Log levels and capture.
#include <gtest/gtest.h>

#include "engine/core/log.h"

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
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
  }
}

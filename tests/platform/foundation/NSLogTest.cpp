/*
 * Checks the shape of a log line and that log captures nest, with the innermost capture taking
 * every message until it ends.
 */
#include "platform/foundation/NSLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

TEST(NSLogTest, LineCarriesTimestampProcessNameAndIds) {
  const std::string line = platform::formatLogLine("网络错误");
  // Expects a millisecond timestamp, the test binary's name, then the process id and a second id
  // in brackets; group 1 is checked against getpid().
  const std::regex pattern(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} foundation_test\[(\d+):\d+\] 网络错误$)");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(line, match, pattern)) << line;
  EXPECT_EQ(std::stoi(match[1]), getpid());
}

TEST(NSLogTest, CaptureCollectsMessagesAndNestedCaptureTakesOver) {
  platform::ScopedLogCapture outer;
  NSLog("one");
  {
    platform::ScopedLogCapture inner;
    NSLog("two");
    // "two" reaches only the inner capture, and the outer one collects again once the inner one is
    // destroyed.
    EXPECT_EQ(inner.messages(), std::vector<std::string>{"two"});
  }
  NSLog("three");
  EXPECT_EQ(outer.messages(), (std::vector<std::string>{"one", "three"}));
}

#include "app/LocalStandIns.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSLog.h"

namespace {

struct HostCase {
  bool placeholder;
  std::optional<std::string> value;
  std::optional<std::string> host;
  std::size_t logLines;
};

TEST(LocalStandInsTest, OnlyAPlaceholderBuildTakesALoopbackStandIn) {
  const HostCase cases[] = {
      {true, std::nullopt, std::nullopt, 0},
      {true, "127.0.0.1:8080", "127.0.0.1:8080", 0},
      {true, "127.0.0.1:65535", "127.0.0.1:65535", 0},
      {false, "127.0.0.1:8080", std::nullopt, 1},
      {true, "127.0.0.1:65536", std::nullopt, 1},
      {true, "127.0.0.1:0", std::nullopt, 1},
      {true, "127.0.0.1", std::nullopt, 1},
      {true, "localhost:8080", std::nullopt, 1},
      {true, "example.invalid:80", std::nullopt, 1},
      {true, "127.0.0.1:80/path", std::nullopt, 1},
      {true, "http://127.0.0.1:80", std::nullopt, 1},
      {true, "", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    // A fresh capture per case, so the log count belongs to that case alone.
    platform::ScopedLogCapture log;
    EXPECT_EQ(LocalStandIns::weatherHost(c.placeholder, c.value), c.host)
        << c.value.value_or("<unset>");
    EXPECT_EQ(log.messages().size(), c.logLines) << c.value.value_or("<unset>");
  }
}

}  // namespace

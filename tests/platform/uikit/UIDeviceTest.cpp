/*
 * Checks that versionFloatValue reads the leading number ("10.3.1" gives 10.3, empty or
 * non-numeric text gives 0), and that the running system reports at least 8.
 */
#include "platform/uikit/UIDevice.h"

#include <gtest/gtest.h>

TEST(UIDeviceTest, VersionReadsAsItsLeadingNumber) {
  const struct {
    const char* text;
    float value;
  } cases[] = {{"8.2", 8.2f}, {"10.3.1", 10.3f}, {"7", 7.0f}, {"", 0.0f}, {"beta", 0.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(versionFloatValue(c.text), c.value) << c.text;
  }
  EXPECT_GE(versionFloatValue(UIDevice::currentDevice()->systemVersion()), 8.0f);
}

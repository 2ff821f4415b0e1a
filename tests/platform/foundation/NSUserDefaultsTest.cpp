#include "platform/foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "platform/foundation/NSLog.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

class NSUserDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { NSUserDefaults::resetStandardUserDefaults(dir.path()); }
  void TearDown() override {
    NSUserDefaults::resetStandardUserDefaults(NSUserDefaults::defaultFolder());
  }
  std::filesystem::path file() const { return dir / "defaults.json"; }
  TempDir dir;
};

}  // namespace

TEST_F(NSUserDefaultsTest, AbsentKeysReadAsZeroAndAbsent) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults->floatForKey("CCLastLatitude"), 0.0f);
  EXPECT_EQ(defaults->objectForKey("CCLastCity"), std::nullopt);
  EXPECT_EQ(defaults->stringForKey("CCLastCity"), std::nullopt);
}

TEST_F(NSUserDefaultsTest, ValuesSurviveANewStoreOnTheSameFile) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setDoubleForKey(39.9102263911, "CCLastLatitude");
  defaults->setObjectForKey(NSUserDefaults::Object(std::string("北京")), "CCLastCity");
  EXPECT_EQ(NSUserDefaults::standardUserDefaults(), defaults);

  NSUserDefaults::resetStandardUserDefaults(dir.path());
  auto reread = NSUserDefaults::standardUserDefaults();
  EXPECT_NE(reread, defaults);
  EXPECT_EQ(reread->doubleForKey("CCLastLatitude"), 39.9102263911);
  EXPECT_EQ(reread->floatForKey("CCLastLatitude"), static_cast<float>(39.9102263911));
  EXPECT_EQ(reread->stringForKey("CCLastCity"), "北京");
  EXPECT_EQ(reread->floatForKey("CCLastCity"), 0.0f);
}

TEST_F(NSUserDefaultsTest, SettingAbsentObjectRemovesTheKeyFromTheFile) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObjectForKey(NSUserDefaults::Object(std::string("朝阳区")), "CCLastAddress");
  ASSERT_NE(readFile(file()).find("CCLastAddress"), std::string::npos);
  defaults->setObjectForKey(std::nullopt, "CCLastAddress");
  EXPECT_EQ(defaults->objectForKey("CCLastAddress"), std::nullopt);
  EXPECT_EQ(readFile(file()).find("CCLastAddress"), std::string::npos);
}

TEST_F(NSUserDefaultsTest, DamagedFileIsMovedAsideWithOneLogLine) {
  const std::string damaged = "{\"CCLastCity\": \"北京\"";
  writeFile(file(), damaged);
  writeFile(dir / "defaults.json.damaged", "an earlier damaged file");
  platform::ScopedLogCapture log;

  auto defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults->objectForKey("CCLastCity"), std::nullopt);
  EXPECT_EQ(log.messages().size(), 1u);
  EXPECT_EQ(readFile(dir / "defaults.json.damaged"), "an earlier damaged file");
  EXPECT_EQ(readFile(dir / "defaults.json.damaged.1"), damaged);

  defaults->setDoubleForKey(1.5, "CCLastLatitude");
  EXPECT_EQ(readFile(dir / "defaults.json.damaged.1"), damaged);
}

TEST_F(NSUserDefaultsTest, DamagedFileThatCannotBeMovedIsSaidSoAndKept) {
  // Long enough that no name with a suffix fits in the folder.
  const auto longName = dir / (std::string(250, 'd') + ".json");
  writeFile(longName, "{");
  platform::ScopedLogCapture log;

  NSUserDefaults defaults(longName);
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_NE(log.messages()[0].find("could not be moved"), std::string::npos) << log.messages()[0];
  defaults.setDoubleForKey(1.5, "CCLastLatitude");
  EXPECT_EQ(readFile(longName), "{");
}

TEST_F(NSUserDefaultsTest, EntriesOfOtherKindsAreKeptWhenTheFileIsRewritten) {
  writeFile(file(), R"({"flag": true, "list": [1, 2], "CCLastCity": "拉萨"})");
  auto defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults->objectForKey("flag"), std::nullopt);
  defaults->setDoubleForKey(2.0, "CCLastLongitude");
  const auto saved = nlohmann::json::parse(readFile(file()));
  EXPECT_EQ(saved["flag"], true);
  EXPECT_EQ(saved["list"], nlohmann::json({1, 2}));
  EXPECT_EQ(saved["CCLastCity"], "拉萨");
  EXPECT_EQ(saved["CCLastLongitude"], 2.0);
}

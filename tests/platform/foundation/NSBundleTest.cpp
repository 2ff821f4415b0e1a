#include "platform/foundation/NSBundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"

TEST(NSBundleTest, FindsTheFirstFolderHoldingTheResource) {
  TempDir first;
  TempDir second;
  std::ofstream(second / "vorlund_cities.db") << "x";
  std::filesystem::create_directory(first / "vorlund_cities.db");  // a folder does not count
  NSBundle bundle({first.path(), second.path()});
  EXPECT_EQ(bundle.pathForResourceOfType("vorlund_cities", "db"),
            (second / "vorlund_cities.db").string());

  std::ofstream(first / "Info.plist") << "x";
  EXPECT_EQ(bundle.pathForResourceOfType("Info", "plist"), (first / "Info.plist").string());
}

TEST(NSBundleTest, AbsentWhenNoFolderHasItOrTheNameIsAPath) {
  TempDir dir;
  std::ofstream(dir / "secret.db") << "x";
  std::filesystem::create_directory(dir / "sub");
  NSBundle bundle({dir / "sub"});
  EXPECT_EQ(bundle.pathForResourceOfType("vorlund_cities", "db"), std::nullopt);
  EXPECT_EQ(bundle.pathForResourceOfType("../secret", "db"), std::nullopt);
  EXPECT_EQ(bundle.pathForResourceOfType("", "db"), std::nullopt);
}

TEST(NSBundleTest, MainBundleCanBeReplacedAndRestored) {
  auto original = NSBundle::mainBundle();
  EXPECT_FALSE(original->searchDirectories().empty());
  auto replacement = std::make_shared<NSBundle>(std::vector<std::filesystem::path>{});
  NSBundle::setMainBundle(replacement);
  EXPECT_EQ(NSBundle::mainBundle(), replacement);
  NSBundle::setMainBundle(nullptr);
  EXPECT_EQ(NSBundle::mainBundle()->searchDirectories(), original->searchDirectories());
}

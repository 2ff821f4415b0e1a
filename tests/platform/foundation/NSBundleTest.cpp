/*
 * Checks resource lookup and the property list of NSBundle. pathForResourceOfType joins a name and
 * a type with a dot and returns the path in the first listed folder that holds a file, not a
 * folder, of that name. Names that are empty or that are paths give nothing. infoDictionary parses
 * Info.plist.json, keeps the result only when it is a JSON object, and keeps its first answer, so
 * later changes to the file are not seen.
 */
#include "platform/foundation/NSBundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"

TEST(NSBundleTest, FindsTheFirstFolderHoldingTheResource) {
  TempDir first;
  TempDir second;
  // Only `second` holds the file; `first` holds a folder of the same name, which the lookup must
  // pass over.
  std::ofstream(second / "vorlund_cities.db") << "x";
  std::filesystem::create_directory(first / "vorlund_cities.db");  // a folder does not count
  NSBundle bundle({first.path(), second.path()});
  EXPECT_EQ(bundle.pathForResourceOfType("vorlund_cities", "db"),
            (second / "vorlund_cities.db").string());

  // A file now in `first` is found there, so folders are searched in the order they were given.
  std::ofstream(first / "Info.plist") << "x";
  EXPECT_EQ(bundle.pathForResourceOfType("Info", "plist"), (first / "Info.plist").string());
}

TEST(NSBundleTest, AbsentWhenNoFolderHasItOrTheNameIsAPath) {
  TempDir dir;
  std::ofstream(dir / "secret.db") << "x";
  std::filesystem::create_directory(dir / "sub");
  NSBundle bundle({dir / "sub"});
  EXPECT_EQ(bundle.pathForResourceOfType("vorlund_cities", "db"), std::nullopt);
  // "../secret" would reach secret.db in the parent folder; a name that is a path is refused.
  EXPECT_EQ(bundle.pathForResourceOfType("../secret", "db"), std::nullopt);
  EXPECT_EQ(bundle.pathForResourceOfType("", "db"), std::nullopt);
}

TEST(NSBundleTest, ThePropertyListIsReadOnceAndOnlyAnObjectCounts) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
    nlohmann::json expected;
  };
  // Each case writes the file, or none, checks the parsed result, then rewrites the file and
  // expects the same result again, which shows the first read is kept.
  const Case cases[] = {
      {"an object",
       R"({"UIMainStoryboardFile": "Main", "n": 1})",
       {{"UIMainStoryboardFile", "Main"}, {"n", 1}}},
      {"no file", std::nullopt, nlohmann::json::object()},
      {"an array", "[1, 2]", nlohmann::json::object()},
      {"damaged", R"({"UIMainStoryboardFile": )", nlohmann::json::object()},
  };
  for (const auto& c : cases) {
    TempDir dir;
    if (c.file) {
      std::ofstream(dir / "Info.plist.json") << *c.file;
    }
    NSBundle bundle({dir.path()});
    EXPECT_EQ(bundle.infoDictionary(), c.expected) << c.what;
    std::ofstream(dir / "Info.plist.json") << R"({"changed": true})";
    EXPECT_EQ(bundle.infoDictionary(), c.expected) << c.what << ": read once";
  }
  TempDir dir;
  std::ofstream(dir / "Info.plist.json") << R"({"UIMainStoryboardFile": "Main"})";
  NSBundle bundle({dir.path()});
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("UIMainStoryboardFile"), "Main");
  // A key the dictionary lacks gives JSON null.
  EXPECT_TRUE(bundle.objectForInfoDictionaryKey("NSLocationWhenInUseUsageDescription").is_null());
}

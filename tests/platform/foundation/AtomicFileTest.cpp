#include "platform/foundation/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace {
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

TEST(AtomicFileTest, ReplacesContentsWithModeAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto file = dir / "nested" / "store.json";
  ASSERT_TRUE(platform::writeFileAtomically(file, "first", 0600));
  ASSERT_TRUE(platform::writeFileAtomically(file, "second", 0600));
  EXPECT_EQ(readFile(file), "second");
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(AtomicFileTest, FailureLeavesTheOldFile) {
  TempDir dir;
  const auto file = dir / "store.json";
  ASSERT_TRUE(platform::writeFileAtomically(file, "kept"));
  // A folder where the parent should be: the temporary file cannot be made.
  EXPECT_FALSE(platform::writeFileAtomically(file / "child", "lost"));
  EXPECT_EQ(readFile(file), "kept");
}

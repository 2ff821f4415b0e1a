/*
 * Checks that readFile gives back a file's bytes exactly, including NUL, CR and 0xFF, and a file
 * larger than one read. An empty file gives an empty string, while a missing path or a folder
 * gives nullopt.
 */
#include "platform/foundation/ReadFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"

TEST(ReadFileTest, GivesEveryByteOrNothing) {
  TempDir dir;
  // The explicit length 10 keeps the embedded NUL and everything after it in the string.
  const std::string bytes("one\0two\r\n\xff", 10);
  std::ofstream(dir / "binary", std::ios::binary) << bytes;
  std::ofstream(dir / "empty");
  const std::string large(300'000, 'x');  // past one read's buffer
  std::ofstream(dir / "large") << large;

  EXPECT_EQ(platform::readFile(dir / "binary"), bytes);
  EXPECT_EQ(platform::readFile(dir / "empty"), "");
  EXPECT_EQ(platform::readFile(dir / "large"), large);
  EXPECT_EQ(platform::readFile(dir / "missing"), std::nullopt);
  EXPECT_EQ(platform::readFile(dir.path()), std::nullopt) << "a folder";
}

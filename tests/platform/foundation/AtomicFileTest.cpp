/*
 * Tests writeFileAtomically, which replaces a file's contents and may take a mode, and
 * removeStaleTemporaries. The checks cover mode bits, a missing parent folder, and keeping the old
 * contents when the write fails. They also cover writing through symbolic links to their final
 * target, refusing a loop of links, and which leftover temporaries are removed. namesIn lists a
 * folder so tests can assert that no ".tmp-" file is left.
 */
#include "platform/foundation/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "platform/foundation/ReadFile.h"

namespace fs = std::filesystem;

namespace {

// Lists only the direct entries of the folder, not those of its subfolders.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace

TEST(AtomicFileTest, ReplacesContentsWithModeAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto file = dir / "nested" / "store.json";
  // The "nested" folder does not exist yet, and the write succeeds anyway.
  ASSERT_TRUE(platform::writeFileAtomically(file, "first", 0600));
  ASSERT_TRUE(platform::writeFileAtomically(file, "second", 0600));
  EXPECT_EQ(platform::readFile(file), "second");
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // st_mode also holds the file type, so only the permission bits are compared.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{"store.json"});
}

TEST(AtomicFileTest, FailureLeavesTheOldFile) {
  TempDir dir;
  const auto file = dir / "store.json";
  ASSERT_TRUE(platform::writeFileAtomically(file, "kept"));
  // A file where the parent folder should be: the temporary cannot be made.
  EXPECT_FALSE(platform::writeFileAtomically(file / "child", "lost"));
  EXPECT_EQ(platform::readFile(file), "kept");
  // The failed write leaves no temporary behind.
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"store.json"});
}

struct LinkCase {
  const char* what;
  // Links to make, in order: name -> target as written in the link ("@" for
  // a target named by its absolute path).
  std::vector<std::pair<std::string, std::string>> links;
  // The path handed to the write, relative to the temporary folder.
  std::string writtenPath;
  // Where the new contents must land, relative to the temporary folder.
  std::string expectedTarget;
};

void expectWrittenThrough(const LinkCase& c) {
  SCOPED_TRACE(c.what);
  TempDir dir;
  fs::create_directories(dir / "real");
  std::ofstream(dir / "real" / "store.json") << "old";
  for (const auto& [name, target] : c.links) {
    // A target starting with "@" becomes an absolute path under the temporary folder. Any other
    // target is written into the link as it stands.
    fs::create_symlink(target.starts_with("@") ? dir / target.substr(1) : fs::path(target),
                       dir / name);
  }
  ASSERT_TRUE(platform::writeFileAtomically(dir / c.writtenPath, "new", 0600));
  for (const auto& [name, target] : c.links) {
    // Each link must still be a link afterwards: the write lands on the target instead of
    // replacing the link with a plain file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / name))) << name << " stays a link";
  }
  EXPECT_EQ(platform::readFile(dir / c.expectedTarget), "new");
  // Both folders are searched, because the link and its target live in different folders.
  for (const auto& folder : {dir.path(), dir / "real"}) {
    for (const auto& name : namesIn(folder)) {
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
  }
}

TEST(AtomicFileTest, ALinkIsWrittenThroughToItsFinalTarget) {
  const LinkCase cases[] = {
      {"a relative link", {{"store.json", "real/store.json"}}, "store.json", "real/store.json"},
      {"an absolute link", {{"store.json", "@real/store.json"}}, "store.json", "real/store.json"},
      {"a chain of two links",
       {{"middle.json", "real/store.json"}, {"store.json", "middle.json"}},
       "store.json",
       "real/store.json"},
      {"a link to a file not there yet",
       {{"store.json", "real/new.json"}},
       "store.json",
       "real/new.json"},
  };
  for (const auto& c : cases) {
    expectWrittenThrough(c);
  }
}

TEST(AtomicFileTest, ALoopOfLinksIsNotReplaced) {
  TempDir dir;
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  // a and b point at each other, so no final target exists; the write fails and both links are
  // kept.
  EXPECT_FALSE(platform::writeFileAtomically(dir / "a", "new"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "a")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "b")));
}

TEST(AtomicFileTest, StaleTemporariesOfTheFileAloneAreRemoved) {
  TempDir dir;
  for (const char* name : {"store.json", "store.json.tmp-Ab12Cd", "store.json.tmp-toolong",
                           "store.json.tmp-", "other.json.tmp-Ab12Cd", "store.json.damaged"}) {
    std::ofstream(dir / name) << "x";
  }
  fs::create_directory(dir / "store.json.tmp-folder");
  // Only store.json.tmp-Ab12Cd goes. A suffix of seven characters or none, another file's
  // temporary, other suffixes and a folder whose name fits the pattern are all kept.
  platform::removeStaleTemporaries(dir / "store.json");
  EXPECT_EQ(namesIn(dir.path()),
            (std::set<std::string>{"store.json", "store.json.tmp-toolong", "store.json.tmp-",
                                   "other.json.tmp-Ab12Cd", "store.json.damaged",
                                   "store.json.tmp-folder"}));
}

/*
 * Checks the key-value store kept in a JSON file. It covers absent keys, values read back by a new
 * store, removal, damaged, too deeply nested and linked files, and writers killed mid-write. The
 * fixture redirects the standard store to a fresh temporary folder through ScopedStandardDefaults,
 * so standardUserDefaults() uses dir/defaults.json. Each set writes the file right away, and the
 * file is read back directly to check what was written, including entries of kinds the store does
 * not hand out.
 */
#include "platform/foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "ScopedStandardDefaults.h"
#include "TempDir.h"
#include "platform/foundation/JsonParsing.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/ReadFile.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::filesystem::path& path) {
  // A missing or unreadable file reads as empty text, so the find calls below simply miss.
  return platform::readFile(path).value_or("");
}

// Collects bare names rather than full paths, so the set can be compared with literal file names.
std::set<std::string> entriesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

class NSUserDefaultsTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir / "defaults.json"; }
  TempDir dir;
  // Declared after `dir`, so the folder exists before the standard store is pointed at it, and
  // this scope ends before the folder is removed.
  platform::ScopedStandardDefaults standard{dir.path()};
};

}  // namespace

TEST_F(NSUserDefaultsTest, AbsentKeysReadAsZeroAndAbsent) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  // An absent key reads as 0 for numbers and as nullopt for objects and strings.
  EXPECT_EQ(defaults->floatForKey("CCLastLatitude"), 0.0f);
  EXPECT_EQ(defaults->objectForKey("CCLastCity"), std::nullopt);
  EXPECT_EQ(defaults->stringForKey("CCLastCity"), std::nullopt);
}

TEST_F(NSUserDefaultsTest, ValuesSurviveANewStoreOnTheSameFile) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setDoubleForKey(39.9102263911, "CCLastLatitude");
  defaults->setObjectForKey(NSUserDefaults::Object(std::string("北京")), "CCLastCity");
  // standardUserDefaults keeps handing back the same shared store until it is reset.
  EXPECT_EQ(NSUserDefaults::standardUserDefaults(), defaults);

  // Resetting builds a new store on the same folder, which must read back what the old store
  // wrote.
  NSUserDefaults::resetStandardUserDefaults(dir.path());
  auto reread = NSUserDefaults::standardUserDefaults();
  EXPECT_NE(reread, defaults);
  EXPECT_EQ(reread->doubleForKey("CCLastLatitude"), 39.9102263911);
  // floatForKey narrows the stored double, so it equals the float cast of the same number.
  EXPECT_EQ(reread->floatForKey("CCLastLatitude"), static_cast<float>(39.9102263911));
  EXPECT_EQ(reread->stringForKey("CCLastCity"), "北京");
  // A string entry asked for as a number reads as 0.
  EXPECT_EQ(reread->floatForKey("CCLastCity"), 0.0f);
}

TEST_F(NSUserDefaultsTest, SettingAbsentObjectRemovesTheKeyFromTheFile) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObjectForKey(NSUserDefaults::Object(std::string("朝阳区")), "CCLastAddress");
  // Asserted, since the removal check below proves nothing if the key was never written.
  ASSERT_NE(readFile(file()).find("CCLastAddress"), std::string::npos);
  defaults->setObjectForKey(std::nullopt, "CCLastAddress");
  EXPECT_EQ(defaults->objectForKey("CCLastAddress"), std::nullopt);
  EXPECT_EQ(readFile(file()).find("CCLastAddress"), std::string::npos);
}

TEST_F(NSUserDefaultsTest, DamagedFileIsMovedAsideWithOneLogLine) {
  // The closing brace is missing, so this text does not parse.
  const std::string damaged = "{\"CCLastCity\": \"北京\"";
  writeFile(file(), damaged);
  // The earlier .damaged file must survive, so the new damaged file has to go to the next free
  // suffix, .damaged.1.
  writeFile(dir / "defaults.json.damaged", "an earlier damaged file");
  platform::ScopedLogCapture log;

  auto defaults = NSUserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults->objectForKey("CCLastCity"), std::nullopt);
  EXPECT_EQ(log.messages().size(), 1u);
  EXPECT_EQ(readFile(dir / "defaults.json.damaged"), "an earlier damaged file");
  EXPECT_EQ(readFile(dir / "defaults.json.damaged.1"), damaged);

  // Later writes go to defaults.json and leave the moved file untouched.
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
  // The file that could not be moved is kept as it was; the write does not replace it.
  EXPECT_EQ(readFile(longName), "{");
}

TEST_F(NSUserDefaultsTest, EntriesOfOtherKindsAreKeptWhenTheFileIsRewritten) {
  writeFile(file(), R"({"flag": true, "list": [1, 2], "CCLastCity": "拉萨"})");
  auto defaults = NSUserDefaults::standardUserDefaults();
  // A boolean entry is not handed out as an object, yet it must not be dropped when the file is
  // written again.
  EXPECT_EQ(defaults->objectForKey("flag"), std::nullopt);
  defaults->setDoubleForKey(2.0, "CCLastLongitude");
  const auto saved = nlohmann::json::parse(readFile(file()));
  EXPECT_EQ(saved["flag"], true);
  EXPECT_EQ(saved["list"], nlohmann::json({1, 2}));
  EXPECT_EQ(saved["CCLastCity"], "拉萨");
  EXPECT_EQ(saved["CCLastLongitude"], 2.0);
}

struct NestingCase {
  std::size_t depth;  // of the whole file, the outer object included
  bool kept;
};

// An object whose one entry nests arrays down to `depth` in all.
std::string nestedObject(std::size_t depth) {
  // For depth 3 this gives {"deep": [[]]}: the outer object plus two arrays, three levels in all.
  return R"({"deep": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST_F(NSUserDefaultsTest, AFileNestedTooDeeplyIsSetAsideAndTheStoreStillWrites) {
  // A file exactly at kMaximumJsonDepth is kept, one level more is set aside, and 150,000 levels
  // checks the same for a file too deep to handle by recursion.
  const NestingCase cases[] = {
      {platform::kMaximumJsonDepth, true},
      {platform::kMaximumJsonDepth + 1, false},
      {150'000, false},  // deep enough that writing it back would overflow the stack
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    TempDir folder;
    const auto path = folder / "defaults.json";
    writeFile(path, nestedObject(c.depth));
    platform::ScopedLogCapture log;

    NSUserDefaults defaults(path);
    defaults.setDoubleForKey(1.5, "CCLastLatitude");
    // The store still writes after setting the file aside, starting from an empty set of entries.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(log.messages().size(), c.kept ? 0u : 1u);
    const auto saved = nlohmann::json::parse(readFile(path));
    EXPECT_EQ(saved.contains("deep"), c.kept);
    EXPECT_EQ(saved["CCLastLatitude"], 1.5);
    // The .damaged copy exists only when the file was set aside.
    EXPECT_EQ(fs::exists(folder / "defaults.json.damaged"), !c.kept);
  }
}

TEST_F(NSUserDefaultsTest, ALinkedFileIsWrittenThroughToItsTarget) {
  fs::create_directory(dir / "dotfiles");
  writeFile(dir / "dotfiles" / "defaults.json", R"({"CCLastCity": "拉萨"})");
  // The relative target is resolved against the link's own folder, `dir`.
  fs::create_symlink("dotfiles/defaults.json", file());

  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setDoubleForKey(2.5, "CCLastLongitude");
  // The link itself must still be there after the write, not replaced by a plain file.
  ASSERT_TRUE(fs::is_symlink(fs::symlink_status(file())));
  const auto saved = nlohmann::json::parse(readFile(dir / "dotfiles" / "defaults.json"));
  EXPECT_EQ(saved["CCLastCity"], "拉萨");
  EXPECT_EQ(saved["CCLastLongitude"], 2.5);
}

bool hasTemporary(const fs::path& folder) {
  for (const auto& name : entriesIn(folder)) {
    // The store's temporary files are recognised by ".tmp-" in their names.
    if (name.find(".tmp-") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Returns at the worst moment to kill the writer that reports each finished
// write on `ready`: while a named temporary file of its is there, or else
// once it has finished `writes` writes and is on its way through the next.
// False when the writer ended by itself.
bool waitForAMomentToKill(const fs::path& folder, int ready, int writes) {
  // Non-blocking, so read returns -1 at once when no byte is waiting, and the loop goes back to
  // checking the folder. read returns 0 only once every write end is closed, meaning the child has
  // exited.
  fcntl(ready, F_SETFL, O_NONBLOCK);
  int finished = 0;
  while (finished < writes && !hasTemporary(folder)) {
    char done = 0;
    const ssize_t n = read(ready, &done, 1);
    if (n == 0) {
      return false;
    }
    // A finished write sends one byte; a read that found nothing counts nothing.
    finished += n == 1 ? 1 : 0;
  }
  return true;
}

// A writer killed at random points of its writes, again and again, as a
// person pulling the plug would: the next launch finds one whole file and
// nothing beside it.
TEST_F(NSUserDefaultsTest, WritersKilledMidWriteLeaveOneWholeFileAndNothingElse) {
  constexpr int kCycles = 10;
  const std::string bulk(512 * 1024, 'x');  // keeps each write long
  // Seeds the file first, so every cycle, even one killed before its first write ends, should
  // still leave a value starting with `bulk`.
  NSUserDefaults(file()).setObjectForKey(NSUserDefaults::Object(bulk), "bulk");
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child closes the read end and the parent closes the write end, so the parent's read
      // sees end of file once the child is gone.
      close(ready[0]);
      NSUserDefaults writer(file());
      for (int i = 0;; ++i) {
        // Appending `i` makes each write differ from the one before it.
        writer.setObjectForKey(NSUserDefaults::Object(bulk + std::to_string(i)), "bulk");
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) {
          // _exit, so the forked child never runs the parent's test framework or static teardown.
          _exit(1);
        }
      }
    }
    close(ready[1]);
    // `1 + cycle % 3` cycles through 1, 2 and 3 finished writes, so the kills land at different
    // points in the run.
    EXPECT_TRUE(waitForAMomentToKill(dir.path(), ready[0], 1 + cycle % 3));
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child before the next cycle ensures that no two writers ever run at once.
    waitpid(child, &status, 0);
    close(ready[0]);
  }
  NSUserDefaults reopened(file());
  // After reopening, the folder must hold defaults.json alone, with no temporary file left over
  // from a killed write.
  EXPECT_EQ(entriesIn(dir.path()), std::set<std::string>{"defaults.json"});
  const auto bulkValue = reopened.stringForKey("bulk");
  ASSERT_TRUE(bulkValue);
  EXPECT_TRUE(bulkValue->starts_with(bulk));
}

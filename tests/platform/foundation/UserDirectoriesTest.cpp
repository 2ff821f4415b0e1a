#include "platform/foundation/UserDirectories.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "TempDir.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(UserDirectoriesTest, ConfigFollowsXdgOnlyWhenAbsolute) {
  TempDir home;
  ScopedEnv h("HOME", home.path().c_str());
  {
    ScopedEnv x("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(platform::configDirectory(), "/somewhere/config");
  }
  ScopedEnv x("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(platform::configDirectory(), home / ".config");
}

TEST(UserDirectoriesTest, DocumentsFromEnvironmentThenUserDirsThenHome) {
  TempDir home;
  ScopedEnv h("HOME", home.path().c_str());
  ScopedEnv c("XDG_CONFIG_HOME", nullptr);
  ScopedEnv d("XDG_DOCUMENTS_DIR", nullptr);
  EXPECT_EQ(platform::documentsDirectory(), home / "Documents");

  std::filesystem::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\n";
  EXPECT_EQ(platform::documentsDirectory(), home / "文档");

  ScopedEnv d2("XDG_DOCUMENTS_DIR", "/data/docs");
  EXPECT_EQ(platform::documentsDirectory(), "/data/docs");
}

/*
 * Checks where the config and documents folders come from. Config is XDG_CONFIG_HOME when it is
 * absolute, and HOME/.config otherwise. Documents come from XDG_DOCUMENTS_DIR, then from
 * user-dirs.dirs in the config folder with $HOME expanded, then HOME/Documents.
 * ScopedEnvironmentVariable sets a variable, or unsets it for nullptr, for its scope.
 */
#include "platform/foundation/UserDirectories.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ScopedEnvironmentVariable.h"
#include "TempDir.h"

TEST(UserDirectoriesTest, ConfigFollowsXdgOnlyWhenAbsolute) {
  TempDir home;
  ScopedEnvironmentVariable h("HOME", home.path().c_str());
  {
    ScopedEnvironmentVariable x("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(platform::configDirectory(), "/somewhere/config");
  }
  // A relative value is ignored, so the folder falls back to HOME/.config.
  ScopedEnvironmentVariable x("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(platform::configDirectory(), home / ".config");
}

TEST(UserDirectoriesTest, DocumentsFromEnvironmentThenUserDirsThenHome) {
  TempDir home;
  ScopedEnvironmentVariable h("HOME", home.path().c_str());
  // Unset, so the config folder is HOME/.config, where user-dirs.dirs is written below.
  ScopedEnvironmentVariable c("XDG_CONFIG_HOME", nullptr);
  ScopedEnvironmentVariable d("XDG_DOCUMENTS_DIR", nullptr);
  EXPECT_EQ(platform::documentsDirectory(), home / "Documents");

  std::filesystem::create_directories(home / ".config");
  // The $HOME written in the file must expand to the HOME variable set above.
  std::ofstream(home / ".config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\n";
  EXPECT_EQ(platform::documentsDirectory(), home / "文档");

  // The environment variable wins over the file.
  ScopedEnvironmentVariable d2("XDG_DOCUMENTS_DIR", "/data/docs");
  EXPECT_EQ(platform::documentsDirectory(), "/data/docs");
}

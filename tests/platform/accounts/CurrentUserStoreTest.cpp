/*
 * Tests CurrentUserStore on a file inside a temporary folder. Saving then loading round-trips
 * every field except the password, and the file gets owner-only permissions. A missing file loads
 * as no user, and so do malformed JSON, a file lacking a string objectId, and an oversized file.
 */
#include "platform/accounts/CurrentUserStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempDir.h"

namespace {

class CurrentUserStoreTest : public testing::Test {
 protected:
  void write(const std::string& contents) {
    // TempDir does not make the weather-app subfolder, so write creates it before opening the
    // file.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << contents;
  }

  TempDir dir;
  std::filesystem::path file = dir / "weather-app" / "current-user.json";
  CurrentUserStore store{file};
};

}  // namespace

TEST_F(CurrentUserStoreTest, KeepsEverythingButThePasswordInAFileForItsOwnerOnly) {
  AccountUser user;
  user.setObjectId("id1");
  user.setUsername("李");
  user.setEmail("li@example.com");
  user.setSessionToken("token");
  user.setPassword("secret");
  ASSERT_TRUE(store.save(user));

  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // The mask drops the file-type bits and keeps the permissions; 0600 means read and write for the
  // owner, with nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(file);
  const std::string contents{std::istreambuf_iterator<char>(in), {}};
  // The raw file is searched as well as the loaded user. This shows the password is absent on
  // disk, not merely dropped on load.
  EXPECT_EQ(contents.find("secret"), std::string::npos);

  const auto loaded = store.load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->objectId(), "id1");
  EXPECT_EQ(loaded->username(), "李");
  EXPECT_EQ(loaded->email(), "li@example.com");
  EXPECT_EQ(loaded->sessionToken(), "token");
  EXPECT_FALSE(loaded->password());
}

TEST_F(CurrentUserStoreTest, AUserWithoutAnEmailLoadsWithoutOne) {
  AccountUser user;
  user.setObjectId("id1");
  user.setUsername("li");
  user.setSessionToken("token");
  ASSERT_TRUE(store.save(user));
  const auto loaded = store.load();
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->email());
}

TEST_F(CurrentUserStoreTest, NoFileOrAFileWithoutAUserIsNoUser) {
  EXPECT_FALSE(store.load());
  for (const char* contents :
       {"", "{", "[]", R"({"username": "li"})", R"({"objectId": 1, "sessionToken": "t"})"}) {
    write(contents);
    EXPECT_FALSE(store.load()) << contents;
  }
  // The contents are 100 KiB of blanks followed by an otherwise well-formed user, so the refusal
  // comes from size alone.
  write(std::string(100 * 1024, ' ') + R"({"objectId": "a", "sessionToken": "t"})");
  EXPECT_FALSE(store.load()) << "far too large to be ours";
  EXPECT_TRUE(store.remove());
  EXPECT_FALSE(std::filesystem::exists(file));
}

/*
 * Tests the user-information screen, which fills its name and email labels from the account
 * client's current user when its view loads. storeCurrentUser writes a user to the current-user
 * file and restarts the client, so each case begins as a launch that finds that user. open then
 * loads the screen from the storyboard.
 */
#include "accounts/userinfoViewController.h"

#include "AccountScreens.h"
#include "platform/accounts/CurrentUserStore.h"

namespace {

class userinfoViewControllerTest : public AccountScreens {
 protected:
  // The current user as a launch finds it in the store.
  void storeCurrentUser(const std::optional<std::string>& name,
                        const std::optional<std::string>& email) {
    AccountUser user;
    user.setObjectId("id");
    user.setSessionToken("token");
    user.setUsername(name);
    user.setEmail(email);
    // The save must succeed before the restart, so that the next screen reads the stored user and
    // not one left over from an earlier case.
    ASSERT_TRUE(CurrentUserStore(environment.currentUserFile()).save(user));
    environment.restartClient();
  }
};

struct LabelCase {
  bool stored;
  std::optional<std::string> name;
  std::optional<std::string> email;
};

}  // namespace

TEST_F(userinfoViewControllerTest, ShowsTheCurrentUsersNameAndEmailOrNothing) {
  // A missing name or email leaves that label with no text, an empty email shows as empty, and
  // with no stored user both labels have no text.
  const LabelCase cases[] = {
      {true, "李雷", "li@example.com"},       {true, "li", std::nullopt},
      {true, std::nullopt, "li@example.com"}, {true, "li", ""},
      {false, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    if (c.stored) {
      storeCurrentUser(c.name, c.email);
    } else {
      CurrentUserStore(environment.currentUserFile()).remove();
      environment.restartClient();
    }
    const auto screen = open<userinfoViewController>("userinfoVC");
    EXPECT_EQ(screen->usernameLabel()->text(), c.name);
    EXPECT_EQ(screen->emailLabel()->text(), c.email);
    EXPECT_EQ(screen->usericonView()->image(), "usericon") << "left as the storyboard made it";
  }
}

TEST_F(userinfoViewControllerTest, ReadsTheCurrentUserOnceWhenTheViewLoads) {
  storeCurrentUser("li", "li@example.com");
  const auto screen = open<userinfoViewController>("userinfoVC");
  // Storing a different user after the view has loaded leaves the labels unchanged.
  storeCurrentUser("wang", "wang@example.com");
  EXPECT_EQ(screen->usernameLabel()->text(), "li");
  EXPECT_EQ(screen->emailLabel()->text(), "li@example.com");
}

TEST_F(userinfoViewControllerTest, ShowsTheUserOfAnEarlierLaunch) {
  auto user = UserAccountClient::newUser();
  user->setUsername("li");
  user->setPassword("pw");
  user->setEmail("li@example.com");
  // The sign-up is settled and the client restarted, so the user comes back from the store as it
  // would on a later launch.
  UserAccountClient::signUpInBackground(user, nullptr);
  settle();
  environment.restartClient();
  const auto screen = open<userinfoViewController>("userinfoVC");
  EXPECT_EQ(screen->usernameLabel()->text(), "li");
  EXPECT_EQ(screen->emailLabel()->text(), "li@example.com");
}

TEST_F(userinfoViewControllerTest, OutletsAreWeak) {
  const auto screen = open<userinfoViewController>("userinfoVC");
  // Removing the name label from its superview leaves its getter null while the email label stays.
  screen->usernameLabel()->removeFromSuperview();
  EXPECT_FALSE(screen->usernameLabel());
  EXPECT_TRUE(screen->emailLabel());
}

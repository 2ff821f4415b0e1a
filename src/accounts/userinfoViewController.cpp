/*
 * Fills the user information screen once, when its view loads, from the user-account client's
 * current user, and lets the storyboard connect its three outlets by the names it gives them.
 */
#include "accounts/userinfoViewController.h"

#include "platform/accounts/UserAccountClient.h"

void userinfoViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // No user, or a user without the value, leaves the label without text.
  if (auto label = usernameLabel()) {
    const auto user = UserAccountClient::currentUser();
    label->setText(user ? user->username() : std::nullopt);
  }
  if (auto label = emailLabel()) {
    const auto user = UserAccountClient::currentUser();
    label->setText(user ? user->email() : std::nullopt);
  }
}

void userinfoViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
}

void userinfoViewController::setValueForKey(const platform::KeyValue& value,
                                            const std::string& key) {
  // Built on the first call; each key is paired with the member its outlet is stored in.
  static const platform::KeyBinding<userinfoViewController> outlets[] = {
      platform::outletBinding("usericonView", &userinfoViewController::usericonView_),
      platform::outletBinding("usernameLabel", &userinfoViewController::usernameLabel_),
      platform::outletBinding("emailLabel", &userinfoViewController::emailLabel_),
  };
  setValueForKeyFromBindings<userinfoViewController>(outlets, value, key);
}

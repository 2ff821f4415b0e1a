#pragma once

#include <memory>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

// The user information screen, storyboard ID "userinfoVC": the current
// user's user name and e-mail address, read once when the view loads.
class userinfoViewController : public UIViewController {
 public:
  const char* className() const override { return "userinfoViewController"; }

  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;

  // The storyboard connects the outlets by name.
  void setValueForKey(const platform::KeyValue& value, const std::string& key) override;

  // Left as the storyboard made it.
  std::shared_ptr<UIImageView> usericonView() const { return usericonView_.lock(); }
  void setUsericonView(const std::shared_ptr<UIImageView>& view) { usericonView_ = view; }
  std::shared_ptr<UILabel> usernameLabel() const { return usernameLabel_.lock(); }
  void setUsernameLabel(const std::shared_ptr<UILabel>& label) { usernameLabel_ = label; }
  std::shared_ptr<UILabel> emailLabel() const { return emailLabel_.lock(); }
  void setEmailLabel(const std::shared_ptr<UILabel>& label) { emailLabel_ = label; }

 private:
  std::weak_ptr<UIImageView> usericonView_;
  std::weak_ptr<UILabel> usernameLabel_;
  std::weak_ptr<UILabel> emailLabel_;
};

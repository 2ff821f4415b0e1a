#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIViewController.h"

// A stack of screens that owns them. The top screen's view fills the
// controller's view, under the navigation bar. Headless, a transition takes
// no time; each push and pop is recorded with its `animated` flag.
class UINavigationController : public UIViewController {
 public:
  struct Transition {
    enum class Kind { Push, Pop };
    Kind kind;
    bool animated;
    std::weak_ptr<UIViewController> controller;
  };

  static std::shared_ptr<UINavigationController> initWithRootViewController(
      const std::shared_ptr<UIViewController>& root);

  const char* className() const override { return "UINavigationController"; }

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
  std::shared_ptr<UIViewController> topViewController() const;
  const std::shared_ptr<UINavigationBar>& navigationBar() const { return bar_; }
  const std::vector<Transition>& transitions() const { return transitions_; }

  // Loads the screen's view, makes it the top and shows it. A screen already
  // in a navigation stack is refused with a log line.
  void pushViewControllerAnimated(const std::shared_ptr<UIViewController>& controller,
                                  bool animated);
  // Answers the screen taken off, or none at the root.
  std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
  std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);

  // A person's tap on the bar's back button: an animated pop.
  void tapBackButton();

 protected:
  void loadView() override;

 private:
  void showTop();
  void layoutContent(UIView& root);

  std::vector<std::shared_ptr<UIViewController>> stack_;
  std::shared_ptr<UINavigationBar> bar_ = std::make_shared<UINavigationBar>();
  std::weak_ptr<UIView> shownView_;
  std::vector<Transition> transitions_;
};

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIViewController.h"

// A stack of screens that owns them. The top screen's view fills the
// controller's view, under the navigation bar. Each push and pop is recorded
// with its `animated` flag. Headless, a transition takes no time; in a window
// with animations on, an animated one slides the new top in from the right
// (or the old one out to the right) while the window's clock runs. A slide
// takes no touches, and the next push or pop ends it at once.
class UINavigationController : public UIViewController {
 public:
  struct Transition {
    enum class Kind { Push, Pop };
    Kind kind;
    bool animated;
    std::weak_ptr<UIViewController> controller;
  };

  static constexpr double kSlideDuration = 0.35;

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

  // How far the running slide has come, 0 to 1 (eased); none when none runs.
  std::optional<double> slideProgress() const;

 protected:
  void loadView() override;

 private:
  // A slide of the top view: `from` leaves, `to` stays.
  struct Slide {
    Transition::Kind kind;
    std::weak_ptr<UIView> from;
    std::weak_ptr<UIView> to;
    double elapsed = 0;
    unsigned serial = 0;
  };

  std::shared_ptr<UIViewController> popOne(bool animated);
  void showTop(std::optional<Transition::Kind> slide);
  bool startSlide(Transition::Kind kind, const std::shared_ptr<UIView>& from,
                  const std::shared_ptr<UIView>& to);
  bool advanceSlide(unsigned serial, double seconds);
  void finishSlide();
  void layoutContent(UIView& root);

  std::vector<std::shared_ptr<UIViewController>> stack_;
  std::shared_ptr<UINavigationBar> bar_ = std::make_shared<UINavigationBar>();
  std::weak_ptr<UIView> shownView_;
  std::vector<Transition> transitions_;
  std::optional<Slide> slide_;
  unsigned slides_ = 0;
};

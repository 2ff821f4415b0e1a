#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/uikit/KeyValueBinding.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIView.h"

class UINavigationController;
class UIStoryboard;

// One screen. Its root view is made on first use (loadView, then the scene's
// view builder when it comes from a storyboard, then viewDidLoad, once). A
// screen holds the screen it presents; it knows its navigation controller and
// its presenter weakly.
class UIViewController : public std::enable_shared_from_this<UIViewController> {
 public:
  // Builds a storyboard scene's views into the root view and connects the
  // screen's outlets and actions, before viewDidLoad.
  using ViewBuilder = std::function<void(UIViewController&, UIView&)>;

  UIViewController();
  virtual ~UIViewController();
  UIViewController(const UIViewController&) = delete;
  UIViewController& operator=(const UIViewController&) = delete;

  virtual const char* className() const { return "UIViewController"; }

  std::shared_ptr<UIView> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  void setViewBuilder(ViewBuilder builder) { viewBuilder_ = std::move(builder); }

  virtual void viewDidLoad() {}
  virtual void didReceiveMemoryWarning() {}

  // Key-value coding by name (setValue:forKey:), as a storyboard connects the
  // outlets and a presenter hands a value over. A screen answers its own keys
  // and passes the others on to this base, which sends them to
  // setValueForUndefinedKey; that logs the key and changes nothing.
  virtual void setValueForKey(const platform::KeyValue& value, const std::string& key);
  virtual void setValueForUndefinedKey(const platform::KeyValue& value, const std::string& key);
  // The screen's action for a selector such as "inquire:", bound to the
  // screen weakly; none for a selector the screen does not answer.
  virtual platform::ControlAction actionForSelector(const std::string& selector);

  // The title, shown by the navigation bar; setting it sets the navigation
  // item's title too.
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);
  const std::shared_ptr<UINavigationItem>& navigationItem() const { return navigationItem_; }
  std::shared_ptr<UINavigationController> navigationController() const;
  std::shared_ptr<UIStoryboard> storyboard() const { return storyboard_; }

  // Modal presentation. Headless, an animation takes no time: the completion
  // runs before the call returns; `animated` is only recorded. A screen that
  // is already presenting another refuses, as the platform does, with a log line.
  void presentViewControllerAnimatedCompletion(const std::shared_ptr<UIViewController>& controller,
                                               bool animated, std::function<void()> completion);
  // Dismisses what this screen presents or, when it presents nothing, itself.
  void dismissViewControllerAnimatedCompletion(bool animated, std::function<void()> completion);
  std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
  std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }
  // Whether the last presentation of this screen was animated.
  bool wasPresentedAnimated() const { return presentedAnimated_; }

 protected:
  // Makes the root view: a plain view the size of the main screen.
  virtual void loadView();
  // For subclasses: sets `key` from the screen's own table, logging a value
  // of the wrong kind; a key not in the table goes to the base's handling.
  template <class Owner>
  void setValueForKeyFromBindings(std::span<const platform::KeyBinding<Owner>> bindings,
                                  const platform::KeyValue& value, const std::string& key) {
    const auto* binding = platform::findKeyBinding(bindings, key);
    if (!binding) {
      UIViewController::setValueForKey(value, key);
    } else if (!binding->set(static_cast<Owner&>(*this), value)) {
      logWrongKindForKey(key);
    }
  }
  void logWrongKindForKey(const std::string& key) const;

  void setView(std::shared_ptr<UIView> view) { view_ = std::move(view); }

 private:
  friend class UINavigationController;
  friend class UIStoryboard;

  std::shared_ptr<UIView> view_;
  bool loadingView_ = false;
  ViewBuilder viewBuilder_;
  std::optional<std::string> title_;
  std::shared_ptr<UINavigationItem> navigationItem_;
  std::weak_ptr<UINavigationController> navigationController_;
  std::shared_ptr<UIStoryboard> storyboard_;
  std::shared_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  bool presentedAnimated_ = false;
};

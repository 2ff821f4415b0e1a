/*
 * Gives a screen its lazily made root view and its modal presentation links. The first view() call
 * runs loadView, the storyboard builder and viewDidLoad in that order, guarded against re-entry.
 * Presenting holds the presented screen strongly, gives it a weak link back and adds its view to
 * the presenter's window; dismissing clears both links and removes that view. Unknown key-value
 * keys are only logged.
 */
#include "platform/uikit/UIViewController.h"

#include "platform/foundation/NSLog.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

UIViewController::UIViewController() : navigationItem_(std::make_shared<UINavigationItem>()) {}

UIViewController::~UIViewController() = default;

// While loading, a nested call returns whatever view_ holds so far instead of loading again;
// viewDidLoad runs after the flag clears, so it may call view().
std::shared_ptr<UIView> UIViewController::view() {
  if (!view_ && !loadingView_) {
    loadingView_ = true;
    loadView();
    // Falls back to a screen-sized view when an override of loadView sets none.
    if (!view_) {
      view_ = std::make_shared<UIView>(UIScreen::mainScreen()->bounds());
    }
    if (viewBuilder_) {
      viewBuilder_(*this, *view_);
    }
    loadingView_ = false;
    viewDidLoad();
  }
  return view_;
}

void UIViewController::loadView() {
  view_ = std::make_shared<UIView>(UIScreen::mainScreen()->bounds());
}

void UIViewController::setValueForKey(const platform::KeyValue& value, const std::string& key) {
  setValueForUndefinedKey(value, key);
}

void UIViewController::setValueForUndefinedKey(const platform::KeyValue&, const std::string& key) {
  NSLog(std::string("[") + className() +
        " setValue:forUndefinedKey:]: this class is not key value coding-compliant for the key " +
        key + ".");
}

void UIViewController::logWrongKindForKey(const std::string& key) const {
  NSLog(std::string("[") + className() + " setValue:forKey:]: the value for the key " + key +
        " is of the wrong kind; nothing was set.");
}

platform::ControlAction UIViewController::actionForSelector(const std::string&) {
  return nullptr;
}

void UIViewController::setTitle(std::optional<std::string> title) {
  title_ = title;
  navigationItem_->setTitle(std::move(title));
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
  return navigationController_.lock();
}

void UIViewController::presentViewControllerAnimatedCompletion(
    const std::shared_ptr<UIViewController>& controller, bool animated,
    std::function<void()> completion) {
  if (!controller) {
    return;
  }
  // A second presentation is refused with a log line; the completion does not run.
  if (presented_) {
    NSLog(std::string("Warning: Attempt to present ") + controller->className() + " on " +
          className() + " which is already presenting " + presented_->className());
    return;
  }
  presented_ = controller;
  controller->presenting_ = weak_from_this();
  controller->presentedAnimated_ = animated;
  // Loads the presented view, running its viewDidLoad, even when there is no window to add it to.
  const auto presentedView = controller->view();
  // A presenter whose view is not loaded, or not in a window, still records the links, but nothing
  // is shown.
  if (auto window = isViewLoaded() ? view_->window() : nullptr) {
    presentedView->setFrame(window->bounds());
    window->addSubview(presentedView);
  }
  if (completion) {
    completion();
  }
}

void UIViewController::dismissViewControllerAnimatedCompletion(bool animated,
                                                               std::function<void()> completion) {
  if (!presented_) {
    // Nothing presented: the call goes to the presenter, which dismisses this screen; a screen
    // with neither link does nothing and the completion does not run.
    if (auto presenter = presentingViewController()) {
      presenter->dismissViewControllerAnimatedCompletion(animated, std::move(completion));
    }
    return;
  }
  // The local keeps the presented screen alive while its link and view are taken down.
  const auto gone = std::move(presented_);
  presented_.reset();
  gone->presenting_.reset();
  if (gone->isViewLoaded()) {
    gone->view_->removeFromSuperview();
  }
  if (completion) {
    completion();
  }
}

#include "platform/uikit/UINavigationController.h"

#include <algorithm>

#include "platform/foundation/NSLog.h"
#include "platform/uikit/UILayoutContainerView.h"
#include "platform/uikit/UIScreen.h"

std::shared_ptr<UINavigationController> UINavigationController::initWithRootViewController(
    const std::shared_ptr<UIViewController>& root) {
  auto controller = std::make_shared<UINavigationController>();
  if (root) {
    root->navigationController_ = controller;
    controller->stack_.push_back(root);
  }
  return controller;
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

void UINavigationController::loadView() {
  auto root = std::make_shared<UILayoutContainerView>(UIScreen::mainScreen()->bounds());
  root->setBackgroundColor(UIColor::whiteColor());
  std::weak_ptr<UINavigationController> weak =
      std::static_pointer_cast<UINavigationController>(shared_from_this());
  root->setLayoutHandler([weak](UIView& view) {
    if (auto self = weak.lock()) {
      self->layoutContent(view);
    }
  });
  bar_->setBackAction([weak] {
    if (auto self = weak.lock()) {
      self->tapBackButton();
    }
  });
  setView(root);
  showTop();
}

void UINavigationController::pushViewControllerAnimated(
    const std::shared_ptr<UIViewController>& controller, bool animated) {
  if (!controller) {
    return;
  }
  if (controller->navigationController()) {
    NSLog(std::string("Pushing a ") + controller->className() +
          " that is already in a navigation stack is not supported");
    return;
  }
  controller->navigationController_ =
      std::static_pointer_cast<UINavigationController>(shared_from_this());
  stack_.push_back(controller);
  transitions_.push_back(Transition{Transition::Kind::Push, animated, controller});
  controller->view();
  showTop();
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
  if (stack_.size() < 2) {
    return nullptr;
  }
  auto popped = std::move(stack_.back());
  stack_.pop_back();
  popped->navigationController_.reset();
  transitions_.push_back(Transition{Transition::Kind::Pop, animated, popped});
  showTop();
  return popped;
}

std::vector<std::shared_ptr<UIViewController>>
UINavigationController::popToRootViewControllerAnimated(bool animated) {
  std::vector<std::shared_ptr<UIViewController>> popped;
  while (stack_.size() > 1) {
    popped.push_back(popViewControllerAnimated(animated));
  }
  return popped;
}

void UINavigationController::tapBackButton() {
  popViewControllerAnimated(true);
}

// Swaps the shown screen's view for the top screen's.
void UINavigationController::showTop() {
  if (!isViewLoaded()) {
    return;
  }
  auto root = view();
  auto top = topViewController();
  auto topView = top ? top->view() : nullptr;
  auto shown = shownView_.lock();
  if (shown && shown != topView && shown->superview() == root) {
    shown->removeFromSuperview();
  }
  if (topView) {
    topView->setFrame(root->bounds());
    root->insertSubviewAtIndex(topView, 0);
  }
  shownView_ = topView;
  const auto below = stack_.size() >= 2 ? stack_[stack_.size() - 2] : nullptr;
  bar_->setItems(top ? top->navigationItem() : nullptr, below ? below->navigationItem() : nullptr);
  root->addSubview(bar_);
}

void UINavigationController::layoutContent(UIView& root) {
  if (auto shown = shownView_.lock()) {
    shown->setFrame(root.bounds());
  }
  bar_->setFrame(CGRectMake(0, UINavigationBar::kStatusBarHeight, root.bounds().size.width,
                            UINavigationBar::kHeight));
}

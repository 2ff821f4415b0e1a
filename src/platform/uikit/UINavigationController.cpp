/*
 * Keeps the screen stack and the shown view in step. Push and pop change the stack, record a
 * Transition, then call showTop, which puts the top view into the container view, refreshes the
 * bar and, when the window animates, starts a slide. The slide lives in slide_: the window's
 * animation callback advances it through advanceSlide, and layoutContent reads it to place both
 * views at each layout pass. finishSlide ends it, removes the leaving view and turns touches back
 * on. Every callback holds the controller weakly, so a released controller stops its animation and
 * layout handler.
 */
#include "platform/uikit/UINavigationController.h"

#include <algorithm>

#include "platform/foundation/NSLog.h"
#include "platform/uikit/UILayoutContainerView.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

namespace {

// The view beneath moves a third as far as the sliding one, as on the phone.
constexpr double kParallax = 0.3;

// Fast at first, settling at the end.
double easeOut(double t) {
  // Cubic ease-out, with t clamped to 0..1. For example, t = 0.5 leaves rest = 0.5 and gives 1 -
  // 0.125 = 0.875, so most of the distance is covered in the first half.
  const double rest = 1 - std::clamp(t, 0.0, 1.0);
  return 1 - rest * rest * rest;
}

// Moves the view to a full bounds-sized frame shifted right by x. A view already released is
// skipped.
void placeAtX(const std::shared_ptr<UIView>& view, const CGRect& bounds, double x) {
  if (view) {
    view->setFrame(
        CGRectMake(bounds.origin.x + x, bounds.origin.y, bounds.size.width, bounds.size.height));
  }
}

}  // namespace

std::shared_ptr<UINavigationController> UINavigationController::initWithRootViewController(
    const std::shared_ptr<UIViewController>& root) {
  auto controller = std::make_shared<UINavigationController>();
  if (root) {
    // The root learns its controller before it joins the stack. A null root leaves the stack
    // empty.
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
  // The handlers capture a weak reference, so the view and the bar, which the controller owns, do
  // not keep it alive.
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
  // There is no slide at load, so the top view simply appears.
  showTop(std::nullopt);
}

void UINavigationController::pushViewControllerAnimated(
    const std::shared_ptr<UIViewController>& controller, bool animated) {
  if (!controller) {
    return;
  }
  // This check runs before anything changes, so a refused push leaves the stack and the
  // transitions untouched.
  if (controller->navigationController()) {
    NSLog(std::string("Pushing a ") + controller->className() +
          " that is already in a navigation stack is not supported");
    return;
  }
  controller->navigationController_ =
      std::static_pointer_cast<UINavigationController>(shared_from_this());
  stack_.push_back(controller);
  transitions_.push_back(Transition{Transition::Kind::Push, animated, controller});
  // Loads the pushed screen's view even while this controller's view is unloaded and showTop
  // returns early.
  controller->view();
  showTop(animated ? std::optional(Transition::Kind::Push) : std::nullopt);
}

// Expects a non-empty stack; its callers keep the root. It does not call showTop, so popToRoot can
// remove several screens and show the result once.
std::shared_ptr<UIViewController> UINavigationController::popOne(bool animated) {
  auto popped = std::move(stack_.back());
  stack_.pop_back();
  popped->navigationController_.reset();
  transitions_.push_back(Transition{Transition::Kind::Pop, animated, popped});
  return popped;
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
  // The root is never popped. A stack of one screen, or none, answers null.
  if (stack_.size() < 2) {
    return nullptr;
  }
  auto popped = popOne(animated);
  showTop(animated ? std::optional(Transition::Kind::Pop) : std::nullopt);
  return popped;
}

// One slide, from the top screen straight to the root.
std::vector<std::shared_ptr<UIViewController>>
UINavigationController::popToRootViewControllerAnimated(bool animated) {
  std::vector<std::shared_ptr<UIViewController>> popped;
  // Each popped screen gets its own Pop transition. The single showTop afterwards slides from the
  // old top straight to the root's view.
  while (stack_.size() > 1) {
    popped.push_back(popOne(animated));
  }
  if (!popped.empty()) {
    showTop(animated ? std::optional(Transition::Kind::Pop) : std::nullopt);
  }
  return popped;
}

void UINavigationController::tapBackButton() {
  popViewControllerAnimated(true);
}

// Swaps the shown screen's view for the top screen's, sliding when asked to
// and the window animates.
void UINavigationController::showTop(std::optional<Transition::Kind> slide) {
  if (!isViewLoaded()) {
    return;
  }
  // Any running slide ends first, so its leaving view is gone and frames are settled before the
  // new swap.
  finishSlide();
  auto root = view();
  auto top = topViewController();
  auto topView = top ? top->view() : nullptr;
  auto shown = shownView_.lock();
  const bool changes = shown && topView && shown != topView && shown->superview() == root;
  const auto window = root->window();
  // With no window, or with the window's animations off, the swap is immediate.
  const bool sliding = slide && changes && window && window->animationsEnabled();
  // Without a slide the old view leaves now. With a slide it stays in place until finishSlide.
  if (shown && shown != topView && shown->superview() == root && !sliding) {
    shown->removeFromSuperview();
  }
  if (topView) {
    topView->setFrame(root->bounds());
    // A pushed view slides in above the one it covers; a popped one slides
    // out above the one it uncovers.
    const bool above = sliding && *slide == Transition::Kind::Push;
    // Index 0 puts the view beneath every other child, the bar included. Index 1 puts a pushed
    // view above the child at index 0.
    root->insertSubviewAtIndex(topView, above ? 1 : 0);
  }
  shownView_ = topView;
  // The screen just below the top gives the bar its back item. At the root there is none.
  const auto below = stack_.size() >= 2 ? stack_[stack_.size() - 2] : nullptr;
  bar_->setItems(top ? top->navigationItem() : nullptr, below ? below->navigationItem() : nullptr);
  root->addSubview(bar_);
  if (sliding) {
    startSlide(*slide, shown, topView);
  }
}

bool UINavigationController::startSlide(Transition::Kind kind, const std::shared_ptr<UIView>& from,
                                        const std::shared_ptr<UIView>& to) {
  const auto root = view();
  const auto window = root->window();
  if (!window) {
    return false;
  }
  // Keys must not reach a screen on its way out.
  if (auto focus = window->firstResponder(); focus && focus->isDescendantOfView(*from)) {
    focus->resignFirstResponder();
  }
  // Each slide gets a new serial. A leftover callback from an earlier slide sees a different
  // serial and stops.
  slide_ = Slide{kind, from, to, 0, ++slides_};
  // Touches stay off until finishSlide turns them back on.
  root->setUserInteractionEnabled(false);
  std::weak_ptr<UINavigationController> weak =
      std::static_pointer_cast<UINavigationController>(shared_from_this());
  window->addAnimation([weak, serial = slide_->serial](double seconds) {
    auto self = weak.lock();
    // Returning false ends the window's animation. That happens once the controller is gone or
    // once its slide has ended or been replaced.
    return self && self->advanceSlide(serial, seconds);
  });
  return true;
}

bool UINavigationController::advanceSlide(unsigned serial, double seconds) {
  if (!slide_ || slide_->serial != serial) {
    return false;
  }
  slide_->elapsed += seconds;
  // Example: with 0.1-second steps, elapsed reaches 0.1, 0.2, 0.3 and then 0.4. The fourth step
  // passes 0.35 and finishes the slide.
  if (slide_->elapsed >= kSlideDuration) {
    finishSlide();
    return false;
  }
  return true;
}

void UINavigationController::finishSlide() {
  if (!slide_) {
    return;
  }
  const auto from = slide_->from.lock();
  // Cleared before the view work, so slideProgress and layoutContent already see no slide.
  slide_.reset();
  const auto root = view();
  root->setUserInteractionEnabled(true);
  // The leaving view is removed only if it is still in the container and has not become the shown
  // view again.
  if (from && from != shownView_.lock() && from->superview() == root) {
    from->removeFromSuperview();
  }
  if (auto shown = shownView_.lock()) {
    // Snaps the shown view back to the full bounds, dropping any offset left from the slide.
    shown->setFrame(root->bounds());
  }
}

std::optional<double> UINavigationController::slideProgress() const {
  if (!slide_) {
    return std::nullopt;
  }
  return easeOut(slide_->elapsed / kSlideDuration);
}

void UINavigationController::layoutContent(UIView& root) {
  const CGRect bounds = root.bounds();
  if (slide_) {
    const double width = bounds.size.width;
    const double p = easeOut(slide_->elapsed / kSlideDuration);
    const bool push = slide_->kind == Transition::Kind::Push;
    // Example, a push at p = 0.5 on a 375-point width: from sits at -56.25 (0.3 × 375 × 0.5) and
    // to sits at 187.5. A pop mirrors this: from moves right by width × p, and to comes in from
    // -0.3 × width toward 0.
    placeAtX(slide_->from.lock(), bounds, push ? -kParallax * width * p : width * p);
    placeAtX(slide_->to.lock(), bounds, push ? width * (1 - p) : -kParallax * width * (1 - p));
  } else if (auto shown = shownView_.lock()) {
    shown->setFrame(bounds);
  }
  // The bar is always placed 20 points down, below the status bar strip, and is 44 points tall,
  // whether or not a slide runs.
  bar_->setFrame(CGRectMake(0, UINavigationBar::kStatusBarHeight, bounds.size.width,
                            UINavigationBar::kHeight));
}

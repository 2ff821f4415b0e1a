/*
 * Routes a front end's input to views and keeps the window's key-window, focus, touch and
 * animation state. sendEvent sorts events by type. Touches go through touchTargetAt to the nearest
 * view that handles touches, scrolls go to the nearest table, and text and keys go to keyTarget's
 * UIKeyInput. Every lookup stays inside modalView while one is up. The touched view is held weakly
 * in touched_ from touchDown to touchUp, and each new touch or scroll first ends an earlier
 * unreleased one. The gesture helpers at the end build events and pass them through sendEvent,
 * just as a front end does.
 */
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <vector>

#include "platform/uikit/TextEditing.h"
#include "platform/uikit/UIKeyInput.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"

namespace {

// A function-local static holding the window weakly, so destroying the key window makes
// keyWindow() answer null rather than keeping the window alive.
std::weak_ptr<UIWindow>& keyWindowSlot() {
  static std::weak_ptr<UIWindow> slot;
  return slot;
}

UIEvent touchEvent(UIEvent::Type type, CGPoint location) {
  UIEvent event;
  event.type = type;
  event.location = location;
  return event;
}

UIEvent textEvent(std::string text) {
  UIEvent event;
  event.type = UIEvent::Type::Text;
  event.text = std::move(text);
  return event;
}

UIEvent keyEvent(UIEvent::Key key) {
  UIEvent event;
  event.type = UIEvent::Type::Key;
  event.key = key;
  return event;
}

// The text fields a person could tab to, in painting order.
void collectTextFields(const std::shared_ptr<UIView>& view,
                       std::vector<std::shared_ptr<UITextField>>& out) {
  // A hidden or non-interactive view hides its whole subtree, so a field inside it is never
  // reached, whatever its own state.
  if (view->isHidden() || !view->isUserInteractionEnabled()) {
    return;
  }
  if (auto field = std::dynamic_pointer_cast<UITextField>(view);
      field && field->canBecomeFirstResponder()) {
    out.push_back(field);
  }
  for (const auto& child : view->subviews()) {
    collectTextFields(child, out);
  }
}

}  // namespace

UIWindow::UIWindow(CGRect frame) : UIView(frame) {}

UIWindow::UIWindow() : UIView(UIScreen::mainScreen()->bounds()) {}

// The old root's view is removed only if it was loaded and still sits in this window; checking
// isViewLoaded first avoids calling view() on an unloaded controller just to remove it.
void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
  if (root_ && root_->isViewLoaded() && root_->view()->superview().get() == this) {
    root_->view()->removeFromSuperview();
  }
  root_ = std::move(controller);
  if (root_) {
    auto view = root_->view();
    view->setFrame(bounds());
    // Index 0 keeps the root view beneath every presented view, which modalView relies on when it
    // searches from the top down to the root view.
    insertSubviewAtIndex(view, 0);
  }
}

void UIWindow::makeKeyAndVisible() {
  // shared_from_this requires the window to be owned by a shared_ptr before this is called.
  keyWindowSlot() = std::static_pointer_cast<UIWindow>(shared_from_this());
  setHidden(false);
}

std::shared_ptr<UIWindow> UIWindow::keyWindow() {
  return keyWindowSlot().lock();
}

void UIWindow::layoutSubviews() {
  // Every child fills the window, presented views as well as the root view.
  for (const auto& child : subviews()) {
    child->setFrame(bounds());
  }
}

std::shared_ptr<UIView> UIWindow::firstResponder() const {
  auto focus = firstResponder_.lock();
  // A focused view moved to another window is no longer this one's.
  if (focus && focus->window().get() != this) {
    return nullptr;
  }
  return focus;
}

std::shared_ptr<UIView> UIWindow::modalView() const {
  if (!root_ || !root_->isViewLoaded()) {
    return nullptr;
  }
  const auto rootView = root_->view();
  // Searches from the topmost child downwards; reaching the root view means nothing visible lies
  // above it, and hidden children above it are skipped.
  for (auto it = subviews().rbegin(); it != subviews().rend(); ++it) {
    if (*it == rootView) {
      return nullptr;
    }
    if (!(*it)->isHidden()) {
      return *it;
    }
  }
  return nullptr;
}

// The view a touch at `point` goes to: the nearest view, from the deepest one
// under the point upwards, that handles touches, never beyond the modal view.
std::shared_ptr<UIView> UIWindow::touchTargetAt(CGPoint point) {
  const auto modal = modalView();
  const auto scope = modal ? modal : shared_from_this();
  // A null hit test ends the loop at once, and the walk stops at scope, so a view outside a
  // presented screen is never chosen.
  for (auto view = scope->hitTest(scope->convertPointFromWindow(point)); view;
       view = view->superview()) {
    if (view->handlesTouches()) {
      return view;
    }
    if (view == scope) {
      break;
    }
  }
  return nullptr;
}

std::shared_ptr<UIView> UIWindow::keyTarget() const {
  auto focus = firstResponder();
  const auto modal = modalView();
  if (focus && modal && !focus->isDescendantOfView(*modal)) {
    return nullptr;
  }
  return focus;
}

bool UIWindow::touchDown(CGPoint point) {
  // Ends any touch still down, so each touchBegan gets its touchEnded before a new touch starts;
  // layout then runs so the hit test sees current frames.
  cancelTouch();
  layoutIfNeeded();
  const auto target = touchTargetAt(point);
  if (!target) {
    return false;
  }
  touched_ = target;
  target->touchBegan(target->convertPointFromWindow(point));
  return true;
}

bool UIWindow::touchUp(CGPoint point) {
  const auto touched = touched_.lock();
  touched_.reset();
  if (!touched) {
    return false;
  }
  touched->touchEnded();
  layoutIfNeeded();
  // A tap counts only if the view is still in this window and still the target under the release
  // point. A finger that goes down on a button and lifts elsewhere ends the touch but returns
  // false.
  if (touched->window().get() != this || touchTargetAt(point) != touched) {
    return false;
  }
  return touched->handleTap(touched->convertPointFromWindow(point));
}

bool UIWindow::cancelTouch() {
  const auto touched = touched_.lock();
  touched_.reset();
  if (touched) {
    touched->touchEnded();
  }
  return touched != nullptr;
}

bool UIWindow::scroll(CGPoint point, CGPoint delta) {
  cancelTouch();
  layoutIfNeeded();
  const auto modal = modalView();
  const auto scope = modal ? modal : shared_from_this();
  for (auto view = scope->hitTest(scope->convertPointFromWindow(point)); view;
       view = view->superview()) {
    if (auto table = std::dynamic_pointer_cast<UITableView>(view)) {
      // The content follows the finger: dragging down shows what lies above.
      table->scrollBy(-delta.y);
      return true;
    }
    if (view == scope) {
      break;
    }
  }
  return false;
}

bool UIWindow::key(UIEvent::Key key) {
  if (key == UIEvent::Key::Tab) {
    // Tab is handled before keyTarget, so it works with no focused view and with a focus outside
    // the modal view.
    return focusNextTextField();
  }
  const auto target = keyTarget();
  auto* input = dynamic_cast<UIKeyInput*>(target.get());
  if (input == nullptr) {
    return false;
  }
  switch (key) {
    case UIEvent::Key::Backspace:
      input->deleteBackward();
      return true;
    case UIEvent::Key::Return:
      input->pressReturnKey();
      return true;
    default:
      return false;
  }
}

bool UIWindow::focusNextTextField() {
  const auto modal = modalView();
  std::vector<std::shared_ptr<UITextField>> fields;
  collectTextFields(modal ? modal : shared_from_this(), fields);
  if (fields.empty()) {
    return false;
  }
  const auto focus = firstResponder();
  auto current = std::find(fields.begin(), fields.end(), focus);
  // With fields a, b, c: focus on b gives c, focus on c wraps to a, and no focus, or a focus
  // outside the list, gives a.
  auto next = current == fields.end() || current + 1 == fields.end() ? fields.begin() : current + 1;
  return (*next)->becomeFirstResponder();
}

bool UIWindow::sendEvent(const UIEvent& event) {
  switch (event.type) {
    case UIEvent::Type::TouchDown:
      return touchDown(event.location);
    case UIEvent::Type::TouchUp:
      return touchUp(event.location);
    case UIEvent::Type::TouchCancel:
      return cancelTouch();
    case UIEvent::Type::Scroll:
      return scroll(event.location, event.delta);
    case UIEvent::Type::Text:
    case UIEvent::Type::PreeditText: {
      const auto target = keyTarget();
      auto* input = dynamic_cast<UIKeyInput*>(target.get());
      if (input == nullptr) {
        return false;
      }
      if (event.type == UIEvent::Type::Text) {
        input->insertText(event.text);
      } else {
        input->setMarkedText(event.text);
      }
      return true;
    }
    case UIEvent::Type::Key:
      return key(event.key);
  }
  return false;
}

platform::DisplayList UIWindow::recordDisplayList() {
  layoutIfNeeded();
  platform::DisplayList list;
  recordTree(list, CGPoint{}, bounds());
  return list;
}

void UIWindow::addAnimation(AnimationStep step) {
  // An empty function is dropped, so advanceAnimations never calls one.
  if (step) {
    animations_.push_back(std::move(step));
  }
}

bool UIWindow::advanceAnimations(double seconds) {
  // A step may end other animations or start new ones: those it adds wait
  // for the next tick.
  auto running = std::move(animations_);
  animations_.clear();
  std::vector<AnimationStep> going;
  for (auto& step : running) {
    if (step(seconds)) {
      going.push_back(std::move(step));
    }
  }
  // Survivors go in front of steps added during this tick, so the order of older animations is
  // kept.
  animations_.insert(animations_.begin(), std::make_move_iterator(going.begin()),
                     std::make_move_iterator(going.end()));
  return !animations_.empty();
}

bool UIWindow::tapAtPoint(CGPoint point) {
  if (!sendEvent(touchEvent(UIEvent::Type::TouchDown, point))) {
    return false;
  }
  return sendEvent(touchEvent(UIEvent::Type::TouchUp, point));
}

bool UIWindow::scrollAtPoint(CGPoint point, double dy) {
  UIEvent event = touchEvent(UIEvent::Type::Scroll, point);
  event.delta = CGPoint{0, -dy};
  return sendEvent(event);
}

void UIWindow::insertText(const std::string& text) {
  sendEvent(textEvent(text));
}

void UIWindow::typeText(const std::string& text) {
  for (std::string& character : platform::utf8Characters(text)) {
    sendEvent(textEvent(std::move(character)));
  }
}

void UIWindow::deleteBackward() {
  sendEvent(keyEvent(UIEvent::Key::Backspace));
}

void UIWindow::clearText() {
  const auto field = std::dynamic_pointer_cast<UITextField>(keyTarget());
  // nullopt when there is no text-field focus or the field shows no clear button; then nothing is
  // tapped.
  const auto button = field ? field->clearButtonRect() : std::nullopt;
  if (button) {
    // A null view converts to window coordinates, which tapAtPoint expects; the tap lands on the
    // middle of the button.
    const CGRect r = field->convertRectToView(*button, nullptr);
    tapAtPoint(CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)});
  }
}

void UIWindow::pressReturnKey() {
  sendEvent(keyEvent(UIEvent::Key::Return));
}

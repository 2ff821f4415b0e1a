#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UIKeyInput.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"

namespace {

std::weak_ptr<UIWindow>& keyWindowSlot() {
  static std::weak_ptr<UIWindow> slot;
  return slot;
}

// Hands a key to the first responder when it takes text, holding it meanwhile.
template <typename Key>
void sendKey(Key key) {
  const auto focus = UIView::currentFirstResponder();
  if (auto* input = dynamic_cast<UIKeyInput*>(focus.get())) {
    key(*input);
  }
}

}  // namespace

UIWindow::UIWindow(CGRect frame) : UIView(frame) {}

UIWindow::UIWindow() : UIView(UIScreen::mainScreen()->bounds()) {}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
  if (root_ && root_->isViewLoaded() && root_->view()->superview().get() == this) {
    root_->view()->removeFromSuperview();
  }
  root_ = std::move(controller);
  if (root_) {
    auto view = root_->view();
    view->setFrame(bounds());
    insertSubviewAtIndex(view, 0);
  }
}

void UIWindow::makeKeyAndVisible() {
  keyWindowSlot() = std::static_pointer_cast<UIWindow>(shared_from_this());
  setHidden(false);
}

std::shared_ptr<UIWindow> UIWindow::keyWindow() {
  return keyWindowSlot().lock();
}

void UIWindow::layoutSubviews() {
  for (const auto& child : subviews()) {
    child->setFrame(bounds());
  }
}

bool UIWindow::tapAtPoint(CGPoint point) {
  layoutIfNeeded();
  for (auto view = hitTest(point); view; view = view->superview()) {
    if (view->handleTap(view->convertPointFromWindow(point))) {
      return true;
    }
  }
  return false;
}

bool UIWindow::scrollAtPoint(CGPoint point, double dy) {
  layoutIfNeeded();
  for (auto view = hitTest(point); view; view = view->superview()) {
    if (auto table = std::dynamic_pointer_cast<UITableView>(view)) {
      table->scrollBy(dy);
      return true;
    }
  }
  return false;
}

void UIWindow::insertText(const std::string& text) {
  sendKey([&](UIKeyInput& input) { input.insertText(text); });
}

void UIWindow::typeText(const std::string& text) {
  sendKey([&](UIKeyInput& input) { input.typeText(text); });
}

void UIWindow::deleteBackward() {
  sendKey([](UIKeyInput& input) { input.deleteBackward(); });
}

void UIWindow::clearText() {
  sendKey([](UIKeyInput& input) { input.clearText(); });
}

void UIWindow::pressReturnKey() {
  sendKey([](UIKeyInput& input) { input.pressReturnKey(); });
}

bool UIWindow::sendEvent(const UIEvent& event) {
  switch (event.type) {
    case UIEvent::Type::TouchUp:
      return tapAtPoint(event.location);
    case UIEvent::Type::Scroll:
      return scrollAtPoint(event.location, event.delta.y);
    case UIEvent::Type::Text:
      typeText(event.text);
      return true;
    case UIEvent::Type::Key:
      if (event.key == UIEvent::Key::Backspace) {
        deleteBackward();
        return true;
      }
      if (event.key == UIEvent::Key::Return) {
        pressReturnKey();
        return true;
      }
      return false;
    default:
      return false;
  }
}

platform::DisplayList UIWindow::recordDisplayList() {
  layoutIfNeeded();
  platform::DisplayList list;
  return list;
}

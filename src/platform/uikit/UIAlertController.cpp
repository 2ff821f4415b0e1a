/*
 * Builds and drives a modal alert: the root view dims the screen and keeps a box centred, and
 * buildContent fills that box with the title, the message and one button per action. Each button
 * holds only a weak reference to the alert and routes its tap to tapActionAtIndex, which dismisses
 * the alert before running the action's handler. An action added after the view has loaded
 * rebuilds the whole box, so the layout follows the current action list.
 */
#include "platform/uikit/UIAlertController.h"

#include <algorithm>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UILayoutContainerView.h"
#include "platform/uikit/UIScreen.h"

namespace {

constexpr double kPadding = 20;
constexpr double kTextInset = 16;
constexpr UIColor kHairlineColor{0, 0, 0, 0.2};

// The thin line above a row of buttons, or between two side by side.
std::shared_ptr<UIView> hairline(CGRect frame) {
  auto line = std::make_shared<UIView>(frame);
  line->setBackgroundColor(kHairlineColor);
  line->setUserInteractionEnabled(false);
  return line;
}

std::shared_ptr<UILabel> makeTextLabel(const std::optional<std::string>& text, const UIFont& font,
                                       double y) {
  auto label = std::make_shared<UILabel>();
  label->setText(text);
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setTextAlignment(NSTextAlignmentCenter);
  // Labels span the box less an inset on each side: 270 - 2 * 16 = 238 points.
  const double width = UIAlertController::kWidth - 2 * kTextInset;
  const auto size = label->intrinsicContentSize(width);
  // When intrinsicContentSize answers nothing, the label gets zero height and takes no vertical
  // space.
  label->setFrame(CGRectMake(kTextInset, y, width, size ? size->height : 0));
  return label;
}

}  // namespace

UIAlertController::UIAlertController(std::optional<std::string> title,
                                     std::optional<std::string> message,
                                     UIAlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
  setTitle(std::move(title));
}

void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action) {
  // A null action is dropped, so actions_ never holds null, which buildContent and
  // tapActionAtIndex both dereference.
  if (!action) {
    return;
  }
  actions_.push_back(action);
  // Before the view loads, loadView builds with the whole list; after that the box must be rebuilt
  // at once to show the new button.
  if (isViewLoaded()) {
    buildContent();
  }
}

bool UIAlertController::tapActionAtIndex(std::size_t index) {
  if (index >= actions_.size() || !actions_[index]->isEnabled()) {
    return false;
  }
  // Keeps the alert alive through the dismissal and the handler, even if they drop every other
  // reference to it.
  const auto keep = shared_from_this();
  const auto action = actions_[index];
  dismissViewControllerAnimatedCompletion(true, nullptr);
  action->invokeHandler();
  return true;
}

bool UIAlertController::tapActionWithTitle(const std::string& title) {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i]->title() == title) {
      return tapActionAtIndex(i);
    }
  }
  return false;
}

void UIAlertController::loadView() {
  auto root = std::make_shared<UILayoutContainerView>(UIScreen::mainScreen()->bounds());
  root->setBackgroundColor(UIColor(0, 0, 0, 0.4));
  // The box stays in the middle of whatever size the window gives.
  root->setLayoutHandler([](UIView& view) {
    // buildContent removes all children before adding the box, so the first subview is always the
    // box.
    if (view.subviews().empty()) {
      return;
    }
    const auto& box = view.subviews().front();
    const CGSize size = box->frame().size;
    box->setFrame(CGRectMake((view.bounds().size.width - size.width) / 2,
                             (view.bounds().size.height - size.height) / 2, size.width,
                             size.height));
  });
  setView(root);
  buildContent();
}

void UIAlertController::buildContent() {
  auto root = view();
  // Iterates over a copy, because removeFromSuperview changes the root's subview list.
  for (const auto& child : std::vector(root->subviews())) {
    child->removeFromSuperview();
  }
  auto box = std::make_shared<UIView>();
  box->setBackgroundColor(UIColor(0.97, 0.97, 0.97, 1));
  box->setCornerRadius(13);
  box->setClipsToBounds(true);
  root->addSubview(box);

  double y = kPadding;
  auto titleLabel = makeTextLabel(title(), UIFont::boldSystemFontOfSize(17), y);
  // The 4-point gap appears only with a message; for example, a 20-point title at y = 20 puts the
  // message at 44.
  y = CGRectGetMaxY(titleLabel->frame()) + (message_ ? 4 : 0);
  auto messageLabel = makeTextLabel(message_, UIFont::systemFontOfSize(13), y);
  y = CGRectGetMaxY(messageLabel->frame()) + kPadding;
  box->addSubview(titleLabel);
  box->addSubview(messageLabel);

  // Two actions share one row; any other number stands one per row.
  const bool sideBySide = actions_.size() == 2;
  const double buttonWidth = sideBySide ? kWidth / 2 : kWidth;
  // Buttons capture only a weak pointer, since the alert owns the view tree that owns the buttons;
  // a strong capture would be a cycle.
  std::weak_ptr<UIAlertController> weak =
      std::static_pointer_cast<UIAlertController>(shared_from_this());
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const auto& action = actions_[i];
    const double x = sideBySide ? buttonWidth * static_cast<double>(i) : 0;
    // Example: with y = 100, three actions stand at 100, 144 and 188; two actions share y = 100,
    // at x = 0 and 135.
    const double top = sideBySide ? y : y + kButtonHeight * static_cast<double>(i);
    auto button = std::make_shared<UIButton>(CGRectMake(x, top, buttonWidth, kButtonHeight));
    button->setTitleForState(action->title(), UIControlStateNormal);
    button->setEnabled(action->isEnabled());
    if (action->style() == UIAlertActionStyleDestructive) {
      button->setTitleColorForState(UIColor::redColor(), UIControlStateNormal);
    }
    if (action->style() == UIAlertActionStyleCancel) {
      button->setTitleFont(UIFont::boldSystemFontOfSize(17));
    }
    button->addAction([weak, i](const std::shared_ptr<UIButton>&) {
      if (auto alert = weak.lock()) {
        alert->tapActionAtIndex(i);
      }
    });
    box->addSubview(button);
    // Each row gets a full-width hairline along its top; the second of two side-by-side buttons
    // gets a vertical hairline at its left edge instead.
    if (!sideBySide || i == 0) {
      box->addSubview(hairline(CGRectMake(0, top, kWidth, 0.5)));
    } else {
      box->addSubview(hairline(CGRectMake(x, top, 0.5, kButtonHeight)));
    }
  }
  const double rows = sideBySide ? 1 : static_cast<double>(actions_.size());
  // Box height is y plus the rows, e.g. y = 100 with three rows gives 100 + 3 * 44 = 232; the
  // root's layout handler then centres it.
  box->setFrame(CGRectMake(0, 0, kWidth, y + rows * kButtonHeight));
  root->layoutIfNeeded();
}

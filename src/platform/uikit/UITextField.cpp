/*
 * Implements a single-line text field. Typing appends to the committed text. A composition (marked
 * text) sits after that text until the next insert, clear, or loss of focus drops it, and only
 * changes to the committed text call the change handler. The delegate hears of focus only on real
 * transitions. Drawing splits the bounds into a text area and a clear button whose visibility
 * follows its mode, the text and focus; while editing, overflowing text is shifted so its end and
 * the caret stay in sight.
 */
#include "platform/uikit/UITextField.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Utf8.h"
#include "platform/uikit/DisplayList.h"
#include "platform/uikit/TextEditing.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/ViewTreeDump.h"

namespace {

constexpr UIColor kPlaceholderColor{0.78, 0.78, 0.804, 1};
constexpr UIColor kDefaultTint{0, 0.478, 1, 1};
constexpr UIColor kBorderColor{0.8, 0.8, 0.8, 1};
constexpr UIColor kClearButtonColor{0.56, 0.56, 0.58, 1};
constexpr double kTextInset = 7;
constexpr double kClearButtonSide = 19;
constexpr double kClearButtonInset = 5;
constexpr double kCaretWidth = 2;

// What a secure field shows: one dot per character.
std::string dots(const std::string& text) {
  std::string out;
  // The count comes from the size of decodeUtf8's result, not from the byte length of the text.
  for (std::size_t i = 0, n = platform::decodeUtf8(text).size(); i < n; ++i) {
    out += "•";
  }
  return out;
}

}  // namespace

UITextField::UITextField(CGRect frame) : UIView(frame) {}

void UITextField::changed() {
  if (onTextChange_) {
    // The handler is copied before the call, so a handler that replaces or clears onTextChange_
    // does not destroy the function while it is running.
    const auto handler = onTextChange_;
    handler();
  }
}

bool UITextField::becomeFirstResponder() {
  const bool wasFocused = isFirstResponder();
  if (!UIView::becomeFirstResponder()) {
    return false;
  }
  // Focusing an already focused field, for example with a second tap, sends no second
  // didBeginEditing.
  if (!wasFocused) {
    if (auto d = delegate()) {
      d->textFieldDidBeginEditing(*this);
    }
  }
  return true;
}

bool UITextField::resignFirstResponder() {
  const bool wasFocused = isFirstResponder();
  // The base class's answer is not used: this always reports true, and didEndEditing goes out only
  // if the field really had the focus.
  UIView::resignFirstResponder();
  // A composition left open when the focus goes is abandoned.
  marked_.clear();
  if (wasFocused) {
    if (auto d = delegate()) {
      d->textFieldDidEndEditing(*this);
    }
  }
  return true;
}

void UITextField::insertText(const std::string& text) {
  // Empty or malformed input is dropped before the field takes focus.
  if (text.empty() || !platform::isValidUtf8(text)) {
    return;
  }
  // shared_from_this requires the field to be owned by a shared_ptr; the copy keeps it alive if
  // the delegate or change handler drops its other owners during this call.
  const auto keep = shared_from_this();
  becomeFirstResponder();
  // Inserting replaces the composition rather than committing it: with text "ab" and marked "c",
  // inserting "d" leaves "abd".
  marked_.clear();
  text_ += text;
  changed();
}

void UITextField::deleteBackward() {
  const auto keep = shared_from_this();
  becomeFirstResponder();
  // While an input method composes, the key edits the composition.
  if (!marked_.empty()) {
    // Only the composition changes here, so the change handler is not called.
    platform::deleteLastCharacter(marked_);
    return;
  }
  // On empty text nothing is removed and no change is reported.
  if (platform::deleteLastCharacter(text_)) {
    changed();
  }
}

void UITextField::clearText() {
  const auto keep = shared_from_this();
  becomeFirstResponder();
  auto d = delegate();
  // A delegate that refuses the clear leaves both the text and the composition as they were.
  if (d && !d->textFieldShouldClear(*this)) {
    return;
  }
  marked_.clear();
  // Clearing an already empty field drops only the composition and reports no change.
  if (text_.empty()) {
    return;
  }
  text_.clear();
  changed();
}

void UITextField::pressReturnKey() {
  // The delegate's answer is ignored; the field keeps the focus either way.
  if (auto d = delegate()) {
    d->textFieldShouldReturn(*this);
  }
}

void UITextField::setMarkedText(const std::string& text) {
  // Malformed composition text is ignored and the previous composition stays.
  if (platform::isValidUtf8(text)) {
    marked_ = text;
  }
}

CGRect UITextField::textRect() const {
  const double inset = borderStyle_ == UITextBorderStyleNone ? 0 : kTextInset;
  double right = inset;
  if (const auto button = clearButtonRect()) {
    // The text area stops where the button starts. Example: bounds 200 by 30 with a border: the
    // button sits at x 176, so right is 24 and the text area is x 7, 169 wide; without the button
    // it is 186 wide.
    right = bounds().size.width - CGRectGetMinX(*button);
  }
  const CGRect b = bounds();
  return CGRectMake(b.origin.x + inset, b.origin.y, std::max(0.0, b.size.width - inset - right),
                    b.size.height);
}

std::optional<CGRect> UITextField::clearButtonRect() const {
  const bool focused = isFirstResponder();
  // An empty field never shows the button, whatever its mode.
  const bool shown =
      !text_.empty() && (clearButtonMode_ == UITextFieldViewModeAlways ||
                         (clearButtonMode_ == UITextFieldViewModeWhileEditing && focused) ||
                         (clearButtonMode_ == UITextFieldViewModeUnlessEditing && !focused));
  const CGRect b = bounds();
  // Example: a 30-high field gets a 19-point button at y 5.5; a 10-high field gets a 10-point
  // button; a field narrower than the side plus 5 gets none.
  const double side = std::min(kClearButtonSide, b.size.height);
  if (!shown || side <= 0 || b.size.width < side + kClearButtonInset) {
    return std::nullopt;
  }
  return CGRectMake(CGRectGetMaxX(b) - kClearButtonInset - side,
                    b.origin.y + (b.size.height - side) / 2, side, side);
}

bool UITextField::handleTap(CGPoint point) {
  // A tap on the button clears the text and focuses through clearText; any other tap only focuses,
  // with no caret placement.
  if (const auto button = clearButtonRect(); button && CGRectContainsPoint(*button, point)) {
    clearText();
  } else {
    becomeFirstResponder();
  }
  return true;
}

void UITextField::draw(platform::DisplayList& list, const CGRect& rect) const {
  if (borderStyle_ == UITextBorderStyleNone) {
    UIView::draw(list, rect);
  } else {
    drawBorder(list, rect);
  }
  // Own coordinates to window coordinates.
  const double dx = rect.origin.x - bounds().origin.x;
  const double dy = rect.origin.y - bounds().origin.y;
  const auto toWindow = [&](CGRect r) {
    return CGRectMake(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
  };
  drawContent(list, toWindow(textRect()));
  if (const auto button = clearButtonRect()) {
    drawClearButton(list, toWindow(*button));
  }
}

void UITextField::drawBorder(platform::DisplayList& list, const CGRect& rect) const {
  const UIColor fill = backgroundColor().value_or(UIColor::whiteColor());
  if (borderStyle_ == UITextBorderStyleRoundedRect) {
    // The grey outer shape and the fill inset by half a point, with radii 5 and 4.5, leave a
    // half-point grey rim.
    list.fillRect(rect, kBorderColor, 5);
    list.fillRect(
        CGRectMake(rect.origin.x + 0.5, rect.origin.y + 0.5, std::max(0.0, rect.size.width - 1),
                   std::max(0.0, rect.size.height - 1)),
        fill, 4.5);
    return;
  }
  // A line or bezel: a rectangle of four hairlines.
  list.fillRect(rect, fill);
  const UIColor line =
      borderStyle_ == UITextBorderStyleLine ? UIColor::darkGrayColor() : UIColor::grayColor();
  // The half-point offsets centre each stroke half a point inside the field's edges.
  const double l = rect.origin.x + 0.5;
  const double t = rect.origin.y + 0.5;
  const double r = CGRectGetMaxX(rect) - 0.5;
  const double b = CGRectGetMaxY(rect) - 0.5;
  list.strokeLine({l, t}, {r, t}, line);
  list.strokeLine({r, t}, {r, b}, line);
  list.strokeLine({r, b}, {l, b}, line);
  list.strokeLine({l, b}, {l, t}, line);
}

void UITextField::drawClearButton(platform::DisplayList& list, const CGRect& button) const {
  list.fillRect(button, kClearButtonColor, button.size.width / 2);
  // Example: a 19-point button gets an inset of about 6.08, and two white strokes between those
  // corners form an X.
  const double inset = button.size.width * 0.32;
  const CGPoint a{button.origin.x + inset, button.origin.y + inset};
  const CGPoint b{CGRectGetMaxX(button) - inset, CGRectGetMaxY(button) - inset};
  list.strokeLine(a, b, UIColor::whiteColor(), 1.5);
  list.strokeLine({a.x, b.y}, {b.x, a.y}, UIColor::whiteColor(), 1.5);
}

// The text (or the placeholder), the composition underlined after it, and the
// cursor after both while focused. Text wider than the field is clipped; while
// editing its end stays in sight.
void UITextField::drawContent(platform::DisplayList& list, const CGRect& area) const {
  const bool focused = isFirstResponder();
  const double lineHeight = font_.lineHeight();
  // The caret's width counts towards overflow only while focused.
  const double caretWidth = focused ? kCaretWidth : 0;
  const UIColor tint = tint_.value_or(kDefaultTint);
  const auto caret = [&](double x) {
    list.fillRect(CGRectMake(x, CGRectGetMidY(area) - lineHeight / 2, kCaretWidth, lineHeight),
                  tint);
  };
  const std::string shown = secure_ ? dots(text_) : text_;
  if (shown.empty() && marked_.empty()) {
    if (placeholder_ && !placeholder_->empty()) {
      list.drawText({area, platform::truncateText(*placeholder_, font_, area.size.width), font_,
                     kPlaceholderColor, platform::TextAlignment::Left, 1});
    }
    if (focused) {
      caret(area.origin.x);
    }
    return;
  }
  const double shownWidth = font_.widthOfText(shown);
  const double markedWidth = font_.widthOfText(marked_);
  const double total = shownWidth + markedWidth + caretWidth;
  const bool overflows = total > area.size.width;
  // Example: an area at x 7, 100 wide, holding focused text 150 wide: total is 152, so x is 107
  // minus 152, which is -45, and the text's end and the caret meet the area's right edge.
  // Unfocused overflowing text starts at the left and is clipped on the right.
  const double x = overflows && focused ? CGRectGetMaxX(area) - total : area.origin.x;
  if (overflows) {
    list.pushClip(area);
  }
  if (!shown.empty()) {
    // When overflowing, the box is made just wider than the measured text, rounded up, so it is
    // never narrower than the text; the clip pushed above limits what shows.
    const double width = overflows ? std::ceil(shownWidth) + 1 : area.size.width;
    list.drawText({CGRectMake(x, area.origin.y, width, area.size.height), shown, font_, textColor_,
                   platform::TextAlignment::Left, 1});
  }
  if (!marked_.empty()) {
    // The composition starts where the committed text ends and is underlined at the bottom of the
    // line box, which is centred like the caret.
    const double mx = x + shownWidth;
    list.drawText({CGRectMake(mx, area.origin.y, std::ceil(markedWidth) + 1, area.size.height),
                   marked_, font_, textColor_, platform::TextAlignment::Left, 1});
    const double underline = CGRectGetMidY(area) + lineHeight / 2;
    list.strokeLine({mx, underline}, {mx + markedWidth, underline}, textColor_);
  }
  if (focused) {
    caret(x + shownWidth + markedWidth);
  }
  if (overflows) {
    list.popClip();
  }
}

void UITextField::describe(std::string& out) const {
  UIView::describe(out);
  out += " text=" + platform::formatText(
                        secure_ ? std::string(platform::decodeUtf8(text_).size(), '*') : text_);
  if (!marked_.empty()) {
    out += " marked=" + platform::formatText(marked_);
  }
  if (placeholder_) {
    out += " placeholder=" + platform::formatText(placeholder_);
  }
  out += " color=" + platform::formatColor(textColor_);
  out += " font=" + platform::formatFont(font_);
  // Border style, clear-button mode and return key appear only when they differ from their
  // defaults, and are printed as enum numbers.
  if (borderStyle_ != UITextBorderStyleNone) {
    out += " border=" + std::to_string(borderStyle_);
  }
  if (clearButtonMode_ != UITextFieldViewModeNever) {
    out += " clearButton=" + std::to_string(clearButtonMode_);
  }
  if (tint_) {
    out += " tint=" + platform::formatColor(*tint_);
  }
  if (returnKeyType_ != UIReturnKeyDefault) {
    out += " returnKey=" + std::to_string(returnKeyType_);
  }
  if (isFirstResponder()) {
    out += " focused";
  }
}

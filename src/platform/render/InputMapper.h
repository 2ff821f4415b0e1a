#pragma once

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <vector>

#include "platform/uikit/UIEvent.h"

namespace platform::render {

// Turns a person's input, as Qt delivers it to the window, into the view
// layer's events, in window coordinates (points). A press that stays put is a
// tap (TouchDown, then TouchUp where it ends); once it moves further than a
// finger's slop it becomes a drag: the press is cancelled and the content
// follows the pointer as Scroll events. The mouse and a touch screen's first
// finger are treated alike.
class InputMapper {
 public:
  // How far a press may wander and still be a tap.
  static constexpr double kSlop = 8;
  // How far content moves for one notch of a mouse wheel.
  static constexpr double kPointsPerWheelNotch = 40;

  std::vector<UIEvent> mouse(const QMouseEvent& event);
  std::vector<UIEvent> touch(const QTouchEvent& event);
  std::vector<UIEvent> wheel(const QWheelEvent& event) const;
  std::vector<UIEvent> key(const QKeyEvent& event) const;
  std::vector<UIEvent> inputMethod(const QInputMethodEvent& event) const;

  bool isPressed() const { return pressed_; }

 private:
  std::vector<UIEvent> press(CGPoint point);
  std::vector<UIEvent> move(CGPoint point);
  std::vector<UIEvent> release(CGPoint point);
  std::vector<UIEvent> cancel(CGPoint point);
  std::vector<UIEvent> endPress(UIEvent::Type type, CGPoint point);

  bool pressed_ = false;
  bool dragging_ = false;
  CGPoint start_;
  CGPoint last_;
};

}  // namespace platform::render

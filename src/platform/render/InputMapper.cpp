/*
 * Translates Qt mouse, touch, wheel, key and input-method events into lists of UIEvents, each call
 * returning zero or more events for the caller to send in order. Mouse and touch share one state
 * machine made of press, move and endPress. The fields pressed_, dragging_, start_ and last_
 * follow a single press from TouchDown to either a TouchUp or, once it leaves the slop, a
 * TouchCancel followed by Scroll deltas. The wheel, key and input-method translations keep no
 * state.
 */
#include "platform/render/InputMapper.h"

#include <cmath>

namespace platform::render {
namespace {

CGPoint toPoint(const QPointF& p) {
  return CGPoint{p.x(), p.y()};
}

// Delta stays zero unless given, so TouchDown, TouchUp and TouchCancel carry only a location.
UIEvent pointerEvent(UIEvent::Type type, CGPoint location, CGPoint delta = {}) {
  UIEvent event;
  event.type = type;
  event.location = location;
  event.delta = delta;
  return event;
}

UIEvent keyEvent(UIEvent::Key key) {
  UIEvent event;
  event.type = UIEvent::Type::Key;
  event.key = key;
  return event;
}

UIEvent textEvent(UIEvent::Type type, const QString& text) {
  UIEvent event;
  event.type = type;
  event.text = text.toStdString();
  return event;
}

// Only these four keys have names; every other key gives None, so key() then tries it as typed
// text.
UIEvent::Key namedKey(int key) {
  switch (key) {
    case Qt::Key_Backspace:
      return UIEvent::Key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return UIEvent::Key::Return;
    case Qt::Key_Escape:
      return UIEvent::Key::Escape;
    case Qt::Key_Tab:
      return UIEvent::Key::Tab;
    default:
      return UIEvent::Key::None;
  }
}

// Text a key types: nothing for control characters or shortcuts.
bool isTypedText(const QKeyEvent& event) {
  // With Ctrl or Meta held the key is a shortcut, whose text is not typed even when Qt supplies
  // some.
  if (event.text().isEmpty() ||
      (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0) {
    return false;
  }
  for (const QChar c : event.text()) {
    // One control character rejects the whole string rather than passing on its printable rest.
    if (c.category() == QChar::Other_Control) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<UIEvent> InputMapper::mouse(const QMouseEvent& event) {
  const auto point = toPoint(event.position());
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A double-click arrives after the first release, when pressed_ is false, so it opens a
      // second press; a press while one is held is dropped so start_ is not reset in the middle of
      // a drag.
      if (event.button() == Qt::LeftButton && !pressed_) {
        return press(point);
      }
      return {};
    case QEvent::MouseMove:
      // Moves with no left button held (hovering) send nothing.
      return (event.buttons() & Qt::LeftButton) != 0 ? move(point) : std::vector<UIEvent>{};
    case QEvent::MouseButtonRelease:
      // Releasing another button leaves the left press running.
      return event.button() == Qt::LeftButton ? release(point) : std::vector<UIEvent>{};
    default:
      return {};
  }
}

std::vector<UIEvent> InputMapper::touch(const QTouchEvent& event) {
  // A cancel carries no useful position, so the last point seen stands in for it.
  if (event.type() == QEvent::TouchCancel) {
    return cancel(last_);
  }
  if (event.points().isEmpty()) {
    return {};
  }
  // The first finger leads; others are ignored, as no view takes gestures.
  const auto& point = event.points().front();
  // For a top-level window the scene is the window.
  const auto location = toPoint(point.scenePosition());
  switch (point.state()) {
    case QEventPoint::Pressed:
      // A new finger press while a press is active is ignored, as on the mouse path.
      return pressed_ ? std::vector<UIEvent>{} : press(location);
    case QEventPoint::Updated:
      return move(location);
    case QEventPoint::Released:
      return release(location);
    default:
      return {};
  }
}

std::vector<UIEvent> InputMapper::wheel(const QWheelEvent& event) const {
  CGPoint delta;
  // Pixel deltas are used as they come when the device reports them; otherwise the angle is
  // scaled, e.g. angleDelta.y of 120 (one notch) gives 120 / 120 * 40 = 40 points.
  if (!event.pixelDelta().isNull()) {
    delta = CGPoint{static_cast<double>(event.pixelDelta().x()),
                    static_cast<double>(event.pixelDelta().y())};
  } else {
    // Rolling the wheel away from the person shows what lies above: the
    // content moves down.
    delta = CGPoint{event.angleDelta().x() / 120.0 * kPointsPerWheelNotch,
                    event.angleDelta().y() / 120.0 * kPointsPerWheelNotch};
  }
  if (delta.x == 0 && delta.y == 0) {
    return {};
  }
  return {pointerEvent(UIEvent::Type::Scroll, toPoint(event.position()), delta)};
}

std::vector<UIEvent> InputMapper::key(const QKeyEvent& event) const {
  // Only presses count; releases never produce events.
  if (event.type() != QEvent::KeyPress) {
    return {};
  }
  // Named keys are checked first, so Backspace and Return become Key events and never reach the
  // text check.
  if (const auto named = namedKey(event.key()); named != UIEvent::Key::None) {
    return {keyEvent(named)};
  }
  if (isTypedText(event)) {
    return {textEvent(UIEvent::Type::Text, event.text())};
  }
  return {};
}

std::vector<UIEvent> InputMapper::inputMethod(const QInputMethodEvent& event) const {
  std::vector<UIEvent> events;
  // The commit comes before the preedit, so committed text lands before the new composition
  // replaces the old one.
  if (!event.commitString().isEmpty()) {
    events.push_back(textEvent(UIEvent::Type::Text, event.commitString()));
  }
  // Every input-method event states the whole composition; an empty one
  // ends it, so it is always passed on.
  events.push_back(textEvent(UIEvent::Type::PreeditText, event.preeditString()));
  return events;
}

std::vector<UIEvent> InputMapper::press(CGPoint point) {
  pressed_ = true;
  dragging_ = false;
  start_ = point;
  last_ = point;
  return {pointerEvent(UIEvent::Type::TouchDown, point)};
}

std::vector<UIEvent> InputMapper::move(CGPoint point) {
  if (!pressed_) {
    return {};
  }
  std::vector<UIEvent> events;
  if (!dragging_) {
    // Example: a press at (100,100) that moves to (105,105) has gone about 7.07 points, which is
    // within 8, so it stays a tap; at (106,106) it has gone about 8.49 points and a drag starts.
    if (std::hypot(point.x - start_.x, point.y - start_.y) <= kSlop) {
      return {};
    }
    dragging_ = true;
    // This TouchCancel takes back the TouchDown, so the view under the press never sees it as a
    // tap.
    events.push_back(pointerEvent(UIEvent::Type::TouchCancel, point));
    // The content catches up with the pointer from where the press began.
    last_ = start_;
  }
  // Continuing the example, the first Scroll has delta (6,6) because last_ was reset to start_, so
  // the slop distance is not lost.
  events.push_back(
      pointerEvent(UIEvent::Type::Scroll, point, CGPoint{point.x - last_.x, point.y - last_.y}));
  last_ = point;
  return events;
}

std::vector<UIEvent> InputMapper::release(CGPoint point) {
  return endPress(UIEvent::Type::TouchUp, point);
}

std::vector<UIEvent> InputMapper::cancel(CGPoint point) {
  return endPress(UIEvent::Type::TouchCancel, point);
}

// A press that became a drag was cancelled when the drag began, so its end
// sends nothing more.
std::vector<UIEvent> InputMapper::endPress(UIEvent::Type type, CGPoint point) {
  // False when there was no press, or when the press already turned into a drag and was cancelled
  // then.
  const bool wasTouching = pressed_ && !dragging_;
  pressed_ = false;
  dragging_ = false;
  if (!wasTouching) {
    return {};
  }
  return {pointerEvent(type, point)};
}

}  // namespace platform::render

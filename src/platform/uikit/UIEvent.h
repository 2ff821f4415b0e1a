#pragma once

#include <string>

#include "platform/uikit/CGGeometry.h"

// One input event, in window coordinates, as the front end delivers it to
// UIWindow::sendEvent.
struct UIEvent {
  enum class Type {
    TouchDown,    // a finger or the mouse button goes down at `location`
    TouchUp,      // ... and comes up at `location`: a tap when it is still on the same view
    TouchCancel,  // the press is abandoned (e.g. the pointer left the window)
    Scroll,       // a wheel turn or a drag: content moves by `delta` points at `location`
                  // (positive y moves it down, showing more of what lies above)
    Text,         // committed text for the focused field (an input method's commit included)
    PreeditText,  // an input method's text in composition: shown, not yet delivered
    Key,          // one of the keys below
  };
  enum class Key { None, Backspace, Return, Escape, Tab };

  Type type = Type::TouchDown;
  CGPoint location;
  CGPoint delta;
  std::string text;
  Key key = Key::None;
};

#pragma once

// The base of objects that take part in the application's event handling. The
// application object and its delegate derive from it; views keep their own
// first-responder handling.
class UIResponder {
 public:
  UIResponder() = default;
  virtual ~UIResponder() = default;
  UIResponder(const UIResponder&) = delete;
  UIResponder& operator=(const UIResponder&) = delete;
};

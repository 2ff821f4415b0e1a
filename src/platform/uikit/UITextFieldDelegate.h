#pragma once

class UITextField;

// Optional methods; the defaults do what the platform does without a delegate.
class UITextFieldDelegate {
 public:
  virtual ~UITextFieldDelegate() = default;
  virtual bool textFieldShouldReturn(UITextField&) { return true; }
  virtual bool textFieldShouldClear(UITextField&) { return true; }
  virtual void textFieldDidBeginEditing(UITextField&) {}
  virtual void textFieldDidEndEditing(UITextField&) {}
};

#pragma once

#include <string>

// A view that takes keyboard input while it is first responder. The window
// sends a person's keys here; tests may call these directly.
class UIKeyInput {
 public:
  virtual ~UIKeyInput() = default;

  // One change of the text: a key, or a whole text an input method commits
  // (which ends any composition). Text that is not valid UTF-8 is refused.
  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  virtual bool hasText() const = 0;
  // The clear button inside the field.
  virtual void clearText() = 0;
  // The keyboard's return key (labelled "Search", "Done"... by the view).
  virtual void pressReturnKey() = 0;

  // An input method's text in composition: shown after the text, but not
  // part of it and no change of it until committed by insertText. The empty
  // text ends the composition.
  virtual void setMarkedText(const std::string& text) = 0;
  virtual const std::string& markedText() const = 0;

  // Types a text key by key: one change per character.
  void typeText(const std::string& text);
};

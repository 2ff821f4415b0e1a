/*
 * Splits text into UTF-8 characters, inserting each through insertText separately.
 */
#include "platform/uikit/UIKeyInput.h"

#include "platform/uikit/TextEditing.h"

void UIKeyInput::typeText(const std::string& text) {
  for (const std::string& key : platform::utf8Characters(text)) {
    insertText(key);
  }
}

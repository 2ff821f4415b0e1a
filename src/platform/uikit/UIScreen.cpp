/*
 * One screen object, made on first use and shared by every caller.
 */
#include "platform/uikit/UIScreen.h"

std::shared_ptr<UIScreen> UIScreen::mainScreen() {
  static const auto screen = std::make_shared<UIScreen>();
  return screen;
}

#pragma once

#include <memory>

#include "platform/share/SocialShareMenuView.h"

// The share kit's user interface: the platform-selection panel.
class SocialUIManager {
 public:
  // Shows the panel over the key window, offering the shared manager's
  // available platforms; a panel already showing is closed first. Answers the
  // panel, or none (with a log line) when there is no key window.
  static std::shared_ptr<SocialShareMenuView> showShareMenuViewInWindowWithPlatformSelectionBlock(
      SocialShareMenuView::SelectionBlock block);
};

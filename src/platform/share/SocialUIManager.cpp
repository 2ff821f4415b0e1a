/*
 * Opens the share panel over the key window, closing any panel already there, and fills it with
 * the platforms the shared manager reports as available.
 */
#include "platform/share/SocialUIManager.h"

#include "platform/foundation/NSLog.h"
#include "platform/share/SocialManager.h"
#include "platform/uikit/UIWindow.h"

std::shared_ptr<SocialShareMenuView>
SocialUIManager::showShareMenuViewInWindowWithPlatformSelectionBlock(
    SocialShareMenuView::SelectionBlock block) {
  const auto window = UIWindow::keyWindow();
  if (!window) {
    NSLog("[SocialShare] no key window to show the share panel in");
    return nullptr;
  }
  // Iterates a copy, as dismiss removes each open panel from the window's own list while the loop
  // runs; every panel found is closed, not only the first.
  for (const auto& child : std::vector(window->subviews())) {
    if (auto open = std::dynamic_pointer_cast<SocialShareMenuView>(child)) {
      open->dismiss();
    }
  }
  auto panel = SocialShareMenuView::make(
      window->bounds(), SocialManager::defaultManager()->availablePlatforms(), std::move(block));
  window->addSubview(panel);
  return panel;
}

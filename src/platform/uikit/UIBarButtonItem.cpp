/*
 * While enabled, runs a copy of the action with the item kept alive.
 */
#include "platform/uikit/UIBarButtonItem.h"

void UIBarButtonItem::tap() {
  if (!enabled_ || !action_) {
    return;
  }
  const auto self = shared_from_this();
  const Action action = action_;
  action(self);
}

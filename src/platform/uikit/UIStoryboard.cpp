#include "platform/uikit/UIStoryboard.h"

#include "platform/foundation/NSLog.h"
#include "platform/uikit/UIViewController.h"

namespace {

std::map<std::string, std::shared_ptr<UIStoryboard>>& registry() {
  static std::map<std::string, std::shared_ptr<UIStoryboard>> boards;
  return boards;
}

}  // namespace

void UIStoryboard::registerStoryboard(const std::string& name,
                                      std::shared_ptr<UIStoryboard> board) {
  registry()[name] = std::move(board);
}

std::shared_ptr<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name) {
  auto found = registry().find(name);
  return found == registry().end() ? nullptr : found->second;
}

void UIStoryboard::registerScene(const std::string& identifier, SceneFactory factory) {
  scenes_[identifier] = std::move(factory);
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewControllerWithIdentifier(
    const std::string& identifier) {
  auto found = scenes_.find(identifier);
  if (found == scenes_.end() || !found->second) {
    NSLog("Storyboard doesn't contain a view controller with identifier '" + identifier + "'");
    return nullptr;
  }
  auto controller = found->second();
  if (controller) {
    controller->storyboard_ = shared_from_this();
  }
  return controller;
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController() {
  return initial_ ? instantiateViewControllerWithIdentifier(*initial_) : nullptr;
}

/*
 * Keeps a process-wide registry from names to storyboards. Each storyboard also has two factory
 * maps, one keyed by storyboard identifier and one keyed by scene ID. Lookup by name tries the
 * registry first and otherwise loads the bundle file, without adding the result to the registry.
 * Making a screen runs its factory and stamps the new controller with this storyboard. Lookups and
 * instantiation by identifier or scene ID log and answer null when nothing is found, and so does a
 * bundle load that fails.
 */
#include "platform/uikit/UIStoryboard.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/StoryboardLoader.h"
#include "platform/uikit/UIViewController.h"

namespace {

std::map<std::string, std::shared_ptr<UIStoryboard>>& registry() {
  // A function-local static, made on first use.
  static std::map<std::string, std::shared_ptr<UIStoryboard>> boards;
  return boards;
}

}  // namespace

void UIStoryboard::registerStoryboard(const std::string& name,
                                      std::shared_ptr<UIStoryboard> board) {
  if (board) {
    // Replaces any board already registered under the same name.
    registry()[name] = std::move(board);
  } else {
    registry().erase(name);
  }
}

std::shared_ptr<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name) {
  if (auto found = registry().find(name); found != registry().end()) {
    return found->second;
  }
  // A registered board wins over a bundle file of the same name. A board loaded here is never
  // registered, so each call loads the file again.
  const auto path = NSBundle::mainBundle()->pathForResourceOfType(name, "storyboard.json");
  if (!path) {
    NSLog("Could not find a storyboard named '" + name + "' in the bundle");
    return nullptr;
  }
  std::string error;
  auto board = platform::StoryboardLoader::loadFile(*path, error);
  if (!board) {
    NSLog("Could not load the storyboard '" + name + "': " + error);
  }
  return board;
}

void UIStoryboard::registerScene(const std::string& identifier, SceneFactory factory) {
  scenes_[identifier] = std::move(factory);
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewControllerWithIdentifier(
    const std::string& identifier) {
  auto found = scenes_.find(identifier);
  // An empty factory counts as a missing scene.
  if (found == scenes_.end() || !found->second) {
    NSLog("Storyboard doesn't contain a view controller with identifier '" + identifier + "'");
    return nullptr;
  }
  return instantiate(found->second);
}

void UIStoryboard::registerSceneWithID(const std::string& sceneID, SceneFactory factory) {
  scenesByID_[sceneID] = std::move(factory);
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewControllerWithSceneID(
    const std::string& sceneID) {
  auto found = scenesByID_.find(sceneID);
  if (found == scenesByID_.end() || !found->second) {
    NSLog("Storyboard doesn't contain a scene with the ID '" + sceneID + "'");
    return nullptr;
  }
  return instantiate(found->second);
}

std::shared_ptr<UIViewController> UIStoryboard::instantiate(const SceneFactory& factory) {
  auto controller = factory();
  if (controller) {
    // Uses shared_from_this, so this storyboard must be owned by a shared_ptr.
    controller->storyboard_ = shared_from_this();
  }
  return controller;
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController() {
  // An initial scene ID wins over an initial identifier. With neither set, the answer is null and
  // nothing is logged.
  if (initialSceneID_) {
    return instantiateViewControllerWithSceneID(*initialSceneID_);
  }
  return initial_ ? instantiateViewControllerWithIdentifier(*initial_) : nullptr;
}

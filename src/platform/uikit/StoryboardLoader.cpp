/*
 * Turns a JSON storyboard document into a UIStoryboard whose scenes are made on demand by
 * factories. load checks the whole document first: collectSceneIDs gathers every scene ID, so that
 * checkScene and the view checks can test references to scenes listed later, and only when every
 * check passes are factories made and registered. A navigation scene's factory instantiates its
 * root scene from the board; any other scene's factory creates the registered class, sets its
 * title and gives it a builder that makes its views from a kept copy of the scene's JSON.
 */
#include "platform/uikit/StoryboardLoader.h"

#include <fstream>
#include <set>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/StoryboardViewBuilder.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr const char* kNavigationClass = "UINavigationController";

const std::set<std::string> kSceneKeys = {"id",   "class",          "storyboardIdentifier",
                                          "view", "navigationItem", "rootScene"};

// Empty when the key is absent or holds no string; since collectSceneIDs rejects an empty ID, an
// empty result never matches a scene ID.
std::string textOr(const json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The first fault of one scene, or the empty text.
std::string checkScene(const json& scene, const std::set<std::string>& sceneIDs) {
  for (const auto& [key, value] : scene.items()) {
    if (!kSceneKeys.contains(key)) {
      return "unknown key '" + key + "'";
    }
    // view and navigationItem are objects, checked further down; every other scene key must hold a
    // string.
    const bool textKey = key != "view" && key != "navigationItem";
    if (textKey && !value.is_string()) {
      return "'" + key + "' must be a text";
    }
  }
  const auto className = textOr(scene, "class");
  if (className == kNavigationClass) {
    // A missing or non-string rootScene reads as empty, which is never a scene ID, so it fails
    // here as well.
    if (!sceneIDs.contains(textOr(scene, "rootScene"))) {
      return "a navigation controller needs an existing 'rootScene'";
    }
    if (scene.contains("view") || scene.contains("navigationItem")) {
      return "a navigation controller has no 'view' or 'navigationItem' of its own";
    }
    return {};
  }
  if (scene.contains("rootScene")) {
    return "only a navigation controller has a 'rootScene'";
  }
  if (!ClassRegistry::isRegistered(className)) {
    return "no screen class named '" + className + "' is registered";
  }
  if (const auto item = scene.find("navigationItem"); item != scene.end()) {
    if (!item->is_object() || item->size() != 1 || !item->contains("title") ||
        !(*item)["title"].is_string()) {
      return "'navigationItem' must be an object holding one text 'title'";
    }
  }
  if (const auto view = scene.find("view"); view != scene.end()) {
    return StoryboardViewBuilder::validateRootView(*view, sceneIDs);
  }
  return {};
}

// The IDs of all scenes, or a fault.
std::string collectSceneIDs(const json& scenes, std::set<std::string>& ids) {
  // Only the uniqueness of storyboardIdentifier needs this set; IDs go into the caller's set,
  // where rootScene, segue destinations and initialScene are later looked up. Faults name the
  // scene's index, as in "scene 2: duplicate scene ID 'home'".
  std::set<std::string> identifiers;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const auto& scene = scenes[i];
    const std::string where = "scene " + std::to_string(i) + ": ";
    if (!scene.is_object() || textOr(scene, "id").empty() || textOr(scene, "class").empty()) {
      return where + "a scene is an object with a text 'id' and 'class'";
    }
    if (!ids.insert(textOr(scene, "id")).second) {
      return where + "duplicate scene ID '" + textOr(scene, "id") + "'";
    }
    const auto identifier = textOr(scene, "storyboardIdentifier");
    if (!identifier.empty() && !identifiers.insert(identifier).second) {
      return where + "duplicate storyboard identifier '" + identifier + "'";
    }
  }
  return {};
}

UIStoryboard::SceneFactory makeFactory(const std::weak_ptr<UIStoryboard>& weakBoard,
                                       const json& scene) {
  const auto className = textOr(scene, "class");
  if (className == kNavigationClass) {
    // The board is held weakly, so the factory never keeps it alive; if the board is gone or the
    // root scene cannot be made, the factory yields none. The root screen is made anew on every
    // call.
    return [weakBoard, root = textOr(scene, "rootScene")]() -> std::shared_ptr<UIViewController> {
      const auto board = weakBoard.lock();
      auto rootScreen = board ? board->instantiateViewControllerWithSceneID(root) : nullptr;
      return rootScreen ? UINavigationController::initWithRootViewController(rootScreen) : nullptr;
    };
  }
  // A copy of the scene, shared by the factory and every view builder it hands out, so they stay
  // valid after the caller's document is gone.
  auto description = std::make_shared<const json>(scene);
  return [className, description]() -> std::shared_ptr<UIViewController> {
    auto screen = ClassRegistry::makeInstance<UIViewController>(className);
    if (!screen) {
      NSLog("Unknown class " + className + " in the storyboard");
      return nullptr;
    }
    if (const auto item = description->find("navigationItem"); item != description->end()) {
      // The title was checked to be a string when the board was loaded.
      screen->navigationItem()->setTitle((*item)["title"].get<std::string>());
    }
    // The views are not made here: the builder is handed to the screen and, when called, receives
    // the controller and a root view.
    screen->setViewBuilder([description](UIViewController& controller, UIView& root) {
      if (const auto view = description->find("view"); view != description->end()) {
        StoryboardViewBuilder::buildRootView(controller, root, *view);
      }
    });
    return screen;
  };
}

}  // namespace

std::shared_ptr<UIStoryboard> StoryboardLoader::loadFile(const std::string& path,
                                                         std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return nullptr;
  }
  // Parses without exceptions; malformed JSON comes back as a discarded value.
  const auto document = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    error = path + " is not valid JSON";
    return nullptr;
  }
  return load(document, error);
}

std::shared_ptr<UIStoryboard> StoryboardLoader::load(const json& document, std::string& error) {
  // A plain screen needs no class of its own.
  ClassRegistry::registerClass<UIViewController, UIViewController>("UIViewController");
  if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
    error = "a storyboard is an object with an array 'scenes'";
    return nullptr;
  }
  const auto& scenes = document["scenes"];
  std::set<std::string> ids;
  // Runs before the per-scene checks so that any scene may refer to one listed after it. Each step
  // assigns error, so a successful load leaves it empty.
  if (error = collectSceneIDs(scenes, ids); !error.empty()) {
    return nullptr;
  }
  for (const auto& [key, value] : document.items()) {
    if (key != "scenes" && key != "initialScene") {
      error = "unknown key '" + key + "'";
      return nullptr;
    }
  }
  const auto initial = textOr(document, "initialScene");
  // A non-string initialScene reads as empty and fails here too; an absent one is allowed, and
  // then no initial scene is set.
  if (document.contains("initialScene") && !ids.contains(initial)) {
    error = "'initialScene' must name a scene";
    return nullptr;
  }
  for (const auto& scene : scenes) {
    if (error = checkScene(scene, ids); !error.empty()) {
      error = "scene '" + textOr(scene, "id") + "': " + error;
      return nullptr;
    }
  }

  // Reached only after every check has passed, so a failing load registers nothing.
  auto board = std::make_shared<UIStoryboard>();
  for (const auto& scene : scenes) {
    auto factory = makeFactory(board, scene);
    board->registerSceneWithID(textOr(scene, "id"), factory);
    // A scene with a storyboardIdentifier is reachable under both names through the same factory.
    if (const auto identifier = textOr(scene, "storyboardIdentifier"); !identifier.empty()) {
      board->registerScene(identifier, factory);
    }
  }
  if (!initial.empty()) {
    board->setInitialSceneID(initial);
  }
  return board;
}

}  // namespace platform

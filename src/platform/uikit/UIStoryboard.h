#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class UIViewController;

// A storyboard: scenes made by identifier. Each scene's factory makes the
// screen and gives it a view builder (UIViewController::setViewBuilder) that
// lays out the scene's views and connects its outlets and actions when the
// view loads. Scenes are registered in code or loaded from a storyboard file
// (StoryboardLoader). Every scene has a scene ID, by which segues and the
// initial scene reach it; those with a storyboard identifier can also be made
// by that identifier.
class UIStoryboard : public std::enable_shared_from_this<UIStoryboard> {
 public:
  using SceneFactory = std::function<std::shared_ptr<UIViewController>()>;

  // A null board removes the registration.
  static void registerStoryboard(const std::string& name, std::shared_ptr<UIStoryboard> board);
  // The storyboard registered under `name`, else the one loaded from the main
  // bundle's resource "<name>.storyboard.json"; none, with a log line, when
  // there is neither or the file does not load.
  static std::shared_ptr<UIStoryboard> storyboardWithName(const std::string& name);

  // A scene made by its storyboard identifier.
  void registerScene(const std::string& identifier, SceneFactory factory);
  void setInitialSceneIdentifier(std::string identifier) { initial_ = std::move(identifier); }
  // A scene reached by its scene ID only (segues, relationships, the initial
  // scene of a storyboard file).
  void registerSceneWithID(const std::string& sceneID, SceneFactory factory);
  void setInitialSceneID(std::string sceneID) { initialSceneID_ = std::move(sceneID); }

  // A new screen for every call, knowing this storyboard; none, with a log
  // line, for an unknown identifier.
  std::shared_ptr<UIViewController> instantiateViewControllerWithIdentifier(
      const std::string& identifier);
  std::shared_ptr<UIViewController> instantiateInitialViewController();
  std::shared_ptr<UIViewController> instantiateViewControllerWithSceneID(
      const std::string& sceneID);

 private:
  std::shared_ptr<UIViewController> instantiate(const SceneFactory& factory);

  std::map<std::string, SceneFactory> scenes_;
  std::map<std::string, SceneFactory> scenesByID_;
  std::optional<std::string> initial_;
  std::optional<std::string> initialSceneID_;
};

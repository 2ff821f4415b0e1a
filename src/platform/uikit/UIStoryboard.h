#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class UIViewController;

// A storyboard: scenes made by identifier. The app describes its scenes in
// code: each scene's factory makes the screen and gives it a view builder
// (UIViewController::setViewBuilder) that lays out the scene's views and
// connects its outlets and actions when the view loads. Storyboards are found
// by name once registered.
class UIStoryboard : public std::enable_shared_from_this<UIStoryboard> {
 public:
  using SceneFactory = std::function<std::shared_ptr<UIViewController>()>;

  static void registerStoryboard(const std::string& name, std::shared_ptr<UIStoryboard> board);
  // None when no storyboard of that name was registered.
  static std::shared_ptr<UIStoryboard> storyboardWithName(const std::string& name);

  void registerScene(const std::string& identifier, SceneFactory factory);
  void setInitialSceneIdentifier(std::string identifier) { initial_ = std::move(identifier); }

  // A new screen for every call, knowing this storyboard; none, with a log
  // line, for an unknown identifier.
  std::shared_ptr<UIViewController> instantiateViewControllerWithIdentifier(
      const std::string& identifier);
  std::shared_ptr<UIViewController> instantiateInitialViewController();

 private:
  std::map<std::string, SceneFactory> scenes_;
  std::optional<std::string> initial_;
};

#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class UIStoryboard;

namespace platform {

// Makes a storyboard from its file, a JSON document of this form:
//
//   { "initialScene": "<scene ID>",
//     "scenes": [
//       { "id": "nav", "class": "UINavigationController", "rootScene": "home" },
//       { "id": "home", "class": "ViewController",
//         "storyboardIdentifier": "homeVC",            (optional)
//         "navigationItem": { "title": "天气查询" },    (optional)
//         "view": { "backgroundColor": "#FFFFFF", "subviews": [ <view>, ... ] } } ] }
//
// A scene's class is a screen class registered with platform::ClassRegistry
// (UINavigationController takes the scene "rootScene" as its root). The views
// are described by StoryboardViewBuilder. The whole file is checked when it is
// loaded: an unknown class or key, a value of the wrong kind, a duplicate ID
// or a reference to a scene that does not exist makes the load fail with a
// message that names the place, so that a fault never waits for the first tap.
class StoryboardLoader {
 public:
  // None, with `error` set, when the file cannot be read or does not load.
  static std::shared_ptr<UIStoryboard> loadFile(const std::string& path, std::string& error);
  static std::shared_ptr<UIStoryboard> load(const nlohmann::json& document, std::string& error);
};

}  // namespace platform

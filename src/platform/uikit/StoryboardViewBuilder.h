#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

class UIView;
class UIViewController;

namespace platform {

// The views of a storyboard scene. A view is an object:
//
//   { "class": "UILabel", "frame": [x, y, width, height], "outlet": "cityAndDay",
//     "text": "--", "font": 15 | {"size": 15, "bold": true}, "textColor": "#333333",
//     "textAlignment": "left" | "center" | "right", "numberOfLines": 0 }
//   { "class": "UIButton", "frame": [...], "title": "查询", "titleColor": "#FFFFFF",
//     "font": 17, "action": "inquire:", "segue": {"kind": "push", "destination": "<scene ID>"} }
//   { "class": "UITextField", "frame": [...], "outlet": "cityName", "text": "",
//     "placeholder": "请输入城市名称", "font": 17, "textColor": "#000000",
//     "returnKeyType": 9, "secureTextEntry": false, "keyboardType": 7 }
//   { "class": "UIImageView", "frame": [...], "image": "<name>" }
//   { "class": "UIView", "frame": [...] }
//
// and every class also takes "backgroundColor", "cornerRadius", "hidden",
// "tag" and "subviews" (views inside it, framed in its coordinates). Colours
// are "#RRGGBB" or "#RRGGBBAA". A scene's root view takes "backgroundColor"
// and "subviews". An outlet is set on the screen by key (setValueForKey); an
// action is the screen's action for that selector; a push segue makes the
// destination scene and pushes it on the screen's navigation controller,
// after the action when a button has both.
class StoryboardViewBuilder {
 public:
  // The first fault of a scene's root view and everything in it, or the empty
  // text. `sceneIDs` are the scenes a segue may lead to.
  static std::string validateRootView(const nlohmann::json& rootView,
                                      const std::set<std::string>& sceneIDs);
  // Builds the described views into `root` and connects them to `screen`.
  // The description has been validated.
  static void buildRootView(UIViewController& screen, UIView& root, const nlohmann::json& rootView);
};

}  // namespace platform

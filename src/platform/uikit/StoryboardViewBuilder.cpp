/*
 * Checks and builds the view trees that a storyboard scene describes in JSON. validateRootView
 * walks the tree through checkViews, checkView and checkValue, taking each key's kind and allowed
 * classes from the properties table, and returns the first fault with a slash path such as
 * "view/0/subviews/1". buildRootView assumes a checked tree: buildViews makes each view, applies
 * common and class-specific properties, adds it to its parent, connects button actions and push
 * segues, recurses into subviews and hands outlets to the screen by key.
 */
#include "platform/uikit/StoryboardViewBuilder.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/foundation/NSLog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

namespace platform {
namespace {

using nlohmann::json;

// The shape of value a key accepts; checkValue tests each one.
enum class Kind { Text, Number, Boolean, Integer, Color, Font, Frame, Alignment, Segue, Views };

struct Property {
  Kind kind;
  // The classes that take the key; empty: every class.
  std::set<std::string> classes;
};

// The keys a view may hold. A key that lists classes is refused on any other class, so 'title' on
// a UILabel is reported as an unknown key.
const std::map<std::string, Property>& properties() {
  static const std::map<std::string, Property> table = {
      {"class", {Kind::Text, {}}},
      {"frame", {Kind::Frame, {}}},
      {"outlet", {Kind::Text, {}}},
      {"backgroundColor", {Kind::Color, {}}},
      {"cornerRadius", {Kind::Number, {}}},
      {"hidden", {Kind::Boolean, {}}},
      {"tag", {Kind::Integer, {}}},
      {"subviews", {Kind::Views, {}}},
      {"text", {Kind::Text, {"UILabel", "UITextField"}}},
      {"textColor", {Kind::Color, {"UILabel", "UITextField"}}},
      {"font", {Kind::Font, {"UILabel", "UITextField", "UIButton"}}},
      {"textAlignment", {Kind::Alignment, {"UILabel"}}},
      {"numberOfLines", {Kind::Integer, {"UILabel"}}},
      {"title", {Kind::Text, {"UIButton"}}},
      {"titleColor", {Kind::Color, {"UIButton"}}},
      {"action", {Kind::Text, {"UIButton"}}},
      {"segue", {Kind::Segue, {"UIButton"}}},
      {"placeholder", {Kind::Text, {"UITextField"}}},
      {"returnKeyType", {Kind::Integer, {"UITextField"}}},
      {"secureTextEntry", {Kind::Boolean, {"UITextField"}}},
      {"keyboardType", {Kind::Integer, {"UITextField"}}},
      {"image", {Kind::Text, {"UIImageView"}}},
  };
  return table;
}

const std::set<std::string> kViewClasses = {"UIView", "UILabel", "UIButton", "UITextField",
                                            "UIImageView"};

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Accepts "#RRGGBB" or "#RRGGBBAA" with hex digits in either case; colorFrom relies on exactly
// this shape.
bool isColor(const json& value) {
  if (!value.is_string()) {
    return false;
  }
  const auto text = value.get<std::string>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    return false;
  }
  return std::all_of(text.begin() + 1, text.end(), isHexDigit);
}

// Each pair of hex digits becomes a channel over 255: "#FF800080" gives red 1, green 128/255 ≈
// 0.502, blue 0 and alpha ≈ 0.502; the seven-character form gets alpha 1.
UIColor colorFrom(const json& value) {
  const auto text = value.get<std::string>();
  const auto channel = [&](std::size_t index) {
    return static_cast<double>(std::stoi(text.substr(1 + 2 * index, 2), nullptr, 16)) / 255.0;
  };
  return UIColor(channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0);
}

// A bare positive number, or an object with a positive size and nothing else but a boolean bold; a
// size of zero or below is refused.
bool isFont(const json& value) {
  if (value.is_number()) {
    return value.get<double>() > 0;
  }
  if (!value.is_object() || !value.contains("size") || !value["size"].is_number() ||
      value["size"].get<double>() <= 0) {
    return false;
  }
  for (const auto& [key, entry] : value.items()) {
    if (key != "size" && !(key == "bold" && entry.is_boolean())) {
      return false;
    }
  }
  return true;
}

UIFont fontFrom(const json& value) {
  if (value.is_number()) {
    return UIFont::systemFontOfSize(value.get<double>());
  }
  const double size = value["size"].get<double>();
  // Without a bold key the regular system font is used.
  return value.value("bold", false) ? UIFont::boldSystemFontOfSize(size)
                                    : UIFont::systemFontOfSize(size);
}

// x and y may be negative; only width and height must not be.
bool isFrame(const json& value) {
  if (!value.is_array() || value.size() != 4) {
    return false;
  }
  return std::all_of(value.begin(), value.end(), [](const json& n) { return n.is_number(); }) &&
         value[2].get<double>() >= 0 && value[3].get<double>() >= 0;
}

CGRect frameFrom(const json& value) {
  return CGRectMake(value[0].get<double>(), value[1].get<double>(), value[2].get<double>(),
                    value[3].get<double>());
}

// Anything but center or right maps to left; checked values are always one of the three.
NSTextAlignment alignmentFrom(const std::string& text) {
  if (text == "center") {
    return NSTextAlignmentCenter;
  }
  return text == "right" ? NSTextAlignmentRight : NSTextAlignmentLeft;
}

// Declared ahead because checkValue and checkViews call each other for nested subviews.
std::string checkViews(const json& views, const std::set<std::string>& sceneIDs,
                       const std::string& where);

std::string checkValue(Kind kind, const json& value, const std::set<std::string>& sceneIDs,
                       const std::string& where) {
  switch (kind) {
    case Kind::Text:
      return value.is_string() ? "" : "must be a text";
    case Kind::Number:
      return value.is_number() ? "" : "must be a number";
    case Kind::Boolean:
      return value.is_boolean() ? "" : "must be true or false";
    case Kind::Integer:
      // Needs an integer in the JSON itself, so 2.0 is refused although its value is whole.
      return value.is_number_integer() ? "" : "must be a whole number";
    case Kind::Color:
      return isColor(value) ? "" : "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    case Kind::Font:
      return isFont(value) ? "" : "must be a point size or {\"size\": n, \"bold\": b}";
    case Kind::Frame:
      return isFrame(value) ? "" : "must be [x, y, width, height]";
    case Kind::Alignment: {
      const bool known = value == "left" || value == "center" || value == "right";
      return known ? "" : "must be \"left\", \"center\" or \"right\"";
    }
    case Kind::Segue: {
      // The object must hold exactly kind "push" and a string destination; the destination must be
      // in sceneIDs, which hold every scene of the file.
      const bool valid = value.is_object() && value.size() == 2 &&
                         value.value("kind", "") == "push" && value.contains("destination") &&
                         value["destination"].is_string();
      if (!valid) {
        return "must be {\"kind\": \"push\", \"destination\": \"<scene ID>\"}";
      }
      return sceneIDs.contains(value["destination"].get<std::string>())
                 ? ""
                 : "leads to a scene that does not exist";
    }
    case Kind::Views:
      return checkViews(value, sceneIDs, where);
  }
  return "has no known kind";
}

std::string checkView(const json& view, const std::set<std::string>& sceneIDs,
                      const std::string& where) {
  // where is the path from the root, as in "view/0/subviews/1"; once the class is known, messages
  // add it, as in "view/0 (UILabel): unknown key 'title'".
  if (!view.is_object() || !view.contains("class") || !view["class"].is_string()) {
    return where + ": a view is an object with a text 'class'";
  }
  const auto className = view["class"].get<std::string>();
  if (!kViewClasses.contains(className)) {
    return where + ": unknown view class '" + className + "'";
  }
  // frame is the only required key, since buildViews reads it for every view.
  if (!view.contains("frame")) {
    return where + " (" + className + "): a view needs a 'frame'";
  }
  for (const auto& [key, value] : view.items()) {
    const auto found = properties().find(key);
    if (found == properties().end() ||
        (!found->second.classes.empty() && !found->second.classes.contains(className))) {
      return where + " (" + className + "): unknown key '" + key + "'";
    }
    const auto fault = checkValue(found->second.kind, value, sceneIDs, where + "/" + key);
    if (!fault.empty()) {
      // A fault from nested subviews already carries its own full path, so it is passed on
      // unchanged.
      return found->second.kind == Kind::Views
                 ? fault
                 : where + " (" + className + "): '" + key + "' " + fault;
    }
  }
  return {};
}

std::string checkViews(const json& views, const std::set<std::string>& sceneIDs,
                       const std::string& where) {
  if (!views.is_array()) {
    return where + ": 'subviews' must be an array";
  }
  // Stops at the first faulty element; its index becomes the next path segment.
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (auto fault = checkView(views[i], sceneIDs, where + "/" + std::to_string(i));
        !fault.empty()) {
      return fault;
    }
  }
  return {};
}

std::shared_ptr<UIView> makeView(const std::string& className) {
  if (className == "UILabel") {
    return std::make_shared<UILabel>();
  }
  if (className == "UIButton") {
    return std::make_shared<UIButton>();
  }
  if (className == "UITextField") {
    return std::make_shared<UITextField>();
  }
  if (className == "UIImageView") {
    return std::make_shared<UIImageView>();
  }
  // Covers UIView; any other name was refused by checkView.
  return std::make_shared<UIView>();
}

// Makes the segue's destination and pushes it; the button holds the screen
// weakly, as it holds any target.
ControlAction pushSegue(const std::shared_ptr<UIViewController>& screen, std::string destination) {
  // Everything is looked up at tap time: a screen already gone does nothing, a screen with no
  // storyboard or navigation controller only logs, and each tap makes a fresh destination screen.
  return [weakScreen = std::weak_ptr(screen), destination](const std::shared_ptr<UIView>&) {
    const auto source = weakScreen.lock();
    if (!source) {
      return;
    }
    const auto board = source->storyboard();
    const auto navigation = source->navigationController();
    if (!board || !navigation) {
      NSLog(std::string("A push segue needs a navigation controller; ") + source->className() +
            " is in none");
      return;
    }
    if (auto next = board->instantiateViewControllerWithSceneID(destination)) {
      navigation->pushViewControllerAnimated(next, true);
    }
  };
}

void connectButton(UIViewController& screen, UIButton& button, const json& view) {
  // Needs the screen to be owned by a shared_ptr already, since a segue holds it weakly; this runs
  // for every button, with or without a segue.
  const auto self = screen.shared_from_this();
  if (const auto selector = view.find("action"); selector != view.end()) {
    // The selector is resolved once, when the view is built; an unknown one is logged and the
    // button is left without that action.
    if (auto action = screen.actionForSelector(selector->get<std::string>())) {
      // Adapts the button-typed sender to the view-typed one that screen actions take.
      button.addAction([action](const std::shared_ptr<UIButton>& sender) { action(sender); });
    } else {
      NSLog(std::string("-[") + screen.className() + " " + selector->get<std::string>() +
            "]: unrecognized selector; the button sends nothing");
    }
  }
  if (const auto segue = view.find("segue"); segue != view.end()) {
    auto perform = pushSegue(self, (*segue)["destination"].get<std::string>());
    // A button may carry both an action and a segue; the action is added first.
    button.addAction([perform](const std::shared_ptr<UIButton>& sender) { perform(sender); });
  }
}

void applyCommon(UIView& target, const json& view) {
  if (const auto color = view.find("backgroundColor"); color != view.end()) {
    target.setBackgroundColor(colorFrom(*color));
  }
  // Absent keys still set their defaults, radius 0, visible and tag 0; only the background colour
  // is left untouched when absent.
  target.setCornerRadius(view.value("cornerRadius", 0.0));
  if (target.cornerRadius() > 0) {
    // A rounded view clips its content to its corners.
    target.setClipsToBounds(true);
  }
  target.setHidden(view.value("hidden", false));
  target.setTag(view.value("tag", 0L));
}

// None when the key is absent; a present key was checked to be a string.
std::optional<std::string> textAt(const json& view, const char* key) {
  const auto found = view.find(key);
  return found == view.end() ? std::nullopt : std::optional(found->get<std::string>());
}

void applyLabel(UILabel& label, const json& view) {
  // An absent text key is passed on as no text.
  label.setText(textAt(view, "text"));
  if (view.contains("textColor")) {
    label.setTextColor(colorFrom(view["textColor"]));
  }
  if (view.contains("font")) {
    label.setFont(fontFrom(view["font"]));
  }
  label.setTextAlignment(alignmentFrom(view.value("textAlignment", "left")));
  label.setNumberOfLines(view.value("numberOfLines", 1L));
}

void applyTextField(UITextField& field, const json& view) {
  // Unlike a label, a field with no text key gets the empty text.
  field.setText(view.value("text", ""));
  field.setPlaceholder(textAt(view, "placeholder"));
  if (view.contains("textColor")) {
    field.setTextColor(colorFrom(view["textColor"]));
  }
  if (view.contains("font")) {
    field.setFont(fontFrom(view["font"]));
  }
  // Return key and keyboard types are given as the enums' integer values, 0 when absent.
  field.setReturnKeyType(static_cast<UIReturnKeyType>(view.value("returnKeyType", 0L)));
  field.setSecureTextEntry(view.value("secureTextEntry", false));
  field.setKeyboardType(static_cast<UIKeyboardType>(view.value("keyboardType", 0L)));
}

void applyButton(UIButton& button, const json& view) {
  // Title and title colour are set for the normal state only.
  button.setTitleForState(textAt(view, "title"), UIControlStateNormal);
  if (view.contains("titleColor")) {
    button.setTitleColorForState(colorFrom(view["titleColor"]), UIControlStateNormal);
  }
  if (view.contains("font")) {
    button.setTitleFont(fontFrom(view["font"]));
  }
}

void applyOwn(UIView& target, const json& view) {
  // Each view gets at most one class-specific pass; a plain UIView gets none.
  if (auto* label = dynamic_cast<UILabel*>(&target)) {
    applyLabel(*label, view);
  } else if (auto* field = dynamic_cast<UITextField*>(&target)) {
    applyTextField(*field, view);
  } else if (auto* button = dynamic_cast<UIButton*>(&target)) {
    applyButton(*button, view);
  } else if (auto* image = dynamic_cast<UIImageView*>(&target)) {
    image->setImage(textAt(view, "image"));
  }
}

void buildViews(UIViewController& screen, UIView& parent, const json& views) {
  for (const auto& description : views) {
    // The description was checked, so class and frame are present and well formed.
    auto view = makeView(description["class"].get<std::string>());
    view->setFrame(frameFrom(description["frame"]));
    applyCommon(*view, description);
    applyOwn(*view, description);
    // The view joins its parent before its own subviews are built into it.
    parent.addSubview(view);
    if (auto* button = dynamic_cast<UIButton*>(view.get())) {
      connectButton(screen, *button, description);
    }
    if (const auto children = description.find("subviews"); children != description.end()) {
      buildViews(screen, *view, *children);
    }
    // The outlet is set last, after the view's subviews and any outlets among them, so the screen
    // receives a complete view.
    if (const auto outlet = description.find("outlet"); outlet != description.end()) {
      screen.setValueForKey(view, outlet->get<std::string>());
    }
  }
}

}  // namespace

std::string StoryboardViewBuilder::validateRootView(const json& rootView,
                                                    const std::set<std::string>& sceneIDs) {
  if (!rootView.is_object()) {
    return "'view' must be an object";
  }
  // The root view takes only backgroundColor and subviews; a frame, class or any other key is
  // refused.
  for (const auto& [key, value] : rootView.items()) {
    if (key == "backgroundColor" && !isColor(value)) {
      return "view: 'backgroundColor' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    }
    if (key != "backgroundColor" && key != "subviews") {
      return "view: unknown key '" + key + "'";
    }
  }
  // Subview paths start at "view", so the first child is "view/0".
  return rootView.contains("subviews") ? checkViews(rootView["subviews"], sceneIDs, "view") : "";
}

void StoryboardViewBuilder::buildRootView(UIViewController& screen, UIView& root,
                                          const json& rootView) {
  // Expects a tree that validateRootView has passed; colours, frames and texts are read without
  // further checks.
  if (const auto color = rootView.find("backgroundColor"); color != rootView.end()) {
    root.setBackgroundColor(colorFrom(*color));
  }
  if (const auto views = rootView.find("subviews"); views != rootView.end()) {
    buildViews(screen, root, *views);
  }
}

}  // namespace platform

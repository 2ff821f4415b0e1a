/*
 * Tests loading a JSON storyboard document and using it. A document of scenes loads into a
 * storyboard that creates view controllers. Each screen's view is built from its description when
 * the view is first asked for, with outlets connected through setValueForKey and button actions
 * looked up through actionForSelector, and a button's push segue is carried out. CardScreen is
 * registered under its class name for each test so that documents can name it. A faulty document
 * makes load return null with an error naming the place, while keys and selectors a screen lacks
 * only get logged when the scene is created. The last test finds storyboards by name in a main
 * bundle and checks that a registration takes precedence.
 */
#include "platform/uikit/StoryboardLoader.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "ScopedMainBundle.h"
#include "ScopedStoryboardRegistration.h"
#include "TempDir.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

using nlohmann::json;

namespace {

// A scene class with the outlets, a text property and actions, as a screen
// of the app declares them.
class CardScreen : public UIViewController {
 public:
  // The same name the fixture registers the class under, which the documents use in their "class"
  // fields.
  const char* className() const override { return "CardScreen"; }
  void viewDidLoad() override {
    UIViewController::viewDidLoad();
    // Records at load time whether the outlet is already connected; the first test relies on this
    // to show that outlets are set before viewDidLoad.
    labelAtLoad = label.lock() != nullptr;
  }
  // nullopt clears the name; a monostate value arriving for "name" ends up here as nullopt.
  void setName(std::optional<std::string> text) { name = std::move(text); }
  // Every sender is kept, so a test can check that a button passes itself to its action.
  void tapped(const std::shared_ptr<UIView>& sender) { senders.push_back(sender); }
  void plain() { ++plainTaps; }

  void setValueForKey(const platform::KeyValue& value, const std::string& key) override {
    using Self = CardScreen;
    // The table is static, built once and shared by all instances. Keys outside it are logged as
    // not key value coding-compliant; an outlet given a view of the wrong type is logged as the
    // wrong kind and left empty.
    static const std::array<platform::KeyBinding<Self>, 3> bindings = {
        platform::outletBinding("label", &Self::label),
        platform::outletBinding("field", &Self::field),
        platform::textBinding("name", &Self::setName),
    };
    setValueForKeyFromBindings<Self>(bindings, value, key);
  }
  platform::ControlAction actionForSelector(const std::string& selector) override {
    using Self = CardScreen;
    // A selector ending in ':' takes the sender and one without it takes nothing, matching the two
    // member signatures.
    static const std::array<platform::ActionBinding<Self>, 2> actions = {
        platform::actionBinding<Self>("tapped:", &Self::tapped),
        platform::actionBinding<Self>("plain", &Self::plain),
    };
    // Needs the screen to be owned by a shared_ptr; the cast holds because this object is a
    // CardScreen.
    auto self = std::static_pointer_cast<Self>(shared_from_this());
    return platform::findAction<Self>(actions, self, selector);
  }

  // The outlets are weak, so the view tree alone owns the views and a removed view is released.
  std::weak_ptr<UILabel> label;
  std::weak_ptr<UITextField> field;
  std::optional<std::string> name;
  std::vector<std::shared_ptr<UIView>> senders;
  int plainTaps = 0;
  bool labelAtLoad = false;
};

// The order of the subviews matters to the tests: index 2 is the button with the segue, 3 the
// plain button, and the last the hidden image view with tag 7. An 8-digit colour carries alpha,
// which the first test expects as 128/255.
json cardView() {
  return json::parse(R"({
    "backgroundColor": "#F2F4F7",
    "subviews": [
      { "class": "UIView", "frame": [0, 80, 375, 100], "backgroundColor": "#FFFFFF80",
        "subviews": [
          { "class": "UILabel", "outlet": "label", "frame": [20, 10, 335, 30], "text": "--",
            "font": {"size": 15, "bold": true}, "textColor": "#1A73E8",
            "textAlignment": "center", "numberOfLines": 2 } ] },
      { "class": "UITextField", "outlet": "field", "frame": [20, 200, 335, 44],
        "placeholder": "城市", "returnKeyType": 9, "cornerRadius": 6 },
      { "class": "UIButton", "frame": [20, 260, 160, 44], "title": "下一步", "action": "tapped:",
        "segue": {"kind": "push", "destination": "detail"} },
      { "class": "UIButton", "frame": [195, 260, 160, 44], "title": "plain", "action": "plain" },
      { "class": "UIImageView", "frame": [0, 400, 10, 10], "image": "icon", "hidden": true,
        "tag": 7 }
    ] })");
}

// Three scenes in a fixed order: the navigation scene with card as its root, card with a title and
// a view, and detail reachable by identifier. The fault cases index scenes 0, 1 and 2 in that
// order.
json document() {
  return {{"initialScene", "nav"},
          {"scenes",
           {{{"id", "nav"}, {"class", "UINavigationController"}, {"rootScene", "card"}},
            {{"id", "card"},
             {"class", "CardScreen"},
             {"navigationItem", {{"title", "卡片"}}},
             {"view", cardView()}},
            {{"id", "detail"}, {"class", "CardScreen"}, {"storyboardIdentifier", "detailVC"}}}}};
}

class StoryboardLoaderTest : public ::testing::Test {
 protected:
  std::shared_ptr<UIStoryboard> load(const json& doc) {
    // Clears the last message so that a successful load leaves no old error behind.
    error.clear();
    return platform::StoryboardLoader::load(doc, error);
  }

  // Lives as long as each test, so CardScreen can be resolved only while that test runs.
  platform::ScopedClassRegistration<CardScreen, UIViewController> registration{"CardScreen"};
  std::string error;
};

TEST_F(StoryboardLoaderTest, TheInitialNavigationSceneHoldsItsRootWithViewsAndOutlets) {
  const auto board = load(document());
  ASSERT_TRUE(board) << error;
  const auto nav =
      std::dynamic_pointer_cast<UINavigationController>(board->instantiateInitialViewController());
  ASSERT_TRUE(nav);
  const auto card = std::dynamic_pointer_cast<CardScreen>(nav->topViewController());
  ASSERT_TRUE(card);
  EXPECT_EQ(card->storyboard(), board);
  EXPECT_EQ(nav->storyboard(), board);
  EXPECT_EQ(card->navigationItem()->title(), "卡片");
  // Creating the controllers does not build their views; the card's view is built only when
  // card->view() is first called.
  EXPECT_FALSE(card->isViewLoaded()) << "views load with the screen, not with the storyboard";

  const auto root = card->view();
  EXPECT_TRUE(card->labelAtLoad) << "outlets are connected before viewDidLoad";
  EXPECT_EQ(root->backgroundColor(), UIColor(242 / 255.0, 244 / 255.0, 247 / 255.0, 1));
  auto label = card->label.lock();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->frame(), CGRectMake(20, 10, 335, 30));
  EXPECT_EQ(label->superview()->backgroundColor(), UIColor(1, 1, 1, 128 / 255.0));
  EXPECT_EQ(label->text(), "--");
  EXPECT_EQ(label->font(), UIFont::boldSystemFontOfSize(15));
  EXPECT_EQ(label->textAlignment(), NSTextAlignmentCenter);
  EXPECT_EQ(label->numberOfLines(), 2);
  const auto field = card->field.lock();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->placeholder(), "城市");
  EXPECT_EQ(field->returnKeyType(), UIReturnKeyDone);
  EXPECT_TRUE(field->clipsToBounds());
  EXPECT_EQ(root->subviews().back()->tag(), 7);
  EXPECT_TRUE(root->subviews().back()->isHidden());

  // With the label out of the tree and the local reference dropped, nothing owns it, so the weak
  // outlet must expire.
  label->removeFromSuperview();
  label.reset();
  EXPECT_TRUE(card->label.expired()) << "outlets are weak";
}

TEST_F(StoryboardLoaderTest, AButtonSendsItsActionThenPerformsItsSegue) {
  const auto board = load(document());
  ASSERT_TRUE(board) << error;
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  const auto nav =
      std::dynamic_pointer_cast<UINavigationController>(board->instantiateInitialViewController());
  window->setRootViewController(nav);
  const auto card = std::dynamic_pointer_cast<CardScreen>(nav->topViewController());
  const auto& views = card->view()->subviews();
  auto next = std::dynamic_pointer_cast<UIButton>(views[2]);
  auto plain = std::dynamic_pointer_cast<UIButton>(views[3]);

  // The tap first sends tapped: with the button as sender, then performs the push segue, which is
  // animated and gives detail the same storyboard.
  next->tap();
  ASSERT_EQ(card->senders.size(), 1u);
  EXPECT_EQ(card->senders[0], next);
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  const auto detail = std::dynamic_pointer_cast<CardScreen>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_TRUE(nav->transitions().back().animated);
  EXPECT_EQ(detail->storyboard(), board);

  // The plain button has no segue, so the stack stays at two.
  plain->tap();
  EXPECT_EQ(card->plainTaps, 1);
  EXPECT_EQ(nav->viewControllers().size(), 2u);

  std::weak_ptr<CardScreen> gone = card;
  // Each call creates a new controller, distinct from the one the segue pushed.
  const auto copy = board->instantiateViewControllerWithIdentifier("detailVC");
  EXPECT_TRUE(std::dynamic_pointer_cast<CardScreen>(copy));
  EXPECT_NE(copy, detail);
  EXPECT_EQ(board->instantiateViewControllerWithIdentifier("card"), nullptr)
      << "a scene without a storyboard identifier is reached by segues only";
}

TEST_F(StoryboardLoaderTest, KeysAndSelectorsTheScreenLacksAreLoggedAndPassedOver) {
  auto doc = document();
  // Replaces the card's subviews with an outlet the screen lacks, a button given as the label
  // outlet with an unknown selector, and a push segue button. The document still loads; these show
  // up only when the view is built.
  doc["scenes"][1]["view"]["subviews"] = json::parse(R"([
    { "class": "UILabel", "outlet": "missing", "frame": [0, 0, 10, 10] },
    { "class": "UIButton", "outlet": "label", "frame": [0, 20, 10, 10], "action": "nowhere:" },
    { "class": "UIButton", "frame": [0, 40, 10, 10], "segue": {"kind": "push", "destination": "detail"} }
  ])");
  const auto board = load(doc);
  ASSERT_TRUE(board) << error;
  // The capture has to start before card->view() below, since that is when the view is built and
  // the three messages are logged.
  platform::ScopedLogCapture log;
  const auto card =
      std::dynamic_pointer_cast<CardScreen>(board->instantiateViewControllerWithSceneID("card"));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->view()->subviews().size(), 3u);
  EXPECT_TRUE(card->label.expired()) << "a button is no label";
  const auto lines = log.messages();
  // The test expects this order: the unknown key, then the selector, then the outlet of the wrong
  // kind.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("not key value coding-compliant for the key missing"), std::string::npos);
  EXPECT_NE(lines[1].find("nowhere:"), std::string::npos);
  EXPECT_NE(lines[2].find("wrong kind"), std::string::npos);

  // A string value sets the name and a monostate value clears it.
  card->setValueForKey(std::string("北京"), "name");
  EXPECT_EQ(card->name, "北京");
  card->setValueForKey(std::monostate{}, "name");
  EXPECT_EQ(card->name, std::nullopt);

  log.clear();
  // The card was created alone, outside any navigation controller, so its push segue only logs one
  // message.
  std::dynamic_pointer_cast<UIButton>(card->view()->subviews()[2])->tap();
  EXPECT_EQ(log.messages().size(), 1u) << "a push segue outside a navigation controller";
}

struct FaultCase {
  // what labels the case, change edits a fresh document, and message is text the error must
  // contain.
  const char* what;
  std::function<void(json&)> change;
  const char* message;
};

TEST_F(StoryboardLoaderTest, AFaultyDocumentDoesNotLoadAndTheMessageNamesThePlace) {
  // Reaches the card's subviews by index: 0 the container view, 1 the text field, 2 the segue
  // button, 3 the plain button.
  const auto subview = [](json& doc, std::size_t i) -> json& {
    return doc["scenes"][1]["view"]["subviews"][i];
  };
  const FaultCase cases[] = {
      {"not an object", [](json& doc) { doc = json::array(); }, "array 'scenes'"},
      {"unknown top key", [](json& doc) { doc["first"] = "nav"; }, "unknown key 'first'"},
      {"missing initial scene", [](json& doc) { doc["initialScene"] = "home"; }, "initialScene"},
      {"duplicate ID", [](json& doc) { doc["scenes"][2]["id"] = "card"; }, "duplicate scene ID"},
      {"duplicate identifier",
       [](json& doc) { doc["scenes"][1]["storyboardIdentifier"] = "detailVC"; },
       "duplicate storyboard identifier"},
      {"unknown scene key", [](json& doc) { doc["scenes"][1]["title"] = "x"; },
       "scene 'card': unknown key 'title'"},
      {"unregistered class", [](json& doc) { doc["scenes"][2]["class"] = "NoSuchScreen"; },
       "scene 'detail': no screen class named 'NoSuchScreen'"},
      {"root of nowhere", [](json& doc) { doc["scenes"][0]["rootScene"] = "home"; }, "rootScene"},
      {"unknown view class", [&](json& doc) { subview(doc, 3)["class"] = "UISwitch"; },
       "unknown view class 'UISwitch'"},
      {"a key of another class", [&](json& doc) { subview(doc, 1)["title"] = "x"; },
       "view/1 (UITextField): unknown key 'title'"},
      {"a misspelt key", [&](json& doc) { subview(doc, 0)["subviews"][0]["txet"] = "x"; },
       "view/0/subviews/0 (UILabel): unknown key 'txet'"},
      {"a colour without #", [&](json& doc) { subview(doc, 0)["backgroundColor"] = "FFFFFF"; },
       "'backgroundColor' must be a colour"},
      {"a short frame",
       [&](json& doc) {
         // Three numbers where a frame needs four.
         subview(doc, 3)["frame"] = {1, 2, 3};
       },
       "'frame' must be"},
      {"a negative size",
       [&](json& doc) {
         // A negative width.
         subview(doc, 3)["frame"] = {1, 2, -3, 4};
       },
       "'frame' must be"},
      {"no frame", [&](json& doc) { subview(doc, 3).erase("frame"); }, "needs a 'frame'"},
      {"a font of no size",
       [&](json& doc) {
         // A font object with no size.
         subview(doc, 3)["font"] = {{"bold", true}};
       },
       "'font' must be"},
      {"a text of a number", [&](json& doc) { subview(doc, 3)["title"] = 5; },
       "'title' must be a text"},
      {"a modal segue", [&](json& doc) { subview(doc, 2)["segue"]["kind"] = "modal"; },
       "'segue' must be"},
      {"a segue to nowhere", [&](json& doc) { subview(doc, 2)["segue"]["destination"] = "x"; },
       "leads to a scene that does not exist"},
      {"an alignment", [&](json& doc) { subview(doc, 0)["subviews"][0]["textAlignment"] = "mid"; },
       "'textAlignment' must be"},
  };
  // Each case starts from a fresh document so that exactly one fault is present; load also clears
  // the error every time.
  for (const auto& c : cases) {
    auto doc = document();
    c.change(doc);
    EXPECT_EQ(load(doc), nullptr) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

// A storyboard named "Cards" is found as Cards.storyboard.json in the bundle directory. A file
// with broken JSON and a name with no file each log one message and give nullptr. A registration
// under that name takes precedence while it is in scope; afterwards the lookup loads from the
// bundle again and returns another object.
TEST_F(StoryboardLoaderTest, AStoryboardIsFoundByNameInTheMainBundle) {
  TempDir dir;
  std::ofstream(dir / "Cards.storyboard.json") << document().dump();
  std::ofstream(dir / "Broken.storyboard.json") << R"({"scenes": [)";
  platform::ScopedMainBundle bundle({dir.path()});
  const auto board = UIStoryboard::storyboardWithName("Cards");
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->instantiateInitialViewController());

  platform::ScopedLogCapture log;
  EXPECT_EQ(UIStoryboard::storyboardWithName("Broken"), nullptr);
  EXPECT_EQ(UIStoryboard::storyboardWithName("Missing"), nullptr);
  EXPECT_EQ(log.messages().size(), 2u);

  auto registered = std::make_shared<UIStoryboard>();
  {
    ScopedStoryboardRegistration cards("Cards", registered);
    EXPECT_EQ(UIStoryboard::storyboardWithName("Cards"), registered)
        << "a registration comes first";
  }
  EXPECT_NE(UIStoryboard::storyboardWithName("Cards"), registered);
}

}  // namespace

/*
 * Tests the home ViewController through the screen fixture. The tests cover its location manager
 * setup and permission prompt, how geocoded placemarks and location failures show in the address
 * label, the empty-field alert, how a query is percent-encoded and pushed, the city chooser, and
 * the return key and log-in button. Several tests call dropNavigation and watch a weak_ptr to see
 * which pending callback keeps the screen alive. The last test compares the laid-out window with
 * expected dump files and runs the readable-layout check.
 */
#include "weather/ViewController.h"

#include <gtest/gtest.h>

#include "ExpectedFile.h"
#include "ScreenFixture.h"
#include "location/CCLocationManager.h"
#include "platform/corelocation/LocationServices.h"
#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/ViewTreeDump.h"

using nlohmann::json;

namespace {

// The address label's expected texts: the first when no usable placemark name arrives, the second
// after a refusal.
constexpr auto kNoDetail = "当前您的设备不能获取到详细位置";
constexpr auto kPermission = "请允许应用获取位置权限";

class HomeScreenTest : public screenfixture::ScreenTest {
 protected:
  std::shared_ptr<UITextField> field() const { return home()->cityName(); }
  std::shared_ptr<UILabel> address() const { return home()->addressLabel(); }

  // The button of the home scene with this title.
  std::shared_ptr<UIButton> button(const std::string& title) const {
    // Searches the whole tree depth-first; a later match overwrites an earlier one, and null means
    // no button has the title.
    std::shared_ptr<UIButton> found;
    const std::function<void(const UIView&)> search = [&](const UIView& view) {
      for (const auto& child : view.subviews()) {
        auto candidate = std::dynamic_pointer_cast<UIButton>(child);
        if (candidate && candidate->titleForState(UIControlStateNormal) == title) {
          found = candidate;
        }
        search(*child);
      }
    };
    search(*home()->view());
    return found;
  }

  // A fix at a place answered with these placemarks.
  void locateWith(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks) {
    // Expects exactly one updating manager to take the fix. A fatal assertion here ends only this
    // helper, not the calling test.
    ASSERT_EQ(location.source().deliverFix(39.908823, 116.397470), 1u);
    ASSERT_TRUE(location.geocoder().answer(placemarks));
  }

  static std::shared_ptr<CLPlacemark> place(const json& dictionary) {
    return std::make_shared<CLPlacemark>(dictionary);
  }
};

// The manager's delegate must be the screen itself, it must be updating, and it must be the only
// updating manager the scripted source knows of.
TEST_F(HomeScreenTest, SetUpRunsItsOwnManagerForWhenInUseAccessAndMakesTheFieldsReturnKeyDone) {
  const auto manager = home()->locationMamager();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->delegate().lock().get(),
            static_cast<CLLocationManagerDelegate*>(home().get()));
  EXPECT_EQ(manager->distanceFilter(), 1.0);
  EXPECT_EQ(manager->desiredAccuracy(), kCLLocationAccuracyBest);
  EXPECT_TRUE(manager->isUpdatingLocation());
  EXPECT_EQ(location.source().updatingManagerCount(), 1u);
  EXPECT_EQ(field()->returnKeyType(), UIReturnKeyDone);
  EXPECT_EQ(field()->delegate().get(), static_cast<UITextFieldDelegate*>(home().get()));
  EXPECT_EQ(address()->text(), "正在定位…");
}

// Uses no fixture, so the authorization status can start undetermined. Loading the view must lead
// to exactly one WhenInUse prompt, which arrives through the main queue.
TEST(HomeScreenPermissionTest, TheHomeScreenAsksForAccessOnlyWhileInUse) {
  platform::ScopedScriptedLocation location(kCLAuthorizationStatusNotDetermined);
  std::vector<platform::AuthorizationPrompt> prompts;
  location.services().setPrompter(
      [&](const platform::AuthorizationPrompt& prompt, const platform::AuthorizationReply&) {
        prompts.push_back(prompt);
      });
  auto screen = std::make_shared<ViewController>();
  screen->view();
  ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].kind, platform::AuthorizationKind::WhenInUse);
}

struct PlacemarkCase {
  const char* what;
  std::vector<json> dictionaries;
  std::string text;
  UIColor color;
};

// Only the last placemark's Name is shown. An empty Name is shown as empty, in orange. A missing
// Name, or no placemark at all, shows kNoDetail in red.
TEST_F(HomeScreenTest, TheLastPlacemarksNameShowsInOrangeAndNoNameInRed) {
  const PlacemarkCase cases[] = {
      {"one place", {{{"Name", "天安门"}, {"City", "北京市"}}}, "天安门", UIColor::orangeColor()},
      {"two places: the second",
       {{{"Name", "甲"}}, {{"Name", "乙"}}},
       "乙",
       UIColor::orangeColor()},
      {"the last without a name",
       {{{"Name", "甲"}}, {{"City", "x"}}},
       kNoDetail,
       UIColor::redColor()},
      {"an empty name", {{{"Name", ""}}}, "", UIColor::orangeColor()},
      {"no name entry", {{{"City", "北京市"}}}, kNoDetail, UIColor::redColor()},
      {"no placemark", {}, kNoDetail, UIColor::redColor()},
  };
  // Stops the fixture's own screen so each new screen's manager is the single updating one that
  // locateWith requires.
  home()->locationMamager()->stopUpdatingLocation();
  for (const auto& c : cases) {
    auto screen = std::make_shared<ViewController>();
    auto label = std::make_shared<UILabel>();
    // The label is set before view() loads the screen, so it is the outlet the screen writes to.
    screen->setAddressLabel(label);
    screen->view();
    std::vector<std::shared_ptr<CLPlacemark>> placemarks;
    for (const auto& d : c.dictionaries) {
      placemarks.push_back(place(d));
    }
    locateWith(placemarks);
    EXPECT_EQ(label->text(), c.text) << c.what;
    EXPECT_EQ(label->textColor(), c.color) << c.what;
  }
}

// The geocoder must get the coordinates unchanged. After the first fix the manager stops, so a
// second fix reaches no manager and no second geocode starts.
TEST_F(HomeScreenTest, TheFixIsGeocodedAsDeliveredAndOnlyTheFirstOne) {
  ASSERT_EQ(location.source().deliverFix(39.908823, 116.397470), 1u);
  ASSERT_EQ(location.geocoder().requestedLocations().size(), 1u);
  const auto asked = location.geocoder().requestedLocations()[0]->coordinate();
  EXPECT_EQ(asked.latitude, 39.908823) << "no datum conversion";
  EXPECT_EQ(asked.longitude, 116.397470);
  EXPECT_FALSE(home()->locationMamager()->isUpdatingLocation());
  EXPECT_EQ(location.source().deliverFix(31.2304, 121.4737), 0u);
  EXPECT_EQ(location.geocoder().requestedLocations().size(), 1u);
}

// After the navigation is dropped, only the pending geocode completion keeps the screen alive.
// Once answered, the screen is released and the test-held label shows the name.
TEST_F(HomeScreenTest, TheGeocodeCompletionHoldsTheScreenUntilItHasRun) {
  std::weak_ptr<ViewController> weak = home();
  auto label = address();
  ASSERT_EQ(location.source().deliverFix(39.9, 116.4), 1u);
  dropNavigation();
  EXPECT_FALSE(weak.expired());
  ASSERT_TRUE(location.geocoder().answer({place({{"Name", "天安门"}})}));
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(label->text(), "天安门");
}

struct FailureCase {
  int code;
  std::string text;
};

// Every failure logs a line of 25 '=' signs followed by the error's description. Only a refusal
// changes the text, no failure changes the colour or stops updates, and a later fix still replaces
// the permission text.
TEST_F(HomeScreenTest, ALocationFailureIsLoggedAndARefusalShowsThePermissionText) {
  const FailureCase cases[] = {{kCLErrorDenied, kPermission},
                               {kCLErrorLocationUnknown, "正在定位…"},
                               {kCLErrorNetwork, "正在定位…"}};
  for (const auto& c : cases) {
    address()->setText("正在定位…");
    address()->setTextColor(UIColor::blueColor());
    log.clear();
    ASSERT_EQ(location.source().deliverFailure(c.code), 1u) << c.code;
    EXPECT_EQ(log.messages(), std::vector<std::string>{"=========================" +
                                                       CLError(c.code).description()});
    EXPECT_EQ(address()->text(), c.text) << c.code;
    EXPECT_EQ(address()->textColor(), UIColor::blueColor()) << "the colour stays";
    EXPECT_TRUE(home()->locationMamager()->isUpdatingLocation()) << "a failure stops nothing";
  }
  locateWith({place({{"Name", "天安门"}})});
  EXPECT_EQ(address()->text(), "天安门") << "a later fix replaces the permission text";
}

// The empty field gets a single-button alert, presented animated, with nothing pushed. Tapping its
// button dismisses it, and the stack still holds only the home screen.
TEST_F(HomeScreenTest, AnEmptyFieldGivesTheNoticeAlertAndPushesNothing) {
  field()->setText("");
  ASSERT_TRUE(tap(button("查询天气")));
  const auto alert =
      std::dynamic_pointer_cast<UIAlertController>(home()->presentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "提示");
  EXPECT_EQ(alert->message(), "查询城市不能为空！");
  EXPECT_EQ(alert->preferredStyle(), UIAlertControllerStyleAlert);
  EXPECT_TRUE(alert->wasPresentedAnimated());
  ASSERT_EQ(alert->actions().size(), 1u);
  EXPECT_EQ(alert->actions()[0]->title(), "确定");
  EXPECT_EQ(alert->actions()[0]->style(), UIAlertActionStyleDefault);
  EXPECT_EQ(nav()->viewControllers().size(), 1u);

  std::weak_ptr<UIAlertController> gone = alert;
  EXPECT_TRUE(alert->tapActionWithTitle("确定"));
  EXPECT_EQ(home()->presentedViewController(), nullptr);
  EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

struct QueryCase {
  std::string text;
  std::string encoded;
};

// The cases show that whitespace-only text is queried rather than refused. Spaces, '&', '=', '/',
// '?' and '%' are percent-escaped, '-', '_', '.' and '~' are kept, and non-ASCII text is escaped
// byte by byte. Each push is popped unanimated so the next case's screen is on top.
TEST_F(HomeScreenTest, AnyOtherTextIsEncodedAndPushedAsTheWeatherScreensCity) {
  const QueryCase cases[] = {
      {"  ", "%20%20"},           {"北京", "%E5%8C%97%E4%BA%AC"},
      {"New York", "New%20York"}, {"a&b=c/d?", "a%26b%3Dc%2Fd%3F"},
      {"100%", "100%25"},         {"Xi-an_1.~", "Xi-an_1.~"},
  };
  for (const auto& c : cases) {
    field()->setText(c.text);
    home()->inquire(nullptr);
    const auto weather = std::dynamic_pointer_cast<weatherViewController>(top());
    ASSERT_TRUE(weather) << c.text;
    EXPECT_EQ(weather->UTFCityName(), c.encoded);
    EXPECT_EQ(weather->storyboard(), home()->storyboard());
    EXPECT_TRUE(nav()->transitions().back().animated);
    EXPECT_EQ(field()->text(), c.text) << "the field keeps its text";
    nav()->popViewControllerAnimated(false);
  }
}

// Choosing pops back to home and writes the city into the field, and the nameless city writes "".
// Leaving by the back button leaves the field alone. Pending main-queue work runs before checking
// that the weather service got no request.
TEST_F(HomeScreenTest, AChosenCityReplacesTheFieldsTextAndNothingIsQueried) {
  field()->setText("上");
  ASSERT_TRUE(tap(button("选择城市")));
  auto chooser = chooserOnTop();
  ASSERT_TRUE(chooser);
  tapCity(*chooser, "北海");
  EXPECT_EQ(top(), home());
  EXPECT_EQ(field()->text(), "北海");

  home()->chooseCity(nullptr);
  tapCity(*chooserOnTop(), "");  // the city without a name
  EXPECT_EQ(field()->text(), "") << "never \"(null)\"";

  field()->setText("上海");
  home()->chooseCity(nullptr);
  tap(nav()->navigationBar()->backButton());
  EXPECT_EQ(top(), home());
  EXPECT_EQ(field()->text(), "上海") << "leaving by the back button calls nothing";
  platform::MainQueue::main().runPending();
  EXPECT_TRUE(service.targets().empty());
}

// The test holds the field itself, so the write can be checked after the navigation is gone.
TEST_F(HomeScreenTest, TheChoosersCallbackHoldsTheScreenUntilTheChooserGoes) {
  std::weak_ptr<ViewController> weak = home();
  const auto cityField = field();
  home()->chooseCity(nullptr);
  auto chooser = chooserOnTop();
  ASSERT_TRUE(chooser);
  dropNavigation();
  EXPECT_FALSE(weak.expired()) << "the chooser's copy of cityNameBlock holds the screen";
  tapCity(*chooser, "北海");
  EXPECT_EQ(cityField->text(), "北海");
  chooser.reset();
  CCLocationManager::resetShareLocationForTesting();  // its pending city request held the chooser
  EXPECT_TRUE(weak.expired());
}

// Both the screen and its alert expire once the navigation is dropped, so the alert's button
// handler keeps neither alive.
TEST_F(HomeScreenTest, TheNoticeAlertsButtonHoldsNeitherTheScreenNorTheAlert) {
  field()->setText("");
  home()->inquire(nullptr);
  std::weak_ptr<UIAlertController> alert =
      std::dynamic_pointer_cast<UIAlertController>(home()->presentedViewController());
  ASSERT_FALSE(alert.expired());
  std::weak_ptr<ViewController> weak = home();
  dropNavigation();
  EXPECT_TRUE(weak.expired()) << "the screen holds its alert, and nothing holds it back";
  EXPECT_TRUE(alert.expired());
}

// The return key resigns the field and keeps its text, with no push and no alert.
TEST_F(HomeScreenTest, TheReturnKeyOnlyTakesTheKeyboardAway) {
  ASSERT_TRUE(tap(field()));
  window->typeText("广州");
  EXPECT_TRUE(field()->isFirstResponder());
  window->pressReturnKey();
  EXPECT_FALSE(field()->isFirstResponder());
  EXPECT_EQ(field()->text(), "广州");
  EXPECT_EQ(nav()->viewControllers().size(), 1u);
  EXPECT_EQ(home()->presentedViewController(), nullptr);
}

// Calling the login action directly changes nothing. The button's segue alone pushes loginVC, and
// neither step logs anything.
TEST_F(HomeScreenTest, TheLogInActionDoesNothingAndTheButtonsSegueOpensTheLogInScreen) {
  log.clear();
  home()->login(nullptr);
  EXPECT_EQ(nav()->viewControllers().size(), 1u);
  ASSERT_TRUE(tap(button("登录")));
  ASSERT_EQ(nav()->viewControllers().size(), 2u);
  EXPECT_STREQ(top()->className(), "loginVC");
  EXPECT_EQ(home()->presentedViewController(), nullptr);
  EXPECT_TRUE(log.messages().empty());
}

// Once the label leaves its superview and the test's reference goes, the outlet is null, so
// outlets are weak. A refusal with no label is still delivered. The manager is released only when
// its property is cleared.
TEST_F(HomeScreenTest, OutletsAreHeldWeaklyAndTheManagerStrongly) {
  std::weak_ptr<CLLocationManager> manager = home()->locationMamager();
  auto label = address();
  label->removeFromSuperview();
  label.reset();
  EXPECT_EQ(address(), nullptr);
  ASSERT_EQ(location.source().deliverFailure(kCLErrorDenied), 1u) << "no label: nothing to show";
  EXPECT_FALSE(manager.expired());
  home()->setLocationMamager(nullptr);
  EXPECT_TRUE(manager.expired());
}

TEST_F(HomeScreenTest, TheSceneIsLaidOutReadablyWithoutOverlaps) {
  // A long placemark name and a filled field make the layout and readability checks cover the
  // longest texts the scene shows.
  locateWith({place({{"Name", "北京市东城区东华门街道天安门广场"}})});
  field()->setText("北京");
  window->layoutIfNeeded();
  EXPECT_TRUE(platform::testing::matchesExpectedFile(platform::dumpViewTree(*window),
                                                     "weather/expected/HomeScreen.txt"));
  EXPECT_TRUE(platform::testing::matchesExpectedFile(window->recordDisplayList().dump(),
                                                     "weather/expected/HomeScreenDisplayList.txt"));
  screenfixture::expectReadableLayout(*home()->view());
  EXPECT_EQ(nav()->navigationBar()->titleLabel()->text(), "天气查询");
}

}  // namespace

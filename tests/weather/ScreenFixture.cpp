/*
 * Builds the screen fixture and its helpers. The constructor writes a small city table into the
 * temporary folder and registers three share platforms plus a WeChat recording client. It then
 * takes the main storyboard's first scene as the navigation controller, makes it the key window's
 * root and lays it out. The helpers push screens, tap views at their middle, and turn the main
 * queue until a condition or a request count is met. A recursive checker walks a view tree for
 * containment, overlap, and text size and fit.
 */
#include "ScreenFixture.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "CityFixtures.h"
#include "platform/foundation/MainQueue.h"
#include "platform/share/SocialPlatformType.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITextField.h"

namespace screenfixture {
namespace {

// The temporary folder is listed before the build's resource folder, so files the fixture writes
// there, such as the city table, sit beside the shipped resources.
std::vector<std::filesystem::path> bundleFolders(const TempDir& dir) {
  return {dir.path(), WEATHER_BUILD_RESOURCES_DIR};
}

}  // namespace

// Unlike completeBody, there is no city name and no life section, and every shown text includes
// the tag, so tag "A" gives time "A" and each other text "A" with a fixed suffix.
std::string replyBody(const std::string& tag) {
  return nlohmann::json{{"error_code", 0},
                        {"result",
                         {{"data",
                           {{"realtime",
                             {{"date", "2016-11-02"},
                              {"time", tag},
                              {"moon", tag + "月"},
                              {"weather", {{"temperature", "15"}, {"info", tag + "晴"}}},
                              {"wind", {{"direct", tag + "风"}, {"power", tag + "级"}}}}}}}}}}
      .dump();
}

ScreenTest::ScreenTest() : bundle(bundleFolders(dir)) {
  // One name holds '&', '=' and a space, to test encoding, and one city has no name, for the tests
  // that tap it by "".
  cityfixtures::writeCityTable(dir / "vorlund_cities.db", {{"北京", "beijing"},
                                                           {"北海", "beihai"},
                                                           {"上海", "shanghai"},
                                                           {"A&B=C D", "abcd"},
                                                           {std::nullopt, "wuming"}});
  for (const auto number :
       {SocialPlatformType_WechatSession, SocialPlatformType_QQ, SocialPlatformType_Sina}) {
    // Each platform gets a key and a redirect URL but no secret.
    share.manager()->setPlatformAppKeyAppSecretRedirectURL(number, "key", std::nullopt, "url");
  }
  share.manager()->setPlatformClient(SocialPlatformType_WechatSession, wechat);
  const auto storyboard = UIStoryboard::storyboardWithName("Main");
  // A missing storyboard or a first scene of another type is reported as one failure. The fixture
  // then falls back to a plain navigation controller around a new ViewController, so later steps
  // and tests do not dereference a null nav_.
  nav_ = storyboard ? std::dynamic_pointer_cast<UINavigationController>(
                          storyboard->instantiateInitialViewController())
                    : nullptr;
  if (!nav_) {
    ADD_FAILURE() << "the main storyboard's first scene is not a navigation controller";
    nav_ = UINavigationController::initWithRootViewController(std::make_shared<ViewController>());
  }
  // Laying out here gives every view a frame before the first tap or layout check.
  window->setRootViewController(nav_);
  window->makeKeyAndVisible();
  window->layoutIfNeeded();
}

std::shared_ptr<ViewController> ScreenTest::home() const {
  return std::dynamic_pointer_cast<ViewController>(nav_->viewControllers().front());
}

// The city name is set by key before the push, as the home screen's query does. The result is null
// if the scene is not a weatherViewController.
std::shared_ptr<weatherViewController> ScreenTest::pushWeather(const std::string& name) {
  auto screen = nav_->storyboard()->instantiateViewControllerWithIdentifier("weatherVC");
  screen->setValueForKey(name, "UTFCityName");
  nav_->pushViewControllerAnimated(screen, true);
  return std::dynamic_pointer_cast<weatherViewController>(screen);
}

std::shared_ptr<ChooseCityViewController> ScreenTest::chooserOnTop() const {
  return std::dynamic_pointer_cast<ChooseCityViewController>(top());
}

// Scans sections, then rows, in data-source order and taps the first match. A city with no name
// compares as "", so tapCity(chooser, "") picks the nameless city.
void ScreenTest::tapCity(ChooseCityViewController& chooser, const std::string& name) const {
  const auto& sections = chooser.dataSource();
  for (std::size_t s = 0; s < sections.size(); ++s) {
    for (std::size_t r = 0; r < sections[s].size(); ++r) {
      if (sections[s][r]->name().value_or("") == name) {
        chooser.myTabeleView()->tapRowAtIndexPath({static_cast<long>(s), static_cast<long>(r)});
        return;
      }
    }
  }
  ADD_FAILURE() << "no city " << name << " in the chooser";
}

// Clears the window's root before the fixture's own reference, so the screens stay alive only
// through whatever else still holds them.
void ScreenTest::dropNavigation() {
  window->setRootViewController(nullptr);
  nav_.reset();
}

// Lays out first so the frame is current, then answers whether the window's tap at the frame's
// midpoint succeeded.
bool ScreenTest::tap(const std::shared_ptr<UIView>& view) const {
  window->layoutIfNeeded();
  const CGRect r = view->frameInWindow();
  return window->tapAtPoint(CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)});
}

bool ScreenTest::runUntil(const std::function<bool()>& done) {
  return platform::MainQueue::main().runUntil(done);
}

bool ScreenTest::runUntilRequests(std::size_t count) const {
  // The fake records requests on its own threads, which do not wake the main
  // queue: the queue is drained in short rounds until they are there.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (service.targets().size() < count) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    platform::MainQueue::main().runUntil([] { return false; }, std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace screenfixture

namespace screenfixture {
namespace {

// The text a view shows and the font it shows it in, if any.
std::optional<std::pair<std::string, UIFont>> shownText(const UIView& view) {
  // A label with no text, or a button with no normal title, shows nothing. An empty text field
  // shows its placeholder, or "" if it has none.
  if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
    return label->text() ? std::optional(std::pair(*label->text(), label->font())) : std::nullopt;
  }
  if (const auto* button = dynamic_cast<const UIButton*>(&view)) {
    const auto title = button->titleForState(UIControlStateNormal);
    return title ? std::optional(std::pair(*title, button->titleFont())) : std::nullopt;
  }
  if (const auto* field = dynamic_cast<const UITextField*>(&view)) {
    const auto text = field->text().empty() ? field->placeholder().value_or("") : field->text();
    return std::pair(text, field->font());
  }
  return std::nullopt;
}

// Views with no text or empty text are skipped, and fonts must be at least 12 points. A
// single-line view needs the text's full width and one line height. Any other line count is
// estimated by wrapping: width 250 in a 100-wide view with line height 20 gives ceil(2.5)*20 = 60,
// which must fit the height.
void expectTextFits(const UIView& view, const std::string& where) {
  const auto shown = shownText(view);
  if (!shown || shown->first.empty()) {
    return;
  }
  const auto& [text, font] = *shown;
  EXPECT_GE(font.pointSize(), 12) << where;
  const CGSize size = view.frame().size;
  const auto* label = dynamic_cast<const UILabel*>(&view);
  const long lines = label ? label->numberOfLines() : 1;
  const double width = font.widthOfText(text);
  const double needed = lines == 1 ? width : std::ceil(width / size.width) * font.lineHeight();
  if (lines == 1) {
    EXPECT_LE(width, size.width) << where << ": " << text;
  }
  EXPECT_LE(lines == 1 ? font.lineHeight() : needed, size.height) << where << ": " << text;
}

// Walks the tree depth-first, skipping hidden children along with their subtrees. Each visible
// child's frame, in its parent's coordinates, must lie inside the parent's bounds. It is compared
// only with earlier visible siblings, so each pair is checked once. place builds a class-name path
// for failure messages.
void expectReadable(const UIView& view, const std::string& where) {
  expectTextFits(view, where);
  std::vector<const UIView*> shown;
  for (const auto& child : view.subviews()) {
    if (child->isHidden()) {
      continue;
    }
    const std::string place = where + "/" + child->className();
    EXPECT_TRUE(CGRectContainsRect(view.bounds(), child->frame())) << place;
    for (const auto* sibling : shown) {
      EXPECT_FALSE(CGRectIntersectsRect(sibling->frame(), child->frame()))
          << place << " overlaps " << sibling->className();
    }
    shown.push_back(child.get());
    expectReadable(*child, place);
  }
}

}  // namespace

// The root's class name starts the path that failure messages show.
void expectReadableLayout(const UIView& root) {
  expectReadable(root, root.className());
}

}  // namespace screenfixture

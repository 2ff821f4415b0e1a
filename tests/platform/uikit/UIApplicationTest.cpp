/*
 * Tests how UIApplication starts up: the order of delegate callbacks, how a start-up URL reaches
 * the delegate, what happens with no main storyboard or with unregistered class names, and
 * termination. The delegate is built by the class registry from its registered name, so the test
 * never holds it directly; every instance writes to one shared Journal, and the tests read that
 * instead. SetUp clears the journal and writes an Info plist and a one-scene storyboard into a
 * temp dir. Each launch drops the previous ScopedMainBundle before making a new one over that dir,
 * then launches by delegate name.
 */
#include "platform/uikit/UIApplication.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ScopedApplication.h"
#include "ScopedMainBundle.h"
#include "TempDir.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/UIWindow.h"

using nlohmann::json;

namespace {

// What the recording delegate heard, shared by every instance the registry makes.
struct Journal {
  // Tokens in the order the callbacks arrived ("window", "launch", "open", "active", "resign",
  // "terminate"); tests compare the whole sequence.
  std::vector<std::string> events;
  json launchOptions;
  // Starts true, so a test that expects false shows that the launch callback ran and found no root
  // view controller yet.
  bool firstScreenLoadedAtLaunch = true;
  // Returned by the launch callback; ALaunchAnsweredNoKeepsTheURL sets it false to check that the
  // start-up URL is then not delivered.
  bool answerLaunch = true;
  std::vector<std::string> urls;
};
// A function-local static, so every delegate instance the registry makes writes to the same
// journal; SetUp replaces it whole before each test.
Journal& journal() {
  static Journal j;
  return j;
}

class FirstScreen : public UIViewController {};

class RecordingDelegate : public UIResponder, public UIApplicationDelegate {
 public:
  bool applicationDidFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& app,
                                                const json& options) override {
    journal().events.push_back("launch");
    journal().launchOptions = options;
    const auto window = app->keyWindow();
    // The first test expects false here, so the storyboard's screen is set as root only after this
    // callback has returned.
    journal().firstScreenLoadedAtLaunch = window && window->rootViewController();
    return journal().answerLaunch;
  }
  bool applicationOpenURLSourceApplicationAnnotation(const std::shared_ptr<UIApplication>&,
                                                     const std::string& url,
                                                     const std::optional<std::string>& source,
                                                     const json&) override {
    journal().events.push_back("open");
    journal().urls.push_back(url);
    // None of the URLs in these tests comes with a source application, so any source value fails
    // the test.
    EXPECT_EQ(source, std::nullopt);
    return url.starts_with("yes:");
  }
  void applicationDidBecomeActive(const std::shared_ptr<UIApplication>&) override {
    journal().events.push_back("active");
  }
  void applicationWillResignActive(const std::shared_ptr<UIApplication>&) override {
    journal().events.push_back("resign");
  }
  void applicationWillTerminate(const std::shared_ptr<UIApplication>&) override {
    journal().events.push_back("terminate");
  }
  std::shared_ptr<UIWindow> window() const override { return window_; }
  void setWindow(std::shared_ptr<UIWindow> window) override {
    // Logged so the tests can see that the window is handed over before "launch".
    journal().events.push_back("window");
    window_ = std::move(window);
  }

 private:
  std::shared_ptr<UIWindow> window_;
};

// A delegate that answers only the older URL callback.
class OldDelegate : public UIApplicationDelegate {
 public:
  bool applicationHandleOpenURL(const std::shared_ptr<UIApplication>&,
                                const std::string& url) override {
    // Only the exact string "old:ok" is accepted.
    return url == "old:ok";
  }
};

class UIApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal() = Journal{};
    // Names the main storyboard "Start"; the next line writes Start.storyboard.json, whose only
    // scene uses the FirstScreen class registered below. WithoutAMainStoryboardThereIsNoWindow
    // overwrites this file with "{}".
    writeBundle(R"({"UIMainStoryboardFile": "Start"})");
    std::ofstream(dir / "Start.storyboard.json") << R"({"initialScene": "first", "scenes": [
        {"id": "first", "class": "FirstScreen"}]})";
  }
  void writeBundle(const std::string& info) { std::ofstream(dir / "Info.plist.json") << info; }

  std::shared_ptr<UIApplication> launch(const std::optional<std::string>& url = std::nullopt) {
    bundle.reset();  // the bundle before it comes back first
    // Made at launch rather than in SetUp, so a test can rewrite Info.plist.json before the bundle
    // is made.
    bundle = std::make_unique<platform::ScopedMainBundle>(std::vector{dir.path()});
    // nullopt leaves the application class unnamed; a named class must be registered, or launch
    // returns null.
    return UIApplication::launch(std::nullopt, "RecordingDelegate", url);
  }

  TempDir dir;
  std::unique_ptr<platform::ScopedMainBundle> bundle;
  // Registers the test's classes under the names that launch and the storyboard look up, for the
  // fixture's lifetime.
  platform::ScopedClassRegistration<RecordingDelegate, UIApplicationDelegate> delegateClass{
      "RecordingDelegate"};
  platform::ScopedClassRegistration<OldDelegate, UIApplicationDelegate> oldClass{"OldDelegate"};
  platform::ScopedClassRegistration<FirstScreen, UIViewController> screenClass{"FirstScreen"};
  // Declared last: the application goes first, while all it used is there.
  ScopedApplication application;
};

TEST_F(UIApplicationTest, LaunchShowsTheMainStoryboardsFirstScreenAfterTheDelegatesLaunch) {
  const auto app = launch();
  ASSERT_TRUE(app);
  EXPECT_EQ(UIApplication::sharedApplication(), app);
  // The delegate gets the window before launch and becomes active after it.
  EXPECT_EQ(journal().events, (std::vector<std::string>{"window", "launch", "active"}));
  EXPECT_EQ(journal().launchOptions, json::object());
  EXPECT_FALSE(journal().firstScreenLoadedAtLaunch);
  const auto window = app->delegate()->window();
  ASSERT_TRUE(window);
  EXPECT_EQ(app->keyWindow(), window);
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_TRUE(std::dynamic_pointer_cast<FirstScreen>(window->rootViewController()));
  // Together with the false flag above, this shows the first screen is attached and its view
  // loaded after the launch callback but before launch returns.
  EXPECT_TRUE(window->rootViewController()->isViewLoaded());
}

TEST_F(UIApplicationTest, AURLTheApplicationWasStartedWithComesThroughTheURLCallbackAfterLaunch) {
  const auto app = launch("yes://callback?x=1");
  ASSERT_TRUE(app);
  // The start-up URL arrives twice: in the launch options under kLaunchOptionsURLKey, and through
  // the open callback between launch and active.
  EXPECT_EQ(journal().events, (std::vector<std::string>{"window", "launch", "open", "active"}));
  EXPECT_EQ(journal().launchOptions,
            (json{{UIApplication::kLaunchOptionsURLKey, "yes://callback?x=1"}}));
  EXPECT_EQ(journal().urls, (std::vector<std::string>{"yes://callback?x=1"}));
  EXPECT_TRUE(app->openURLFromSystem("yes:again"));
  EXPECT_FALSE(app->openURLFromSystem("no:again"));
}

TEST_F(UIApplicationTest, ALaunchAnsweredNoKeepsTheURL) {
  journal().answerLaunch = false;
  ASSERT_TRUE(launch("yes://callback"));
  // Launch still yields an application, but the URL callback is never invoked.
  EXPECT_TRUE(journal().urls.empty());
}

TEST_F(UIApplicationTest, ADelegateWithOnlyTheOlderURLCallbackIsReachedThroughIt) {
  bundle.reset();
  bundle = std::make_unique<platform::ScopedMainBundle>(std::vector{dir.path()});
  const auto app = UIApplication::launch(std::nullopt, "OldDelegate", std::nullopt);
  ASSERT_TRUE(app);
  // The older callback is reached even when a source application is passed, and its answer is
  // returned.
  EXPECT_TRUE(app->openURLFromSystem("old:ok", "com.example.source"));
  EXPECT_FALSE(app->openURLFromSystem("old:no"));
  EXPECT_TRUE(app->keyWindow()) << "the application holds the window for such a delegate";
}

TEST_F(UIApplicationTest, UnknownClassesLaunchNothing) {
  platform::ScopedLogCapture log;
  bundle.reset();
  bundle = std::make_unique<platform::ScopedMainBundle>(std::vector{dir.path()});
  // Each unregistered name gives null and one log message, and no shared application is left
  // behind.
  EXPECT_EQ(UIApplication::launch(std::nullopt, "NoSuchDelegate", std::nullopt), nullptr);
  EXPECT_EQ(UIApplication::launch("NoSuchApplication", "RecordingDelegate", std::nullopt), nullptr);
  EXPECT_EQ(UIApplication::sharedApplication(), nullptr);
  EXPECT_EQ(log.messages().size(), 2u);
  EXPECT_TRUE(journal().events.empty());
}

TEST_F(UIApplicationTest, WithoutAMainStoryboardThereIsNoWindow) {
  writeBundle("{}");
  platform::ScopedLogCapture log;
  const auto app = launch();
  ASSERT_TRUE(app);
  // No "window" token: with no storyboard the delegate is given no window, and one message is
  // logged.
  EXPECT_EQ(journal().events, (std::vector<std::string>{"launch", "active"}));
  EXPECT_EQ(app->keyWindow(), nullptr);
  EXPECT_EQ(log.messages().size(), 1u);
}

TEST_F(UIApplicationTest, TerminationTellsTheDelegateAndLetsTheWindowGo) {
  std::weak_ptr<UIWindow> window;
  {
    const auto app = launch();
    window = app->keyWindow();
    // Cleared so that only the callbacks from termination are compared.
    journal().events.clear();
    app->terminate();
  }
  // terminate reports resign before terminate and clears the shared application; once app leaves
  // scope, nothing else holds the window.
  EXPECT_EQ(journal().events, (std::vector<std::string>{"resign", "terminate"}));
  EXPECT_EQ(UIApplication::sharedApplication(), nullptr);
  EXPECT_TRUE(window.expired());
}

TEST(UIApplicationArgumentsTest, TheFirstArgumentWithASchemeIsTheURL) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {{"weather-app"}, std::nullopt},
      {{"weather-app", "wx1234567890abcdef://oauth?code=1"}, "wx1234567890abcdef://oauth?code=1"},
      {{"weather-app", "-platform", "offscreen", "wb2045436852://r", "x:y"}, "wb2045436852://r"},
      {{"weather-app", "/tmp/a:b", "--flag=a:b"}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    for (const auto& a : c.arguments) {
      // argv points into c.arguments, which outlives each call; the cast only matches the char**
      // parameter.
      argv.push_back(const_cast<char*>(a.c_str()));
    }
    EXPECT_EQ(UIApplication::urlFromArguments(static_cast<int>(argv.size()), argv.data()), c.url);
  }
}

}  // namespace

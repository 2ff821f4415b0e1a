// The front end in a real X server, as a person starts it: the window opens
// on the screen, a click on a city row travels through the server and Qt's
// xcb plugin to the chooser, and closing the window ends the program with
// exit code 0.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <optional>

#include "ChooserScreen.h"
#include "FakePointer.h"
#include "ScopedEnvironmentVariable.h"
#include "XvfbServer.h"
#include "platform/render/RunApplication.h"

namespace {

// Steps through the session from inside Qt's loop, a few milliseconds apart.
class Script {
 public:
  Script(std::optional<ChooserScreen>& screen, FakePointer& pointer, std::size_t& frames)
      : screen_(screen), pointer_(pointer), frames_(frames) {}

  void start() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
    timer_.start(5);
  }
  bool clicked() const { return clicked_; }
  bool closed() const { return closed_; }

 private:
  void step() {
    if (std::chrono::steady_clock::now() > deadline_) {
      QCoreApplication::exit(2);
      return;
    }
    const auto windows = QGuiApplication::topLevelWindows();
    if (windows.size() != 1) {
      return;
    }
    QWindow* window = windows.front();
    if (!clicked_) {
      if (!window->isExposed() || frames_ == 0) {
        return;
      }
      const CGPoint row = screen_->centreOfRow(1, 1);
      const QPoint global =
          window->mapToGlobal(QPoint(static_cast<int>(row.x), static_cast<int>(row.y)));
      const double ratio = window->devicePixelRatio();
      pointer_.clickAt(static_cast<int>(global.x() * ratio), static_cast<int>(global.y() * ratio));
      clicked_ = true;
    } else if (!closed_ && !screen_->chosen.empty()) {
      closed_ = true;
      timer_.stop();
      window->close();
    }
  }

  std::optional<ChooserScreen>& screen_;
  FakePointer& pointer_;
  std::size_t& frames_;
  QTimer timer_;
  bool clicked_ = false;
  bool closed_ = false;
  const std::chrono::steady_clock::time_point deadline_ =
      std::chrono::steady_clock::now() + std::chrono::seconds(30);
};

TEST(XvfbSmokeTest, WindowOpensTakesAClickOnARowAndClosesCleanly) {
  const auto program = XvfbServer::find();
  if (!program) {
    GTEST_SKIP() << "Xvfb is not installed";
  }
  XvfbServer server;
  std::string error;
  ASSERT_TRUE(server.start(*program, error)) << error;
  ScopedEnvironmentVariable display("DISPLAY", server.display().c_str());
  ScopedEnvironmentVariable platform("QT_QPA_PLATFORM", "xcb");
  FakePointer pointer(server.display());
  ASSERT_TRUE(pointer.connected());

  std::optional<ChooserScreen> screen;
  std::optional<Script> script;
  std::size_t frames = 0;
  char name[] = "render_xcb_smoke_test";
  char* argv[] = {name, nullptr};
  const int code = platform::render::runApplication(
      1, argv,
      [&] {
        screen.emplace();
        script.emplace(screen, pointer, frames);
        script->start();
      },
      platform::render::RunObservers{[&frames] { ++frames; }});

  EXPECT_EQ(code, 0);
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->clicked());
  EXPECT_TRUE(script->closed());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->chosen, std::vector<std::string>{"北京"});
  EXPECT_GT(frames, 0u);
  script.reset();
  screen.reset();
}

}  // namespace

// Started afresh by render_bench for every measurement: opens the city
// chooser in the desktop window over the city database in the folder given,
// writes "first-frame" the moment the first frame has been painted, scrolls
// through the table for a while, writes "peak-rss-kb <n>" and quits.
#include <stdio.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>

#include "ScopedScriptedLocation.h"
#include "city/ChooseCityViewController.h"
#include "location/CCLocationManager.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSBundle.h"
#include "platform/render/RunApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

namespace {

constexpr int kScrollFrames = 40;
constexpr double kScrollStep = 300;

long peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void scrollOnce() {
  if (auto window = UIWindow::keyWindow()) {
    UIEvent event;
    event.type = UIEvent::Type::Scroll;
    event.location = CGPoint{180, 400};
    event.delta = CGPoint{0, -kScrollStep};
    window->sendEvent(event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s <folder with vorlund_cities.db>\n", argv[0]);
    return 2;
  }
  NSBundle::setMainBundle(std::make_shared<NSBundle>(std::vector<std::filesystem::path>{argv[1]}));
  platform::ScopedScriptedLocation location;
  std::shared_ptr<UIWindow> window;
  int frames = 0;
  platform::render::RunObservers observers;
  observers.framePainted = [&frames] {
    if (++frames == 1) {
      fputs("first-frame\n", stdout);
      fflush(stdout);
    }
    if (frames <= kScrollFrames) {
      // The next scroll after this frame, so that every one is painted.
      dispatch_async_main(scrollOnce);
      return;
    }
    if (frames == kScrollFrames + 1) {
      printf("peak-rss-kb %ld\n", peakResidentKilobytes());
      fflush(stdout);
      // Not from inside the paint: quitting closes the window at once.
      dispatch_async_main([] { QCoreApplication::quit(); });
    }
  };
  const int code = platform::render::runApplication(
      1, argv,
      [&window] {
        auto chooser = std::make_shared<ChooseCityViewController>();
        chooser->setSelectCity([](const std::shared_ptr<const ChooseCityModel>&) {});
        auto navigation = UINavigationController::initWithRootViewController(
            std::make_shared<UIViewController>());
        window = std::make_shared<UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewControllerAnimated(chooser, false);
      },
      observers);
  CCLocationManager::resetShareLocationForTesting();
  return code;
}

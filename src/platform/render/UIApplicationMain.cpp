#include "platform/uikit/UIApplicationMain.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <memory>

#include "platform/foundation/NSLog.h"
#include "platform/render/RunApplication.h"
#include "platform/uikit/UIApplication.h"

int UIApplicationMain(int argc, char** argv, const std::optional<std::string>& principalClassName,
                      const std::optional<std::string>& delegateClassName) {
  if (!delegateClassName || delegateClassName->empty()) {
    NSLog("UIApplicationMain needs the name of the application delegate's class.");
    return 1;
  }
  // Read before Qt takes its own arguments out of argv.
  const auto url = UIApplication::urlFromArguments(argc, argv);
  std::shared_ptr<UIApplication> application;
  const int code = platform::render::runApplication(argc, argv, [&] {
    application = UIApplication::launch(principalClassName, *delegateClassName, url);
    if (!application) {
      // Ends the loop as soon as it runs: there is nothing to show.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
  });
  if (application) {
    application->terminate();
  }
  return code;
}

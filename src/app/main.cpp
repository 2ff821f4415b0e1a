#include "app/AppClasses.h"
#include "app/AppDelegate.h"
#include "app/LocalStandIns.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/uikit/UIApplicationMain.h"

int main(int argc, char** argv) {
  registerAppClasses();
  LocalStandIns::apply();
  return UIApplicationMain(argc, argv, std::nullopt, NSStringFromClass<AppDelegate>());
}

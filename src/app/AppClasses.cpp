#include "app/AppClasses.h"

#include "app/AppDelegate.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/uikit/UIViewController.h"
#include "weather/ViewController.h"
#include "weather/weatherViewController.h"

void registerAppClasses() {
  using platform::ClassRegistry;
  ClassRegistry::registerClass<AppDelegate, UIApplicationDelegate>("AppDelegate");
  ClassRegistry::registerClass<ViewController, UIViewController>("ViewController");
  ClassRegistry::registerClass<weatherViewController, UIViewController>("weatherViewController");
}

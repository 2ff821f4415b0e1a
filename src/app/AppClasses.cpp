/*
 * Maps each class name to its class and base type, so that the launch code and the storyboard can
 * make the delegate and the screens from text.
 */
#include "app/AppClasses.h"

#include "accounts/loginVC.h"
#include "accounts/loginViewController.h"
#include "accounts/regiestVC.h"
#include "accounts/userinfoViewController.h"
#include "app/AppDelegate.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/uikit/UIViewController.h"
#include "weather/ViewController.h"
#include "weather/weatherViewController.h"

void registerAppClasses() {
  using platform::ClassRegistry;
  // Each name is the text used to ask for the class; those of regiestVC and userinfoViewController
  // match their className() strings.
  ClassRegistry::registerClass<AppDelegate, UIApplicationDelegate>("AppDelegate");
  ClassRegistry::registerClass<ViewController, UIViewController>("ViewController");
  ClassRegistry::registerClass<weatherViewController, UIViewController>("weatherViewController");
  ClassRegistry::registerClass<loginVC, UIViewController>("loginVC");
  ClassRegistry::registerClass<regiestVC, UIViewController>("regiestVC");
  ClassRegistry::registerClass<userinfoViewController, UIViewController>("userinfoViewController");
  ClassRegistry::registerClass<loginViewController, UIViewController>("loginViewController");
}

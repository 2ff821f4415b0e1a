#pragma once

#include <string>

#include "platform/corelocation/LocationServices.h"

namespace platform {

// The platform's own location permission alert, shown on the key window's
// top screen: a title naming the app and the kind of access, the app's text
// for it from its property list, and the buttons "不允许" and "好". The answer
// becomes the stored authorisation status (LocationServices does that).
class LocationPermissionAlert {
 public:
  static constexpr const char* kDenyTitle = "不允许";
  static constexpr const char* kAllowTitle = "好";
  // Shown while the app's property list gives no text for the access asked.
  static constexpr const char* kPlaceholderMessage = "应用需要获取您的位置，以显示您所在的城市。";

  // A prompter that presents the alert. With no key window, or none that
  // shows a screen, it says so in the log and the question stays open.
  static AuthorizationPrompter prompter(std::string appName = "天气");

  // Gives the shared location services this prompter, unless the machine's
  // location settings already answer the question.
  static void install();

  static std::string title(AuthorizationKind kind, const std::string& appName);
  static std::string message(const AuthorizationPrompt& prompt);
};

}  // namespace platform

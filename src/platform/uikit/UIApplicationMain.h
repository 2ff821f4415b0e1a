#pragma once

#include <optional>
#include <string>

// The application's entry: launches the application with the delegate class
// registered as `delegateClassName` (UIApplication::launch), runs the main
// loop in a desktop window until it ends, and answers the exit code. A URL
// among the arguments is opened in the application after launch. Defined by
// the desktop front end (platform_render).
int UIApplicationMain(int argc, char** argv, const std::optional<std::string>& principalClassName,
                      const std::optional<std::string>& delegateClassName);

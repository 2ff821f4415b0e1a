#pragma once

#include <string>

// The client of the hosted user-account service. The application configures
// it once at launch with its application ID and client key; sign-up, log-in
// and the current user build on that configuration.
class UserAccountClient {
 public:
  static void setApplicationIdClientKey(const std::string& applicationId,
                                        const std::string& clientKey);
  static bool isConfigured();
  static std::string applicationId();
  static std::string clientKey();
};

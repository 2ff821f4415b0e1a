#pragma once

#include <string>

// What identifies the application to the account service; sent with every
// request.
struct AccountCredentials {
  std::string applicationId;
  std::string clientKey;
};

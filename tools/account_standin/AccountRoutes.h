#pragma once

#include <string>

#include <httplib.h>

#include "AccountService.h"

// Serves `service` on `server`: POST <basePath>/users and POST <basePath>/login,
// JSON in and out, the application ID and client key taken from the
// X-Account-Application-Id and X-Account-Client-Key headers. Bodies above
// 64 KiB are refused. `service` must outlive the server's run.
void installAccountRoutes(httplib::Server& server, AccountService& service,
                          const std::string& basePath);

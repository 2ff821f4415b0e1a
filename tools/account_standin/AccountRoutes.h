#pragma once

#include <cstddef>
#include <string>

#include <httplib.h>

#include "AccountService.h"

// The HTTP face of the account protocol: POST <basePath>/users signs up,
// POST <basePath>/login logs in; JSON in and out; the application ID and the
// client key come in the X-Account-Application-Id and X-Account-Client-Key
// headers.
enum class AccountEndpoint { SignUp, LogIn };

// Far above any real request; larger bodies are refused unread.
inline constexpr std::size_t kMaximumAccountRequestBody = 64 * 1024;

// The route pattern of `endpoint` below `basePath` (cpp-httplib reads
// patterns as regular expressions, so the path is escaped).
std::string accountRoutePattern(const std::string& basePath, AccountEndpoint endpoint);

// Answers one request of `endpoint` with `service`.
void answerAccountRequest(AccountService& service, AccountEndpoint endpoint,
                          const httplib::Request& request, httplib::Response& response);

// Serves `service` on `server`; `service` must outlive the server's run.
void installAccountRoutes(httplib::Server& server, AccountService& service,
                          const std::string& basePath);

/*
 * Turns HTTP POST requests into AccountService calls. installAccountRoutes caps the request body
 * size and registers one POST route for each endpoint. Each route pattern is the regex-escaped
 * base path followed by a fixed suffix. Each handler packs the two credential headers and the body
 * into an AccountService::Request, calls signUp or logIn, and writes the Reply's status and JSON
 * back. Every handler holds `service` by reference.
 */
#include "AccountRoutes.h"

#include <optional>
#include <string_view>

namespace {

// An absent header becomes nullopt, which is kept apart from a header that is present but empty,
// so readFields can refuse the request outright.
std::optional<std::string> header(const httplib::Request& request, const char* name) {
  if (!request.has_header(name)) {
    return std::nullopt;
  }
  return request.get_header_value(name);
}

std::string escapeRegex(const std::string& text) {
  // Each regex metacharacter gets a backslash in front of it, e.g. "/v1.0" becomes "/v1\.0", so
  // the dot matches only a literal dot.
  static constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{})";
  std::string escaped;
  for (const char c : text) {
    if (kSpecial.find(c) != std::string_view::npos) {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string accountRoutePattern(const std::string& basePath, AccountEndpoint endpoint) {
  // e.g. basePath "/api" gives "/api/users" for SignUp and "/api/login" for LogIn.
  return escapeRegex(basePath) + (endpoint == AccountEndpoint::SignUp ? "/users" : "/login");
}

void answerAccountRequest(AccountService& service, AccountEndpoint endpoint,
                          const httplib::Request& request, httplib::Response& response) {
  // The body is a string_view into `request`, so `call` is valid only while this handler runs.
  const AccountService::Request call{header(request, "X-Account-Application-Id"),
                                     header(request, "X-Account-Client-Key"), request.body};
  const auto reply =
      endpoint == AccountEndpoint::SignUp ? service.signUp(call) : service.logIn(call);
  response.status = reply.status;
  // The dump is compact and does not escape non-ASCII characters; invalid UTF-8 in a string is
  // replaced instead of making dump throw.
  response.set_content(reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       "application/json; charset=utf-8");
}

void installAccountRoutes(httplib::Server& server, AccountService& service,
                          const std::string& basePath) {
  // The cap applies to the whole server, so any other routes on it share the same limit.
  server.set_payload_max_length(kMaximumAccountRequestBody);
  for (const auto endpoint : {AccountEndpoint::SignUp, AccountEndpoint::LogIn}) {
    server.Post(accountRoutePattern(basePath, endpoint),
                [&service, endpoint](const httplib::Request& request, httplib::Response& response) {
                  answerAccountRequest(service, endpoint, request, response);
                });
  }
}

#include "AccountRoutes.h"

#include <optional>
#include <string_view>

namespace {

constexpr std::size_t kMaximumBody = 64 * 1024;

std::optional<std::string> header(const httplib::Request& request, const char* name) {
  if (!request.has_header(name)) {
    return std::nullopt;
  }
  return request.get_header_value(name);
}

AccountService::Request requestOf(const httplib::Request& request) {
  return {header(request, "X-Account-Application-Id"), header(request, "X-Account-Client-Key"),
          request.body};
}

// cpp-httplib reads route patterns as regular expressions.
std::string escapeRegex(const std::string& text) {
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

void send(const AccountService::Reply& reply, httplib::Response& response) {
  response.status = reply.status;
  response.set_content(reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       "application/json; charset=utf-8");
}

}  // namespace

void installAccountRoutes(httplib::Server& server, AccountService& service,
                          const std::string& basePath) {
  server.set_payload_max_length(kMaximumBody);
  const auto base = escapeRegex(basePath);
  server.Post(base + "/users",
              [&service](const httplib::Request& request, httplib::Response& response) {
                send(service.signUp(requestOf(request)), response);
              });
  server.Post(base + "/login",
              [&service](const httplib::Request& request, httplib::Response& response) {
                send(service.logIn(requestOf(request)), response);
              });
}

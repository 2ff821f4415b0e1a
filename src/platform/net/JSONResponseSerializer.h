#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/net/HTTPError.h"
#include "platform/net/HTTPURLResponse.h"

// Checks a reply and decodes its body as JSON.
class JSONResponseSerializer {
 public:
  // Exactly one of the two is set, except that an empty body decodes to
  // neither: success with no object.
  struct Result {
    std::optional<nlohmann::json> responseObject;
    std::optional<HTTPError> error;
  };

  // MIME types accepted, compared without case and without parameters.
  std::set<std::string> acceptableContentTypes{"application/json", "text/json", "text/javascript"};

  // In order: a status outside 200-299 fails; a content type outside the
  // accepted set fails (a missing one only when there is a body); an empty
  // body is no object; anything else must be JSON nested at most
  // platform::kMaximumJsonDepth deep.
  Result responseObjectForResponse(const HTTPURLResponse& response, std::string_view body) const;

 private:
  bool acceptsMIMEType(const std::optional<std::string>& MIMEType, std::string_view body) const;
};

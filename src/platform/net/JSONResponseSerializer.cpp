#include "JSONResponseSerializer.h"

namespace {

bool isBlank(std::string_view body) {
  return body.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

HTTPError makeError(std::int64_t code, std::string description, long statusCode) {
  return HTTPError{code, std::move(description), statusCode};
}

}  // namespace

bool JSONResponseSerializer::acceptsMIMEType(const std::optional<std::string>& MIMEType,
                                             std::string_view body) const {
  if (!MIMEType) {
    return body.empty();
  }
  for (const auto& accepted : acceptableContentTypes) {
    if (HTTPURLResponse::MIMETypeFromContentType(accepted) == MIMEType) {
      return true;
    }
  }
  return false;
}

JSONResponseSerializer::Result JSONResponseSerializer::responseObjectForResponse(
    const HTTPURLResponse& response, std::string_view body) const {
  const long status = response.statusCode;
  if (status < 200 || status > 299) {
    return {std::nullopt, makeError(HTTPError::kBadServerResponse,
                                    "Request failed: status " + std::to_string(status), status)};
  }
  if (!acceptsMIMEType(response.MIMEType, body)) {
    return {std::nullopt, makeError(HTTPError::kCannotDecodeContentData,
                                    "Request failed: unacceptable content-type: " +
                                        response.MIMEType.value_or("(none)"),
                                    status)};
  }
  if (isBlank(body)) {
    return {};
  }
  auto object = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded()) {
    return {std::nullopt,
            makeError(HTTPError::kInvalidJSON, "The reply is not valid JSON", status)};
  }
  return {std::move(object), std::nullopt};
}

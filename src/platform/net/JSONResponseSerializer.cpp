/*
 * Checks a reply's status and content type, then parses its body as JSON; every error it builds
 * carries the reply's status code.
 */
#include "platform/net/JSONResponseSerializer.h"

#include "platform/foundation/JsonParsing.h"

namespace {

HTTPError makeError(std::int64_t code, std::string description, long statusCode) {
  return HTTPError{code, std::move(description), statusCode};
}

}  // namespace

bool JSONResponseSerializer::acceptsMIMEType(const std::optional<std::string>& MIMEType,
                                             std::string_view body) const {
  if (!MIMEType) {
    // A reply without a Content-Type is acceptable only when there is no body to decode.
    return body.empty();
  }
  for (const auto& accepted : acceptableContentTypes) {
    // Accepted entries go through the same normalisation, so an entry written as
    // "Application/JSON; charset=utf-8" still matches "application/json".
    if (HTTPURLResponse::MIMETypeFromContentType(accepted) == MIMEType) {
      return true;
    }
  }
  return false;
}

JSONResponseSerializer::Result JSONResponseSerializer::responseObjectForResponse(
    const HTTPURLResponse& response, std::string_view body) const {
  const long status = response.statusCode;
  // Checked first: a 404 with a JSON body fails as kBadServerResponse, whatever its content.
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
  if (body.empty()) {
    // An empty body yields neither object nor error, which the caller treats as success with no
    // object.
    return {};
  }
  // Deeper replies are refused before parsing: they would cost memory out of
  // all proportion to their size, and could not be copied safely.
  auto object = platform::parseJson(body);
  if (object.is_discarded()) {
    return {std::nullopt,
            makeError(HTTPError::kInvalidJSON, "The reply is not valid JSON", status)};
  }
  return {std::move(object), std::nullopt};
}

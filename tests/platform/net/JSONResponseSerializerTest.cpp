/*
 * Checks how JSONResponseSerializer turns a status, a MIME type and a body into either a parsed
 * object or an error. One helper runs each case in a table and compares either the decoded JSON or
 * the error code and status. The order of the rows shows that status is judged first, then content
 * type, then parsing. Other tests cover the nesting-depth limit, the default acceptable types, and
 * how a Content-Type header is reduced to a MIME type.
 */
#include "platform/net/JSONResponseSerializer.h"

#include <gtest/gtest.h>

#include "platform/foundation/JsonParsing.h"

using nlohmann::json;

namespace {

// One row holds the reply's status, MIME type and body, with either the expected object or a
// nonzero HTTPError code.
struct DecodeCase {
  long status;
  std::optional<std::string> MIMEType;
  std::string body;
  std::optional<json> object;  // expected on success
  std::int64_t errorCode;      // 0: expected success
};

void expectDecodes(const JSONResponseSerializer& serializer, const DecodeCase& c) {
  const auto result = serializer.responseObjectForResponse({c.status, c.MIMEType}, c.body);
  const auto label = std::to_string(c.status) + " " + c.MIMEType.value_or("-") + " " + c.body;
  // A zero errorCode means success is expected. The error must then be absent and the object must
  // match, including nullopt for the empty 204 body.
  if (c.errorCode == 0) {
    // The streamed message is evaluated only when the check fails, which is exactly when error
    // holds a value to dereference.
    EXPECT_FALSE(result.error) << label << ": " << result.error->localizedDescription;
    EXPECT_EQ(result.responseObject, c.object) << label;
  } else {
    // ASSERT ends the helper here, so the error is not dereferenced below when it is missing.
    ASSERT_TRUE(result.error) << label;
    EXPECT_EQ(result.error->code, c.errorCode) << label;
    EXPECT_EQ(result.error->statusCode, c.status) << label;
    EXPECT_FALSE(result.responseObject) << label;
  }
}

}  // namespace

TEST(JSONResponseSerializerTest, ChecksStatusThenContentTypeThenDecodes) {
  JSONResponseSerializer serializer;
  serializer.acceptableContentTypes = {"text/html", "text/plain", "application/json"};
  const DecodeCase cases[] = {
      {200, "application/json", R"({"a":[1,null,"北京"]})", json{{"a", {1, nullptr, "北京"}}}, 0},
      {299, "text/plain", "[1]", json{1}, 0},
      {200, "text/html", R"("text")", json("text"), 0},
      {200, "application/json", "null", json(), 0},
      {204, std::nullopt, "", std::nullopt, 0},
      {200, "application/json", " \r\n", std::nullopt, HTTPError::kInvalidJSON},
      {200, "application/json", "\t", std::nullopt, HTTPError::kInvalidJSON},
      {404, "application/json", "{}", std::nullopt, HTTPError::kBadServerResponse},
      {500, "text/json", "{}", std::nullopt, HTTPError::kBadServerResponse},
      {199, "application/json", "{}", std::nullopt, HTTPError::kBadServerResponse},
      {300, "application/json", "{}", std::nullopt, HTTPError::kBadServerResponse},
      {200, "text/json", "{}", std::nullopt, HTTPError::kCannotDecodeContentData},
      {200, "text/json", "", std::nullopt, HTTPError::kCannotDecodeContentData},
      {200, std::nullopt, "{}", std::nullopt, HTTPError::kCannotDecodeContentData},
      {200, "application/json", "{bad", std::nullopt, HTTPError::kInvalidJSON},
      {200, "text/plain", "hello", std::nullopt, HTTPError::kInvalidJSON},
      {200, "application/json", "\"\xff\"", std::nullopt, HTTPError::kInvalidJSON},
  };
  for (const auto& c : cases) {
    expectDecodes(serializer, c);
  }
}

// nested(3) gives "[[[]]]": depth opening brackets followed by as many closing ones.
std::string nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JSONResponseSerializerTest, RepliesNestedPastTheLimitAreNotJSON) {
  const JSONResponseSerializer serializer;
  const auto decode = [&](const std::string& body) {
    return serializer.responseObjectForResponse({200, "application/json"}, body);
  };
  // Nesting exactly at the limit still parses. One level more, and a very deep 1,500,000, must
  // both fail as invalid JSON.
  EXPECT_FALSE(decode(nested(platform::kMaximumJsonDepth)).error);
  for (const std::size_t depth : {platform::kMaximumJsonDepth + 1, std::size_t{1'500'000}}) {
    const auto result = decode(nested(depth));
    ASSERT_TRUE(result.error) << depth;
    EXPECT_EQ(result.error->code, HTTPError::kInvalidJSON) << depth;
  }
}

TEST(JSONResponseSerializerTest, DefaultTypesAreTheJSONOnes) {
  const JSONResponseSerializer serializer;
  // With acceptableContentTypes left unset, text/json and text/javascript decode, while text/html
  // is refused.
  expectDecodes(serializer, {200, "text/json", "{}", json::object(), 0});
  expectDecodes(serializer, {200, "text/javascript", "{}", json::object(), 0});
  expectDecodes(serializer,
                {200, "text/html", "{}", std::nullopt, HTTPError::kCannotDecodeContentData});
}

TEST(JSONResponseSerializerTest, MIMETypeDropsParametersCaseAndBlanks) {
  // Parameters after ';' and surrounding blanks are dropped and the type is lowercased. An empty
  // header stays empty, and a missing one stays missing.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {"application/json", "application/json"},
      {"Text/HTML; charset=UTF-8", "text/html"},
      {" text/plain ;charset=gbk", "text/plain"},
      {"", ""},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [contentType, MIMEType] : cases) {
    EXPECT_EQ(HTTPURLResponse::MIMETypeFromContentType(contentType), MIMEType)
        << contentType.value_or("(none)");
  }
}

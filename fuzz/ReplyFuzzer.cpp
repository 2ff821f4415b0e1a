// A weather service's reply, from body to the six display texts: the
// serializer's checks and JSON decoding, then the reading into records.
#include <map>

#include "FuzzInput.h"
#include "platform/foundation/JsonParsing.h"
#include "platform/foundation/NSLog.h"
#include "platform/net/JSONResponseSerializer.h"
#include "weather/WeatherQuery.h"

namespace {

// Keeps the last text written to each slot, so the map's size counts the distinct slots written.
class Owner : public WeatherQueryOwner {
 public:
  std::string UTFCityName() const override { return "%E5%8C%97%E4%BA%AC"; }
  bool setDisplayText(WeatherDisplaySlot slot, std::optional<std::string> text) override {
    texts[slot] = std::move(text);
    return true;
  }
  std::map<WeatherDisplaySlot, std::optional<std::string>> texts;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = fuzz::textOf(data, size);
  JSONResponseSerializer serializer;
  // text/html must be accepted, because the fake response below is labeled with that type.
  serializer.acceptableContentTypes = {"text/html", "text/plain", "application/json"};
  const auto result = serializer.responseObjectForResponse({200, "text/html"}, body);
  // An empty body is exempt from this check and may give both an object and an error, or neither.
  fuzz::require(result.responseObject.has_value() != result.error.has_value() || body.empty(),
                "exactly one of object and error");
  if (result.responseObject) {
    fuzz::require(platform::jsonNestingDepth(body) <= platform::kMaximumJsonDepth,
                  "only JSON within the depth limit decodes");
  }
  platform::ScopedLogCapture quiet;
  Owner owner;
  // handleReply is called even when decoding failed, so the case with no object is exercised too.
  WeatherQuery::handleReply(owner, result.responseObject);
  // A reply may set no slot or six distinct slots, never a partial set.
  fuzz::require(owner.texts.empty() || owner.texts.size() == 6, "all six texts or none");
  return 0;
}

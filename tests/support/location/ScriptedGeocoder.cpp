/*
 * reverseGeocode only records the location and queues the completion. answer later takes the
 * oldest completion and runs it, and answerPlace and answerNothing build the usual replies on top
 * of answer.
 */
#include "ScriptedGeocoder.h"

namespace platform {

void ScriptedGeocoder::reverseGeocode(const std::shared_ptr<CLLocation>& location,
                                      CLGeocodeCompletionHandler completion) {
  requestedLocations_.push_back(location);
  pending_.push_back(std::move(completion));
}

bool ScriptedGeocoder::answer(const std::vector<std::shared_ptr<CLPlacemark>>& placemarks,
                              const std::optional<CLError>& error) {
  if (pending_.empty()) {
    return false;
  }
  // Taken off the queue first: the completion may ask again.
  auto completion = std::move(pending_.front());
  pending_.pop_front();
  // An empty completion is dropped but still counts as answered, so answer returns true.
  if (completion) {
    completion(placemarks, error);
  }
  return true;
}

bool ScriptedGeocoder::answerPlace(const std::optional<std::string>& name,
                                   const std::optional<std::string>& locality) {
  return answer({CLPlacemark::placemarkWithFields(name, locality)});
}

bool ScriptedGeocoder::answerNothing() {
  return answer({}, CLError(kCLErrorGeocodeFoundNoResult));
}

}  // namespace platform

/*
 * Stands in for a platform app's client: each call first appends a Request, then runs the
 * completion at once, before returning. When `failure` is set, every call fails with it and no
 * result. Otherwise a share answers with a response for the asked platform, and a profile request
 * answers with a copy of `profile`.
 */
#include "RecordingShareClient.h"

void RecordingShareClient::shareMessage(std::int64_t platformType,
                                        const SocialMessageObject& message,
                                        const std::shared_ptr<UIViewController>& presenting,
                                        SocialShareCompletion completion) {
  // The request is recorded before the completion runs, so a completion that looks at `requests`
  // already sees this one.
  requests.push_back({platformType, message.text, presenting});
  if (failure) {
    completion(nullptr, failure);
  } else {
    completion(std::make_shared<SocialShareResponse>(SocialShareResponse{platformType}),
               std::nullopt);
  }
}

void RecordingShareClient::requestUserProfile(std::int64_t platformType,
                                              const std::shared_ptr<UIViewController>& presenting,
                                              SocialUserInfoCompletion completion) {
  requests.push_back({platformType, std::nullopt, presenting});
  if (failure) {
    completion(nullptr, failure);
    return;
  }
  // Copying `profile` lets the test keep changing its template without touching answers already
  // handed out; only platformType is overwritten.
  auto answer = std::make_shared<SocialUserProfile>(profile);
  answer->platformType = platformType;
  completion(answer, std::nullopt);
}

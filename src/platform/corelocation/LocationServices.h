#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/corelocation/CLAuthorizationStatus.h"
#include "platform/corelocation/LocationAuthorizationStore.h"
#include "platform/corelocation/LocationSettings.h"
#include "platform/corelocation/PositionSource.h"

class CLLocationManager;

namespace platform {

enum class AuthorizationKind { Always, WhenInUse };

// What the permission prompt shows: the kind of access asked for and the
// application's text for it (from its property list).
struct AuthorizationPrompt {
  AuthorizationKind kind;
  std::string message;
};

// Answers a prompt once, on the main thread, with whether the user allowed access.
using AuthorizationReply = std::function<void(bool allowed)>;
// Shows a prompt; may answer at once or later.
using AuthorizationPrompter =
    std::function<void(const AuthorizationPrompt& prompt, AuthorizationReply reply)>;

// The platform's location services: whether they are on (a position source is
// configured), the application's permission and its prompt, and the hand-over
// of updating managers to the position source. Main thread only.
class LocationServices : public std::enable_shared_from_this<LocationServices> {
 public:
  // Made from LocationSettings::load() on first use.
  static std::shared_ptr<LocationServices> shared();
  // Replaces the shared services (tests) and answers the ones replaced;
  // nullptr makes the next shared() load the settings again.
  static std::shared_ptr<LocationServices> setShared(std::shared_ptr<LocationServices> services);
  // A position source for settings.position (none: services off), the
  // permission kept in `store`, and a prompter that gives the settings' answer.
  static std::shared_ptr<LocationServices> fromSettings(
      const LocationSettings& settings, std::shared_ptr<LocationAuthorizationStore> store);

  // A null source means location services are off.
  LocationServices(std::shared_ptr<PositionSource> source,
                   std::shared_ptr<LocationAuthorizationStore> store);

  bool enabled() const { return source_ != nullptr; }
  const std::shared_ptr<PositionSource>& source() const { return source_; }

  CLAuthorizationStatus authorizationStatus() const { return store_->status(); }
  // As the settings screen would: records the status and settles the managers
  // waiting for a decision.
  void setAuthorizationStatus(CLAuthorizationStatus status);

  // Replaces the prompter; a null one leaves prompts unanswered.
  void setPrompter(AuthorizationPrompter prompter) { prompter_ = std::move(prompter); }
  // The application's text for a kind of access, shown in its prompt. Unless
  // set here, it is the text of the main bundle's property list
  // (NSLocationAlwaysUsageDescription, NSLocationWhenInUseUsageDescription).
  void setUsageDescription(AuthorizationKind kind, std::string text);
  std::string usageDescription(AuthorizationKind kind) const;

  // Called by CLLocationManager.
  // Shows the prompt from the main queue when the status is undecided and no
  // prompt is showing yet.
  void requestAuthorization(AuthorizationKind kind);
  // Authorised: the source takes the manager. Undecided: it waits for the
  // answer. Off, denied or restricted: it gets a failure with kCLErrorDenied.
  void startUpdates(const std::shared_ptr<CLLocationManager>& manager);

  // For tests and diagnostics.
  std::size_t startCount() const { return startCount_; }
  bool promptShowing() const { return promptShowing_; }
  std::vector<std::weak_ptr<CLLocationManager>> waitingManagers() const { return waiting_; }

 private:
  void showPrompt(AuthorizationKind kind);
  void admit(const std::shared_ptr<CLLocationManager>& manager);

  std::shared_ptr<PositionSource> source_;
  std::shared_ptr<LocationAuthorizationStore> store_;
  AuthorizationPrompter prompter_;
  std::map<AuthorizationKind, std::string> usageDescriptions_;
  std::vector<std::weak_ptr<CLLocationManager>> waiting_;
  bool promptShowing_ = false;
  std::size_t startCount_ = 0;
};

}  // namespace platform

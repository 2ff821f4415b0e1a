/*
 * Connects CLLocationManager requests to the permission store, the prompt and the position source.
 * startUpdates either hands a manager to the source, fails it with kCLErrorDenied, or, while a
 * source exists and the status is undecided, queues it weakly in waiting_. setAuthorizationStatus
 * later admits the queued managers that are still alive and updating. requestAuthorization posts
 * the prompt once, with promptShowing_ blocking repeats, and the prompt's reply records the answer
 * through setAuthorizationStatus.
 */
#include "platform/corelocation/LocationServices.h"

#include <optional>
#include <utility>

#include "platform/corelocation/CLLocationManager.h"
#include "platform/corelocation/SimulatedPositionSource.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/ProcessSlot.h"

namespace platform {

namespace {

ProcessSlot<std::shared_ptr<LocationServices>>& sharedSlot() {
  static ProcessSlot<std::shared_ptr<LocationServices>> services([] {
    return LocationServices::fromSettings(
        LocationSettings::load(),
        std::make_shared<LocationAuthorizationStore>(LocationAuthorizationStore::defaultFile()));
  });
  return services;
}

void postFailure(const std::shared_ptr<CLLocationManager>& manager, int code) {
  // Held weakly, so a manager destroyed before the main queue runs gets nothing. Posting also
  // keeps the failure out of the caller's own call.
  MainQueue::main().post([weakManager = std::weak_ptr(manager), code] {
    if (const auto target = weakManager.lock()) {
      target->deliverFailure(CLError(code));
    }
  });
}

AuthorizationPrompter settingsPrompter(std::optional<bool> answer) {
  // With an answer from the settings, this replies at once, inside showPrompt. Otherwise it only
  // logs, so promptShowing_ stays true and queued managers keep waiting until
  // setAuthorizationStatus is called directly.
  return [answer](const AuthorizationPrompt& prompt, const AuthorizationReply& reply) {
    if (answer) {
      reply(*answer);
      return;
    }
    NSLog("Location permission asked (\"" + prompt.message +
          "\"); set WEATHER_LOCATION_PERMISSION=allow or deny to answer it.");
  };
}

}  // namespace

std::shared_ptr<LocationServices> LocationServices::shared() {
  return sharedSlot().get();
}

std::shared_ptr<LocationServices> LocationServices::setShared(
    std::shared_ptr<LocationServices> services) {
  return sharedSlot().set(std::move(services));
}

std::shared_ptr<LocationServices> LocationServices::fromSettings(
    const LocationSettings& settings, std::shared_ptr<LocationAuthorizationStore> store) {
  std::shared_ptr<PositionSource> source;
  if (settings.position) {
    source = std::make_shared<SimulatedPositionSource>(*settings.position);
  }
  auto services = std::make_shared<LocationServices>(std::move(source), std::move(store));
  services->setPrompter(settingsPrompter(settings.permissionAnswer));
  return services;
}

LocationServices::LocationServices(std::shared_ptr<PositionSource> source,
                                   std::shared_ptr<LocationAuthorizationStore> store)
    : source_(std::move(source)),
      store_(store ? std::move(store) : std::make_shared<LocationAuthorizationStore>()) {}

void LocationServices::setUsageDescription(AuthorizationKind kind, std::string text) {
  usageDescriptions_[kind] = std::move(text);
}

std::string LocationServices::usageDescription(AuthorizationKind kind) const {
  if (const auto found = usageDescriptions_.find(kind); found != usageDescriptions_.end()) {
    return found->second;
  }
  // Without text set here, the property list is consulted; a missing or non-string value gives
  // empty text.
  const auto text = NSBundle::mainBundle()->objectForInfoDictionaryKey(
      kind == AuthorizationKind::Always ? "NSLocationAlwaysUsageDescription"
                                        : "NSLocationWhenInUseUsageDescription");
  return text.is_string() ? text.get<std::string>() : std::string();
}

void LocationServices::setAuthorizationStatus(CLAuthorizationStatus status) {
  // Cleared for every status, including undetermined, so a later requestAuthorization can prompt
  // again.
  promptShowing_ = false;
  if (!store_->setStatus(status)) {
    NSLog("Could not keep the location permission; it holds until the app quits.");
  }
  // Undetermined settles nothing: queued managers stay queued.
  if (status == kCLAuthorizationStatusNotDetermined) {
    return;
  }
  // The queue is taken out before admitting, so waiting_ ends empty. Managers that were freed or
  // stopped updating are dropped.
  for (const auto& weakManager : std::exchange(waiting_, {})) {
    if (const auto manager = weakManager.lock(); manager && manager->isUpdatingLocation()) {
      admit(manager);
    }
  }
}

void LocationServices::requestAuthorization(AuthorizationKind kind) {
  if (authorizationStatus() != kCLAuthorizationStatusNotDetermined || promptShowing_) {
    return;
  }
  promptShowing_ = true;
  // Held weakly, so the prompt is skipped if these services are gone by the time the main queue
  // runs.
  MainQueue::main().post([weakSelf = weak_from_this(), kind] {
    if (const auto self = weakSelf.lock()) {
      self->showPrompt(kind);
    }
  });
}

void LocationServices::showPrompt(AuthorizationKind kind) {
  // With no prompter, promptShowing_ stays true and no further prompt is posted.
  if (!prompter_) {
    return;
  }
  // Shared by all copies of the reply, so only the first call counts. For example, reply(true)
  // then reply(false) leaves the status authorized.
  auto answered = std::make_shared<bool>(false);
  prompter_(AuthorizationPrompt{kind, usageDescription(kind)}, [weakSelf = weak_from_this(), kind,
                                                                answered](bool allowed) {
    const auto self = weakSelf.lock();
    if (!self || std::exchange(*answered, true)) {
      return;
    }
    self->setAuthorizationStatus(allowed ? (kind == AuthorizationKind::Always
                                                ? kCLAuthorizationStatusAuthorizedAlways
                                                : kCLAuthorizationStatusAuthorizedWhenInUse)
                                         : kCLAuthorizationStatusDenied);
  });
}

void LocationServices::startUpdates(const std::shared_ptr<CLLocationManager>& manager) {
  // Counts every call, including those queued or denied.
  ++startCount_;
  // Without a source, an undecided status is not queued; admit fails the manager with
  // kCLErrorDenied.
  if (source_ && authorizationStatus() == kCLAuthorizationStatusNotDetermined) {
    waiting_.push_back(manager);
    return;
  }
  admit(manager);
}

void LocationServices::admit(const std::shared_ptr<CLLocationManager>& manager) {
  // Denied, restricted or still undecided when admitted from startUpdates without a source: all
  // end in the posted failure.
  if (source_ && CLAuthorizationStatusIsAuthorized(authorizationStatus())) {
    source_->managerStartedUpdates(manager);
  } else {
    postFailure(manager, kCLErrorDenied);
  }
}

}  // namespace platform

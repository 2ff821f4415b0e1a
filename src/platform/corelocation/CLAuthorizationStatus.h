/*
 * Lists the location-permission states as fixed integer codes and tells which of them grant
 * access.
 */
#pragma once

// The application's permission to use location services.
enum CLAuthorizationStatus : int {
  kCLAuthorizationStatusNotDetermined = 0,
  kCLAuthorizationStatusRestricted = 1,
  kCLAuthorizationStatusDenied = 2,
  kCLAuthorizationStatusAuthorizedAlways = 3,
  kCLAuthorizationStatusAuthorizedWhenInUse = 4,
};

inline bool CLAuthorizationStatusIsAuthorized(CLAuthorizationStatus status) {
  // Only the two granted states count; not-determined, restricted and denied all give false.
  return status == kCLAuthorizationStatusAuthorizedAlways ||
         status == kCLAuthorizationStatusAuthorizedWhenInUse;
}

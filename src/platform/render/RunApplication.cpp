/*
 * Runs the desktop front end in a fixed order: session, permission alert, launch, then the window.
 * The window's first refresh in its constructor therefore finds the key window that launch made.
 */
#include "platform/render/RunApplication.h"

#include "platform/permission/LocationPermissionAlert.h"
#include "platform/render/DesktopSession.h"
#include "platform/render/PhoneWindow.h"

namespace platform::render {

int runApplication(int argc, char** argv, const std::function<void()>& launch) {
  return runApplication(argc, argv, launch, RunObservers{});
}

int runApplication(int argc, char** argv, const std::function<void()>& launch,
                   const RunObservers& observers) {
  DesktopSession session(argc, argv);
  LocationPermissionAlert::install();
  if (launch) {
    launch();
  }
  PhoneWindow window(session.fonts());
  window.setFramePainted(observers.framePainted);
  session.pump().setAfterDrain([&window] { window.refresh(); });
  window.show();
  window.requestActivate();
  const int code = session.application().exec();
  // The drain listener captures the window, which is destroyed before the session that owns the
  // pump, so the listener is cleared first.
  session.pump().setAfterDrain(nullptr);
  return code;
}

}  // namespace platform::render

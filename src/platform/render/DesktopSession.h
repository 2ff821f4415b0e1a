#pragma once

#include <QGuiApplication>
#include <memory>

#include "platform/render/FontCache.h"
#include "platform/render/MainQueuePump.h"

namespace platform::render {

// What the desktop front end sets up for a process, for as long as it lives:
// the Qt GUI application, the text measurer backed by its fonts, and the main
// queue run from its event loop. The destructor undoes all three, so tests
// can make one per test. Main thread only; one at a time.
class DesktopSession {
 public:
  DesktopSession(int argc, char** argv);
  // For tests and tools: a session named after the program, no arguments.
  DesktopSession();
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  QGuiApplication& application() { return *application_; }
  const std::shared_ptr<FontCache>& fonts() const { return fonts_; }
  MainQueuePump& pump() { return *pump_; }

 private:
  // Qt keeps a reference to the argument count for the application's life.
  int argc_;
  std::unique_ptr<QGuiApplication> application_;
  std::shared_ptr<FontCache> fonts_;
  std::unique_ptr<MainQueuePump> pump_;
};

}  // namespace platform::render

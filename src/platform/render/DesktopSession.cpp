/*
 * Sets up the Qt application, the text measurer and the main queue pump for one session; the
 * destructor releases them in the reverse order of creation.
 */
#include "platform/render/DesktopSession.h"

#include "platform/foundation/MainQueue.h"
#include "platform/render/QtTextMeasurer.h"

namespace platform::render {
namespace {

char** defaultArgv() {
  // Static storage keeps the name and argv valid for the whole life of the application, which Qt
  // reads them through.
  static char name[] = "weather-app";
  static char* argv[] = {name, nullptr};
  return argv;
}

}  // namespace

DesktopSession::DesktopSession(int argc, char** argv) : argc_(argc) {
  // The thread that runs Qt's loop is the one the main queue serves.
  MainQueue::main();
  application_ = std::make_unique<QGuiApplication>(argc_, argv);
  fonts_ = std::make_shared<FontCache>();
  TextMeasurer::install(std::make_shared<QtTextMeasurer>(fonts_));
  pump_ = std::make_unique<MainQueuePump>();
}

DesktopSession::DesktopSession() : DesktopSession(1, defaultArgv()) {}

DesktopSession::~DesktopSession() {
  pump_.reset();
  TextMeasurer::install(nullptr);
  fonts_.reset();
  application_.reset();
}

}  // namespace platform::render

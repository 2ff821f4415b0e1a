#pragma once

#include <functional>

namespace platform::render {

// The desktop front end's entry. Creates the Qt GUI application, installs the
// Qt-backed text measurer, drives the main queue from Qt's event loop and
// gives the location platform its permission alert; calls `launch()` (which
// makes a UIWindow key and visible), then shows a window that paints
// UIWindow::keyWindow()'s display list and feeds it a person's input. Runs
// the loop until the window is closed and returns the loop's exit code.
int runApplication(int argc, char** argv, const std::function<void()>& launch);

// Observers of the front end, for benchmarks and smoke tests.
struct RunObservers {
  // After every frame the window paints.
  std::function<void()> framePainted;
};
int runApplication(int argc, char** argv, const std::function<void()>& launch,
                   const RunObservers& observers);

}  // namespace platform::render

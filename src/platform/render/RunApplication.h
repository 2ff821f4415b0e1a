#pragma once

#include <functional>

namespace platform::render {

// The desktop front end's entry. Creates the Qt GUI application, installs the
// Qt-backed text measurer, drives the main queue from Qt's event loop, calls
// `launch()` (which makes a UIWindow key and visible), then shows a window
// that paints UIWindow::keyWindow()'s display list and feeds it a person's
// input. Runs the loop and returns its exit code.
int runApplication(int argc, char** argv, const std::function<void()>& launch);

}  // namespace platform::render

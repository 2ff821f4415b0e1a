/*
 * Loops Qt's event processing until the predicate holds or a steady-clock deadline passes.
 */
#include "QtWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

bool processQtEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Something must wake the loop when no other event comes.
  QTimer heartbeat;
  heartbeat.start(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      // Checks once more at the deadline, so a condition met during the last batch of events still
      // counts.
      return done();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

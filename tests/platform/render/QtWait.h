#pragma once

#include <chrono>
#include <functional>

// Runs Qt's event loop (and with it the main queue, when a DesktopSession
// pumps it) until `done` holds or `limit` has passed. Answers whether `done`
// held. Never sleeps a fixed time: it wakes on every event, at the latest
// every few milliseconds to look at `done` again.
bool processQtEventsUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(10));
